#include "savedwork/RunMarksFile.h"

#include "common/ErrorLog.h"
#include "common/SafeFile.h"

#include <QCryptographicHash>
#include <QList>

#include <cerrno>

namespace qav {
namespace {

// Far beyond the largest bank's marks (two lists of 1000 positions).
constexpr qsizetype kMaxMarksBytes = 64 * 1024;
// Positions are 1 to the largest bank's count; a little room above it for a
// run saved past its last question does no harm.
constexpr int kMaxPosition = 9999;

QByteArray ProgressCheck(QByteArrayView progressText)
{
    return QCryptographicHash::hash(progressText, QCryptographicHash::Sha256).toHex();
}

QByteArray Line(const char* key, const std::vector<int>& positions)
{
    QByteArray line(key);
    for (const int p : positions)
        line += ' ' + QByteArray::number(p);
    return line + "\r\n";
}

[[noreturn]] void Damaged(const QString& why)
{
    throw QavError(EBADMSG, QStringLiteral("The flags file ") + why);
}

// The positions after key on line, ascending and within bounds.
std::vector<int> Positions(QByteArrayView line, QByteArrayView key)
{
    if (!line.startsWith(key) || (line.size() > key.size() && line[key.size()] != ' '))
        Damaged(QStringLiteral("does not have the lines of a flags file"));
    std::vector<int> positions;
    for (const QByteArray& word : line.sliced(key.size()).toByteArray().split(' ')) {
        if (word.isEmpty())
            continue;
        bool ok = word.size() <= 4;
        for (const char c : word)
            ok = ok && c >= '0' && c <= '9';
        const int p = ok ? word.toInt() : 0;
        if (p < 1 || p > kMaxPosition || (!positions.empty() && p <= positions.back()))
            Damaged(QStringLiteral("holds a position that no run can have"));
        positions.push_back(p);
    }
    return positions;
}

}  // namespace

QString RunMarksFilePath(const QString& progressFile)
{
    return progressFile + QStringLiteral(".flags");
}

QByteArray RunMarksText(const RunMarks& marks, QByteArrayView progressText)
{
    return "progress " + ProgressCheck(progressText) + "\r\n" + Line("flagged", marks.Flagged)
           + Line("viewed", marks.AnswerViewed);
}

RunMarks ReadRunMarks(QByteArrayView text, QByteArrayView progressText)
{
    QList<QByteArray> lines = text.toByteArray().split('\n');
    // The line end of the last line leaves an empty piece behind it.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (lines.size() != 3)
        Damaged(QStringLiteral("does not have the lines of a flags file"));
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines[0] != "progress " + ProgressCheck(progressText))
        Damaged(QStringLiteral("belongs to other saved progress"));
    return {Positions(lines[1], "flagged"), Positions(lines[2], "viewed")};
}

RunMarks ReadRunMarksFile(const QString& path, QByteArrayView progressText)
{
    const safefile::ReadResult file = safefile::ReadRegularFile(path, kMaxMarksBytes);
    if (file.error != 0)
        ThrowSystemError(file.error);
    if (file.truncated)
        Damaged(QStringLiteral("is larger than any flags file"));
    return ReadRunMarks(file.bytes, progressText);
}

}  // namespace qav
