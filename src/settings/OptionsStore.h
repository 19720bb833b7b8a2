#pragma once
// Reading and writing option.usr in the User folder, and the rules of the
// options window's four lists.
#include "settings/OptionValues.h"

#include <QString>
#include <array>
#include <functional>

namespace qav {

// The options file: its text when it reads as six whole numbers. Anything else
// at the name (missing, short, not numbers, a link, a pipe, a folder) is
// reported through tellCorrupt, replaced by the default file and read again.
// When the default file cannot be written there (a folder at the name, a
// read-only folder, a full disk) or does not read back, the defaults hold in
// memory and RestoreError tells the system's number. The pass mark comes from
// its own file (ReadPassMark): missing or damaged, it is the default, and
// nothing is told or rewritten.
struct ReadOptionsResult {
    OptionValues Values;
    int RestoreError = 0;
};
ReadOptionsResult ReadOptionsRestoringDefaults(const QString& userFolder, const std::function<void()>& tellCorrupt);

// Writes all six entries as option.usr and the pass mark as its own file,
// each replaced atomically under one turn of the User folder's lock. Returns
// 0, or the errno of the failure, which leaves both files as they were.
int SaveOptions(const QString& userFolder, const OptionValues& options);

// One list of the options window: the value it shows and its highest value;
// the list offers 0 to highest in ascending order.
struct OptionList {
    qint16 OptionValues::*value;
    int highest;
};
inline constexpr OptionList kHourList{&OptionValues::QuestionHours, 24};
inline constexpr OptionList kMinuteList{&OptionValues::QuestionMinutes, 59};
inline constexpr OptionList kSecondList{&OptionValues::QuestionSeconds, 59};
inline constexpr OptionList kFontSizeList{&OptionValues::QuestionFontSize, 12};
inline constexpr std::array<OptionList, 4> kOptionLists{kHourList, kMinuteList, kSecondList, kFontSizeList};

// The list position showing value. A value outside the list's range (only a
// hand-edited file holds one) shows as the nearest entry, so every list always
// shows a number and Finish always writes values the window can show again.
int ListPositionOf(qint16 value, const OptionList& list);

// The values the window writes: entries 1 and 2 hold no setting and are 0;
// entries 3 to 6 take the numbers shown by the four lists. A list that shows no
// number stands for the entry it showed when the window opened. The pass mark
// is the one at opening (the window sets its own).
OptionValues ChosenOptions(const std::array<QString, 4>& listTexts, const OptionValues& shownAtOpening);

}  // namespace qav
