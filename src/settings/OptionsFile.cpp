#include "settings/OptionsFile.h"

#include "common/TextLines.h"

#include <array>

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
    std::array<qint16, kEntries> values{};
    TextLineCursor lines(text);
    for (qint16& value : values) {
        const std::optional<TextLine> line = lines.Next();
        if (!line)
            return std::nullopt;
        const std::optional<qint16> entry = ParseEntry(line->Text);
        if (!entry)
            return std::nullopt;
        value = *entry;
    }
    return OptionValues::FromLines(values);
}

QByteArray FormatOptionsText(const OptionValues& options)
{
    QByteArray text;
    for (const qint16 value : options.Lines()) {
        if (!text.isEmpty())
            text += "\r\n";
        text += QByteArray::number(value);
    }
    return text;
}

}  // namespace qav
