#pragma once
// The options file option.usr: six decimal lines, one per entry of
// OptionValues, and the time allowance an exam gets from its time per question.
#include "settings/OptionValues.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace qav {

// The file's name inside the User folder.
inline const QString kOptionsFileName = QStringLiteral("option.usr");

// What a missing or unreadable file is replaced by: 1, 0, 0, 1, 30, 5 (90
// seconds per question, font size 5), no line end after the last line.
inline constexpr QByteArrayView kDefaultOptionsText = "1\r\n0\r\n0\r\n1\r\n30\r\n5";

// A real options file is a few dozen bytes; anything larger is not one, and
// reading it whole from the shared User folder would only waste memory.
inline constexpr qsizetype kMaxOptionsFileBytes = 64 * 1024;

QString OptionsFilePath(const QString& userFolder);

// The six entries from the file's text, or nothing when the text has fewer
// than six lines, a line that is not a 16-bit signed whole number, or more than
// kMaxOptionsFileBytes. Lines end in CR LF, LF or a lone CR; the last line
// needs no line end; lines after the sixth are not looked at.
std::optional<OptionValues> ParseOptionsText(QByteArrayView text);

// Entries 1 to 6 in decimal, joined by CR LF, no line end after the sixth.
QByteArray FormatOptionsText(const OptionValues& options);

// The time per question in seconds. Each part is widened before it is
// multiplied, so any 16-bit values give the exact sum.
qint32 SecondsPerQuestion(const OptionValues& options);

// An exam's allowance split for the countdown: minutes and seconds 0 to 59.
struct TimeAllowance {
    qint32 Hours = 0;
    qint16 Minutes = 0;
    qint16 Seconds = 0;

    friend bool operator==(const TimeAllowance&, const TimeAllowance&) = default;
};

// SecondsPerQuestion x questionCount, computed in 64 bits so that even 24 hours
// per question for a full bank is exact. A negative total (only a hand-edited
// file can hold negative entries) counts as no time at all: the countdown can
// only count down to 0:0:0, never up to it.
TimeAllowance ComputeTimeAllowance(const OptionValues& options, int questionCount);

}  // namespace qav
