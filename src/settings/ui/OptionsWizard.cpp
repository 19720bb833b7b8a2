/*
 * Builds the options window: four read-only lists in one frame, a pass-mark spin box in another,
 * and Finish and Cancel. The lists stay empty until ShowCurrentValues fills them from kOptionLists
 * and selects the values held at opening. SaveChoices reads the lists back through ChosenOptions,
 * adds the spin box's pass mark and hands the result to the apply callback. It closes the window
 * only when the callback returns 0 and the window outlived the follow-up message.
 */
#include "settings/ui/OptionsWizard.h"

#include "common/ErrorLog.h"
#include "common/ui/BlockingCall.h"
#include "common/ui/FixedSizeWindow.h"
#include "settings/OptionsStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>


namespace qav {
namespace {

// The object name lets findChild reach the label by that name.
QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

OptionsWizard::OptionsWizard(const OptionValues& current, ApplyChosen apply, ErrorLog& log, QWidget* parent)
    : QDialog(parent), current_(current), apply_(std::move(apply)), log_(log)
{
    setObjectName(QStringLiteral("Config_Wizard_01"));
    setWindowTitle(tr("Configuration Wizard"));
    // Closing by Finish, Cancel or the frame deletes the window, and the controller's QPointer
    // then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    // This blocks input to the other windows even though the window is shown with show() and
    // returns at once.
    setWindowModality(Qt::ApplicationModal);

    settingsFrame_ = new QGroupBox(tr("Question Settings"), this);
    settingsFrame_->setObjectName(QStringLiteral("Frame1"));
    timeLabel_ = NamedLabel("Label1", tr("Time for Each Question"), settingsFrame_);
    hourLabel_ = NamedLabel("Label2", tr("Hour"), settingsFrame_);
    minuteLabel_ = NamedLabel("Label3", tr("Minute"), settingsFrame_);
    secondLabel_ = NamedLabel("Label4", tr("Second"), settingsFrame_);
    fontSizeLabel_ = NamedLabel("Label5", tr("Question Font Size"), settingsFrame_);
    // The lists become Combo1 to Combo4 in the order hour, minute, second, font size, the same
    // order as kOptionLists, which ShowCurrentValues and SaveChoices pair them with by index.
    int n = 1;
    for (QComboBox** list : {&hourList_, &minuteList_, &secondList_, &fontSizeList_}) {
        *list = new QComboBox(settingsFrame_);
        (*list)->setObjectName(QStringLiteral("Combo%1").arg(n++));
        (*list)->setEditable(false);
    }
    hourLabel_->setBuddy(hourList_);
    minuteLabel_->setBuddy(minuteList_);
    secondLabel_->setBuddy(secondList_);
    fontSizeLabel_->setBuddy(fontSizeList_);

    // Row 0 holds the heading across three columns, rows 1 and 2 the time labels over their lists,
    // and rows 3 and 4 the font size label and list.
    auto* grid = new QGridLayout(settingsFrame_);
    grid->addWidget(timeLabel_, 0, 0, 1, 3);
    grid->addWidget(hourLabel_, 1, 0);
    grid->addWidget(minuteLabel_, 1, 1);
    grid->addWidget(secondLabel_, 1, 2);
    grid->addWidget(hourList_, 2, 0);
    grid->addWidget(minuteList_, 2, 1);
    grid->addWidget(secondList_, 2, 2);
    grid->addWidget(fontSizeLabel_, 3, 0, 1, 3);
    grid->addWidget(fontSizeList_, 4, 0);

    // The pass mark every run's results are judged by.
    resultsFrame_ = new QGroupBox(tr("Results"), this);
    resultsFrame_->setObjectName(QStringLiteral("passMarkFrame"));
    passMarkLabel_ = NamedLabel("passMarkLabel", tr("&Pass Mark"), resultsFrame_);
    passMarkBox_ = new QSpinBox(resultsFrame_);
    passMarkBox_->setObjectName(QStringLiteral("passMarkBox"));
    // The range uses the same bounds ParsePassMarkText accepts, so every value read shows
    // unchanged and every value chosen parses back.
    passMarkBox_->setRange(kLowestPassMarkPercent, kHighestPassMarkPercent);
    passMarkBox_->setSuffix(QStringLiteral(" %"));
    passMarkBox_->setToolTip(tr("The share of right answers a run needs to pass"));
    // The "&" in "&Pass Mark" makes that letter's shortcut move focus to the spin box.
    passMarkLabel_->setBuddy(passMarkBox_);
    auto* passMarkRow = new QHBoxLayout(resultsFrame_);
    passMarkRow->addWidget(passMarkLabel_);
    passMarkRow->addWidget(passMarkBox_);
    passMarkRow->addStretch(1);

    finishButton_ = new QPushButton(tr("Finish"), this);
    finishButton_->setObjectName(QStringLiteral("Next"));
    finishButton_->setDefault(true);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setObjectName(tr("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finishButton_);
    buttons->addWidget(cancelButton_);

    auto* column = new QVBoxLayout(this);
    column->addWidget(settingsFrame_);
    column->addWidget(resultsFrame_);
    column->addLayout(buttons);

    // Cancel only closes, so nothing chosen is applied.
    connect(finishButton_, &QPushButton::clicked, this, [this] { SaveChoices(); });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);

    // A list drops down a screenful of entries, not the whole screen; the
    // window is as large as its contents and wide enough for its title.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // This works with the combobox-popup style, which limits the drop-down to 15 rows instead of
    // the whole list.
    for (QComboBox* list : {hourList_, minuteList_, secondList_, fontSizeList_})
        list->setMaxVisibleItems(kVisibleListEntries);
    settingsFrame_->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarRoom);
    KeepFixedSize(*this);
}

void OptionsWizard::ShowCurrentValues()
{
    QComboBox* const lists[] = {hourList_, minuteList_, secondList_, fontSizeList_};
    for (size_t i = 0; i < kOptionLists.size(); ++i) {
        QComboBox* list = lists[i];
        const OptionList& range = kOptionLists[i];
        // Clearing first keeps a second call from doubling the entries.
        list->clear();
        // The entries run 0 to highest, so each entry's index equals its value; for example,
        // minute 30 sits at index 30.
        for (int value = 0; value <= range.highest; ++value)
            list->addItem(QString::number(value));
        // A hand-edited hour of 30 is clamped and shows as 24.
        list->setCurrentIndex(ListPositionOf(current_.*range.value, range));
    }
    passMarkBox_->setValue(current_.PassMarkPercent);
}

void OptionsWizard::SaveChoices()
{
    // current_ lets a list without a number fall back to the value it showed at opening.
    OptionValues chosen = ChosenOptions({hourList_->currentText(), minuteList_->currentText(),
                                         secondList_->currentText(), fontSizeList_->currentText()},
                                        current_);
    // This replaces the opening pass mark that ChosenOptions copied.
    chosen.PassMarkPercent = qint16(passMarkBox_->value());

    // A file that cannot be written changes nothing; it is told to the user
    // and logged for support, and the window stays open for another try or
    // Cancel: losing a setting is no reason to end the program.
    if (const int err = apply_(chosen); err != 0) {
        log_.Append(logsite::OptionsFinish, SystemError(err));
        log_.Platform().MessageBox(tr("The options file could not be written. The settings have not been changed."),
                                   kApplicationTitle);
        return;
    }
    // The time can run out while the message is open, and the delayed finish
    // closes this window then.
    if (!WindowSurvives(this, [&] {
            log_.Platform().MessageBox(
                tr("If you have modified the time per question, the change will take place upon loading a new chapter.")
                    + QStringLiteral("\r\n\r\n")
                    + tr("If you have modified the font size, the change will take place when a new question is "
                         "loaded."),
                kApplicationTitle);
        }))
        return;
    // This is reached only when the window outlived the message, and closing it also deletes it.
    close();
}

}  // namespace qav
