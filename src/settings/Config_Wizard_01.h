#pragma once
// The options window: the time allowed for each question and the font size of
// the question pages. Shown application-modal without a nested event loop, so
// the exam countdown keeps running and can close it when the time is up.
#include "app/AppState.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qav {

class Config_Wizard_01 : public QDialog {
    Q_OBJECT
public:
    explicit Config_Wizard_01(AppState& state, QWidget* parent = nullptr);

    // Fills the lists and shows the current OptionValues in them.
    void Form_Load();
    // "Finish": stores the lists' values in OptionValues and option.usr.
    void Next_Click();
    // Closes without changing anything.
    void Cancel_Click();

    // Controls, named as the window defines them.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo1 = nullptr;  // hours, 0 to 24
    QComboBox* Combo2 = nullptr;  // minutes, 0 to 59
    QComboBox* Combo3 = nullptr;  // seconds, 0 to 59
    QComboBox* Combo4 = nullptr;  // font size, 0 to 12
    QPushButton* Next = nullptr;
    QPushButton* Cancel = nullptr;

private:
    AppState& state_;
};

}  // namespace qav
