/*
 * Turns source bytes into numbered lines and builds the "file:line: message" faults that readers
 * throw. SplitLines and TextLinesOf both go through qav::TextLineCursor, so a file on disk and a
 * text in memory break into the same lines.
 */
#include "SourceText.h"

#include "common/TextLines.h"

#include <QStringDecoder>

#include <optional>

namespace qavbank {

QString Where(const QString& fileName, qint64 line)
{
    return line > 0 ? QStringLiteral("%1:%2").arg(fileName, QString::number(line)) : fileName;
}

void FailAt(const QString& where, const QString& message)
{
    throw SourceError(QStringLiteral("%1: %2").arg(where, message).toStdString());
}

void Fail(const QString& fileName, qint64 line, const QString& message)
{
    FailAt(Where(fileName, line), message);
}

std::vector<SourceLine> SplitLines(const QByteArray& utf8, const QString& fileName)
{
    std::vector<SourceLine> lines;
    QByteArrayView text(utf8);
    // Only a mark at the very start is dropped; the same three bytes later in the text stay part
    // of their line.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    qav::TextLineCursor cursor(text);
    while (const std::optional<qav::TextLine> line = cursor.Next()) {
        const int number = int(line->Number);
        // A new decoder for each line keeps one bad line's error state from carrying into the
        // next, so the fault names the line that holds it.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString decoded = decoder.decode(line->Text);
        if (decoder.hasError())
            Fail(fileName, number, QStringLiteral("not valid UTF-8 text"));
        qsizetype keep = decoded.size();
        // Trailing spaces and tabs are cut; "a\t \t" becomes "a", and a line of blanks alone
        // becomes empty, not removed.
        while (keep > 0 && (decoded[keep - 1] == u' ' || decoded[keep - 1] == u'\t'))
            --keep;
        decoded.truncate(keep);
        lines.push_back({number, std::move(decoded)});
    }
    return lines;
}

QStringList TextLinesOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QStringList lines;
    qav::TextLineCursor cursor(utf8);
    while (const std::optional<qav::TextLine> line = cursor.Next())
        lines << QString::fromUtf8(line->Text);
    return lines;
}

}  // namespace qavbank
