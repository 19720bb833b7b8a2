#pragma once
// The options window ("Configuration Wizard"): the time allowed for each
// question and the font size of the question pages. Shown application-modal
// without a nested event loop, so the exam countdown keeps running and can
// close it when the time is up. Deletes itself when closed.
#include "settings/OptionValues.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qav {

class ErrorLog;
struct DataPaths;

class OptionsWizard : public QDialog {
    Q_OBJECT
public:
    OptionsWizard(OptionValues& options, ErrorLog& log, const DataPaths& paths, QWidget* parent = nullptr);

    // Fills the lists and shows the current values in them.
    void ShowCurrentValues();
    // "Finish": stores the lists' values in memory and in option.usr.
    void SaveChoices();

    static constexpr int kVisibleListEntries = 15;

private:
    // Room beside the title for the window frame's buttons.
    static constexpr int kTitleBarRoom = 160;

    OptionValues& options_;
    ErrorLog& log_;
    const DataPaths& paths_;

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
    QPushButton* finishButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace qav
