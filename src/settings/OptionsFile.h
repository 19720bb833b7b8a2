#pragma once
// The options file option.usr: six decimal lines, one per value of OptionValues.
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

}  // namespace qav
