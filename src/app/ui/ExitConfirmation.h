#pragma once
// "Exit QAV Demo": the only way out of the program. Shown application-modal
// without a nested event loop; deletes itself when closed.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace qav {

class ExitConfirmation : public QDialog {
    Q_OBJECT
public:
    // exit runs on "Yes": the save prompt when a run is under way, then the end.
    ExitConfirmation(std::function<void()> exit, QWidget* parent);

    QLabel* question = nullptr;
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;

    // Set once "Yes" was chosen.
    bool Confirmed() const { return confirmed_; }

private:
    std::function<void()> exit_;
    bool confirmed_ = false;
};

}  // namespace qav
