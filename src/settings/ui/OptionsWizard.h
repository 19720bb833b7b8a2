#pragma once
// The options window ("Configuration Wizard"): the time allowed for each
// question, the font size of the question pages, and the pass mark the
// results judge a run by. Shown application-modal
// without a nested event loop, so the exam countdown keeps running and can
// close it when the time is up. Deletes itself when closed. It changes no
// options itself: Finish hands the values chosen to its owner to apply.
#include "settings/OptionValues.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qav {

class ErrorLog;

class OptionsWizard : public QDialog {
    Q_OBJECT
public:
    // Saves and applies the values chosen: 0, or the errno of a save that
    // failed and changed nothing.
    using ApplyChosen = std::function<int(const OptionValues& chosen)>;

    // current: the options the lists show when the window opens.
    OptionsWizard(const OptionValues& current, ApplyChosen apply, ErrorLog& log, QWidget* parent = nullptr);

    // Fills the lists and shows the current values in them.
    void ShowCurrentValues();
    // "Finish": the lists' values applied (in memory and in option.usr).
    void SaveChoices();

    static constexpr int kVisibleListEntries = 15;

private:
    // Room beside the title for the window frame's buttons.
    static constexpr int kTitleBarRoom = 160;

    const OptionValues current_;
    const ApplyChosen apply_;
    ErrorLog& log_;

    QGroupBox* settingsFrame_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    QLabel* hourLabel_ = nullptr;
    QLabel* minuteLabel_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    QLabel* fontSizeLabel_ = nullptr;
    QComboBox* hourList_ = nullptr;      // 0 to 24
    QComboBox* minuteList_ = nullptr;    // 0 to 59
    QComboBox* secondList_ = nullptr;    // 0 to 59
    QComboBox* fontSizeList_ = nullptr;  // 0 to 12
    QGroupBox* resultsFrame_ = nullptr;
    QLabel* passMarkLabel_ = nullptr;
    QSpinBox* passMarkBox_ = nullptr;  // 1 to 100 %
    QPushButton* finishButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace qav
