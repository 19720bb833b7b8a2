#pragma once
// The End Exam window: asks whether to end the run. Modeless: the main window
// and the countdown stay live while it is open, and the delayed finish after
// the time is up closes it.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qav {

struct AppState;
class Form1;

class Dialog : public QDialog {
    Q_OBJECT
public:
    // Loads the window (Form_Load runs here); the opener shows it. Deletes
    // itself when closed.
    Dialog(AppState& state, Form1& form);

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* Label1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    // Before a started run is discarded the candidate is offered to save it.
    void OfferToSaveProgress();
    template <class Body>
    void Trap(const char* procedureName, Body&& body);

    AppState& state_;
    Form1& form_;
};

}  // namespace qav
