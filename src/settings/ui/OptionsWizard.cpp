#include "settings/ui/OptionsWizard.h"

#include "common/ErrorLog.h"
#include "common/ui/BlockingCall.h"
#include "common/ui/DialogSize.h"
#include "settings/OptionsStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace qav {
namespace {

const QString kSavedMessage =
    QStringLiteral("If you have modified the time per question, the change will take place upon loading a new chapter.")
    + QStringLiteral("\r\n\r\n")
    + QStringLiteral("If you have modified the font size, the change will take place when a new question is loaded.");
const QString kNotSavedMessage =
    QStringLiteral("The options file could not be written. The settings have not been changed.");

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

OptionsWizard::OptionsWizard(OptionValues& options, ErrorLog& log, const DataPaths& paths, QWidget* parent)
    : QDialog(parent), options_(options), log_(log), paths_(paths)
{
    setObjectName(QStringLiteral("Config_Wizard_01"));
    setWindowTitle(QStringLiteral("Configuration Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);

    settingsFrame = new QGroupBox(QStringLiteral("Question Settings"), this);
    settingsFrame->setObjectName(QStringLiteral("Frame1"));
    timeLabel = NamedLabel("Label1", QStringLiteral("Time for Each Question"), settingsFrame);
    hourLabel = NamedLabel("Label2", QStringLiteral("Hour"), settingsFrame);
    minuteLabel = NamedLabel("Label3", QStringLiteral("Minute"), settingsFrame);
    secondLabel = NamedLabel("Label4", QStringLiteral("Second"), settingsFrame);
    fontSizeLabel = NamedLabel("Label5", QStringLiteral("Question Font Size"), settingsFrame);
    int n = 1;
    for (QComboBox** list : {&hourList, &minuteList, &secondList, &fontSizeList}) {
        *list = new QComboBox(settingsFrame);
        (*list)->setObjectName(QStringLiteral("Combo%1").arg(n++));
        (*list)->setEditable(false);
    }
    hourLabel->setBuddy(hourList);
    minuteLabel->setBuddy(minuteList);
    secondLabel->setBuddy(secondList);
    fontSizeLabel->setBuddy(fontSizeList);

    auto* grid = new QGridLayout(settingsFrame);
    grid->addWidget(timeLabel, 0, 0, 1, 3);
    grid->addWidget(hourLabel, 1, 0);
    grid->addWidget(minuteLabel, 1, 1);
    grid->addWidget(secondLabel, 1, 2);
    grid->addWidget(hourList, 2, 0);
    grid->addWidget(minuteList, 2, 1);
    grid->addWidget(secondList, 2, 2);
    grid->addWidget(fontSizeLabel, 3, 0, 1, 3);
    grid->addWidget(fontSizeList, 4, 0);

    finishButton = new QPushButton(QStringLiteral("Finish"), this);
    finishButton->setObjectName(QStringLiteral("Next"));
    finishButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finishButton);
    buttons->addWidget(cancelButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(settingsFrame);
    column->addLayout(buttons);

    connect(finishButton, &QPushButton::clicked, this, [this] { SaveChoices(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);

    // A list drops down a screenful of entries, not the whole screen; the
    // window is as large as its contents and wide enough for its title.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    for (QComboBox* list : {hourList, minuteList, secondList, fontSizeList})
        list->setMaxVisibleItems(kVisibleListEntries);
    settingsFrame->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarRoom);
    KeepDialogSize(*this);
}

void OptionsWizard::ShowCurrentValues()
{
    QComboBox* const lists[] = {hourList, minuteList, secondList, fontSizeList};
    for (size_t i = 0; i < kOptionLists.size(); ++i) {
        QComboBox* list = lists[i];
        const OptionList& range = kOptionLists[i];
        list->clear();
        for (int value = 0; value <= range.highest; ++value)
            list->addItem(QString::number(value));
        list->setCurrentIndex(ListPositionOf(options_.*range.value, range));
    }
}

void OptionsWizard::SaveChoices()
{
    const OptionValues chosen = ChosenOptions(
        {hourList->currentText(), minuteList->currentText(), secondList->currentText(), fontSizeList->currentText()},
        options_);

    // The values change only together with the file, so the time per question
    // (read from the file at the next load) and the font size (taken from memory
    // at the next page) never disagree. A file that cannot be written is told to
    // the user and logged for support, and the window stays open for another try
    // or Cancel: losing a setting is no reason to end the program.
    if (const int err = SaveOptions(paths_.UserFolder, chosen); err != 0) {
        log_.Append(logsite::OptionsFinish, SystemError(err));
        log_.Platform().MessageBox(kNotSavedMessage, kApplicationTitle);
        return;
    }
    options_ = chosen;
    // The time can run out while the message is open, and the delayed finish
    // closes this window then.
    if (!WindowSurvives(this, [&] { log_.Platform().MessageBox(kSavedMessage, kApplicationTitle); }))
        return;
    close();
}

}  // namespace qav
