#include "settings/OptionsFile.h"

#include "common/TextLines.h"

#include <algorithm>
#include <limits>

namespace qav {
namespace {

constexpr int kEntries = 6;

// One entry: decimal digits with an optional sign, within 16 bits. The program
// writes neither sign nor blanks, but blanks around the number (a hand-edited
// file) are forgiven rather than costing the user all settings.
std::optional<qint16> ParseEntry(QByteArrayView line)
{
    bool ok = false;
    const short value = line.trimmed().toShort(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace

QString OptionsFilePath(const QString& userFolder)
{
    return userFolder + QLatin1Char('/') + kOptionsFileName;
}

std::optional<OptionValues> ParseOptionsText(QByteArrayView text)
{
    if (text.size() > kMaxOptionsFileBytes)
        return std::nullopt;
    OptionValues options;
    TextLineCursor lines(text);
    for (int entry = 1; entry <= kEntries; ++entry) {
        const std::optional<TextLine> line = lines.Next();
        if (!line)
            return std::nullopt;
        const std::optional<qint16> value = ParseEntry(line->Text);
        if (!value)
            return std::nullopt;
        options[entry] = *value;
    }
    return options;
}

QByteArray FormatOptionsText(const OptionValues& options)
{
    QByteArray text;
    for (int entry = 1; entry <= kEntries; ++entry) {
        if (entry > 1)
            text += "\r\n";
        text += QByteArray::number(options[entry]);
    }
    return text;
}

qint32 SecondsPerQuestion(const OptionValues& options)
{
    return qint32{options.QuestionTimeHours()} * 3600 + qint32{options.QuestionTimeMinutes()} * 60
        + qint32{options.QuestionTimeSeconds()};
}

TimeAllowance ComputeTimeAllowance(const OptionValues& options, int questionCount)
{
    // The largest total whose hours still fit the countdown's field.
    constexpr qint64 kMaxTotal = qint64{std::numeric_limits<qint32>::max()} * 3600 + 3599;
    const qint64 total = std::clamp(qint64{SecondsPerQuestion(options)} * questionCount, qint64{0}, kMaxTotal);
    return TimeAllowance{static_cast<qint32>(total / 3600), static_cast<qint16>(total / 60 % 60),
                         static_cast<qint16>(total % 60)};
}

}  // namespace qav
