#pragma once
// The settings of option.usr, all 0 until the file is first read, and the pass
// mark, which lives in a small file of its own beside it (PassMarkFile.h).
#include <QtGlobal>

#include <array>
#include <chrono>

namespace qav {

// The pass mark a run is judged by when none was chosen, and the range the
// options window offers, in percent of the questions.
inline constexpr qint16 kDefaultPassMarkPercent = 70;
inline constexpr qint16 kLowestPassMarkPercent = 1;
inline constexpr qint16 kHighestPassMarkPercent = 100;

struct OptionValues {
    // The file's first two lines hold no setting; nothing reads them, and the
    // options window writes 0 there.
    qint16 Unused1 = 0;
    qint16 Unused2 = 0;
    // The time for each question.
    qint16 QuestionHours = 0;
    qint16 QuestionMinutes = 0;
    qint16 QuestionSeconds = 0;
    // The size of the question pages' font tag; 0: no font tag.
    qint16 QuestionFontSize = 0;
    // The share of right answers that passes a run, in percent; not a line of
    // option.usr.
    qint16 PassMarkPercent = kDefaultPassMarkPercent;

    // The pass mark as a fraction of the questions (RightAnswersToPass).
    double PassMark() const { return PassMarkPercent / 100.0; }

    // The time for each question. Each part is widened before it is
    // multiplied, so any values of the file give the exact sum.
    std::chrono::seconds TimePerQuestion() const
    {
        return std::chrono::hours(QuestionHours) + std::chrono::minutes(QuestionMinutes)
               + std::chrono::seconds(QuestionSeconds);
    }

    // The six values in the order of option.usr's lines, and back (the pass
    // mark at its default).
    std::array<qint16, 6> Lines() const
    {
        return {Unused1, Unused2, QuestionHours, QuestionMinutes, QuestionSeconds, QuestionFontSize};
    }
    static OptionValues FromLines(const std::array<qint16, 6>& lines)
    {
        return {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5]};
    }

    friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

}  // namespace qav
