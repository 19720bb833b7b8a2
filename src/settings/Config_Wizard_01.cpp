#include "settings/Config_Wizard_01.h"

#include "common/SafeFile.h"
#include "settings/OptionsFile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace qav {
namespace {

// Entry of OptionValues and the highest value offered, per list.
struct ListRange {
    int entry;
    int highest;
};
constexpr ListRange kHours{3, 24};
constexpr ListRange kMinutes{4, 59};
constexpr ListRange kSeconds{5, 59};
constexpr ListRange kFontSize{6, 12};

const QString kSavedMessage =
    QStringLiteral("If you have modified the time per question, the change will take place upon loading a new chapter.")
    + QStringLiteral("\r\n\r\n")
    + QStringLiteral("If you have modified the font size, the change will take place when a new question is loaded.");
const QString kNotSavedMessage =
    QStringLiteral("The options file could not be written. The settings have not been changed.");

// A value outside a list's range (only a hand-edited file holds one) is shown
// as the nearest entry, so every list always shows a number and Finish always
// writes values the window can show again.
int ListPosition(qint16 value, const ListRange& range)
{
    return std::clamp<int>(value, 0, range.highest);
}

// The value a list stands for. The lists cannot be typed into and Form_Load
// always selects an entry, so their text is a number in range; should a list
// still show nothing, it stands for the entry it would show after loading.
qint16 ListValue(const QComboBox* list, const ListRange& range, const OptionValues& current)
{
    bool ok = false;
    const int value = list->currentText().toInt(&ok);
    if (ok && value >= 0 && value <= range.highest)
        return static_cast<qint16>(value);
    return static_cast<qint16>(ListPosition(current[range.entry], range));
}

}  // namespace

Config_Wizard_01::Config_Wizard_01(AppState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Config_Wizard_01"));
    setWindowTitle(QStringLiteral("Configuration Wizard"));

    Frame1 = new QGroupBox(QStringLiteral("Question Settings"), this);
    Label1 = new QLabel(QStringLiteral("Time for Each Question"), Frame1);
    Label2 = new QLabel(QStringLiteral("Hour"), Frame1);
    Label3 = new QLabel(QStringLiteral("Minute"), Frame1);
    Label4 = new QLabel(QStringLiteral("Second"), Frame1);
    Label5 = new QLabel(QStringLiteral("Question Font Size"), Frame1);
    for (QComboBox** list : {&Combo1, &Combo2, &Combo3, &Combo4}) {
        *list = new QComboBox(Frame1);
        (*list)->setEditable(false);
    }
    Label2->setBuddy(Combo1);
    Label3->setBuddy(Combo2);
    Label4->setBuddy(Combo3);
    Label5->setBuddy(Combo4);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addWidget(Combo1, 2, 0);
    grid->addWidget(Combo2, 2, 1);
    grid->addWidget(Combo3, 2, 2);
    grid->addWidget(Label5, 3, 0, 1, 3);
    grid->addWidget(Combo4, 4, 0);

    Next = new QPushButton(QStringLiteral("Finish"), this);
    Next->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Next);
    buttons->addWidget(Cancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Frame1);
    column->addLayout(buttons);

    connect(Next, &QPushButton::clicked, this, [this] { Next_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
}

void Config_Wizard_01::Form_Load()
{
    const OptionValues& options = state_.Options;
    const std::pair<QComboBox*, ListRange> lists[] = {
        {Combo1, kHours}, {Combo2, kMinutes}, {Combo3, kSeconds}, {Combo4, kFontSize}};
    for (const auto& [list, range] : lists) {
        list->clear();
        for (int value = 0; value <= range.highest; ++value)
            list->addItem(QString::number(value));
        list->setCurrentIndex(ListPosition(options[range.entry], range));
    }
}

void Config_Wizard_01::Next_Click()
{
    // Entries 1 and 2 hold no setting; the window always writes them as 0.
    OptionValues chosen;
    chosen[kHours.entry] = ListValue(Combo1, kHours, state_.Options);
    chosen[kMinutes.entry] = ListValue(Combo2, kMinutes, state_.Options);
    chosen[kSeconds.entry] = ListValue(Combo3, kSeconds, state_.Options);
    chosen[kFontSize.entry] = ListValue(Combo4, kFontSize, state_.Options);

    // The values change only together with the file, so the time per question
    // (read from the file at the next load) and the font size (taken from memory
    // at the next page) never disagree. A file that cannot be written is told to
    // the user and logged for support, and the window stays open for another try
    // or Cancel: losing a setting is no reason to end the program.
    if (const int err = safefile::ReplaceAtomically(OptionsFilePath(state_.Paths.UserFolder),
                                                    FormatOptionsText(chosen));
        err != 0) {
        ProgramData& data = state_.Program_Data;
        data.Err = ErrorInfo{err, QString::fromLocal8Bit(std::strerror(err)), kOwnErrorSource};
        data.LogError(QStringLiteral("Config_Wizard_01"), QStringLiteral("Next_Click()"), false, QString());
        state_.Platform.MessageBox(kNotSavedMessage, kApplicationTitle);
        return;
    }
    state_.Options = chosen;
    state_.Platform.MessageBox(kSavedMessage, kApplicationTitle);
    close();
}

void Config_Wizard_01::Cancel_Click()
{
    close();
}

}  // namespace qav
