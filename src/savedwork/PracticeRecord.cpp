#include "savedwork/PracticeRecord.h"

#include "common/ErrorLog.h"
#include "common/FolderLock.h"
#include "common/PlainNumber.h"
#include "common/SafeFile.h"
#include "common/TextLines.h"
#include "questionbank/QuestionBank.h"
#include "savedwork/ScoreHistory.h"

#include <QFileInfo>

#include <cerrno>

namespace qav {
namespace {

constexpr QByteArrayView kHeader = "QAV Demo practice 1";
constexpr QByteArrayView kRight = "right";
constexpr QByteArrayView kWrong = "wrong";

// A record of the largest bank takes about 37 KB.
constexpr qsizetype kMaxRecordBytes = 64 * 1024;

QByteArray TimeText(const QDateTime& at)
{
    return at.toUTC().toString(Qt::ISODateWithMs).toLatin1();
}

// A question number as written: plain decimal digits, no leading zero, 1 to
// the largest bank.
std::optional<int> ParseNumber(QByteArrayView text)
{
    const std::optional<int> value = PlainNumber(text, 4);
    if (!value || *value < 1 || *value > kMaxQuestions)
        return std::nullopt;
    return value;
}

// A time as written: only the exact text the writer makes.
std::optional<QDateTime> ParseTime(QByteArrayView text)
{
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
    if (!at.isValid() || TimeText(at) != text)
        return std::nullopt;
    return at;
}

}  // namespace

QString PracticeFilePath(const QString& progressFile)
{
    return progressFile + kPracticeSuffix;
}

std::optional<QDateTime> NewestAnswerTime(const PracticeRecord& record)
{
    std::optional<QDateTime> newest;
    for (const auto& [number, answer] : record)
        if (answer.At.isValid() && (!newest || *newest < answer.At))
            newest = answer.At;
    return newest;
}

QByteArray PracticeRecordText(const PracticeRecord& record)
{
    QByteArray text = kHeader.toByteArray() + "\r\n";
    for (const auto& [number, answer] : record) {
        if (number < 1 || number > kMaxQuestions || !answer.At.isValid())
            continue;
        text += QByteArray::number(number) + ' ' + (answer.Right ? kRight : kWrong).toByteArray() + ' '
                + TimeText(answer.At) + "\r\n";
    }
    return text;
}

std::optional<PracticeRecord> ParsePracticeRecord(QByteArrayView text)
{
    TextLineCursor lines(text);
    const std::optional<TextLine> header = lines.Next();
    if (!header || header->Text != kHeader)
        return std::nullopt;
    PracticeRecord record;
    int previous = 0;
    while (const std::optional<TextLine> line = lines.Next()) {
        const QByteArrayView fields = line->Text;
        const qsizetype first = fields.indexOf(' ');
        const qsizetype second = first < 0 ? -1 : fields.indexOf(' ', first + 1);
        if (second < 0)
            return std::nullopt;
        const std::optional<int> number = ParseNumber(fields.first(first));
        const QByteArrayView outcome = fields.sliced(first + 1, second - first - 1);
        const std::optional<QDateTime> at = ParseTime(fields.sliced(second + 1));
        // Ascending numbers: each question at most once, as the writer puts them.
        if (!number || *number <= previous || (outcome != kRight && outcome != kWrong) || !at)
            return std::nullopt;
        record[*number] = {outcome == kRight, *at};
        previous = *number;
    }
    return record;
}

PracticeFile ReadPracticeFile(const QString& path)
{
    const safefile::ReadResult file = safefile::ReadRegularFile(path, kMaxRecordBytes);
    if (file.error != 0)
        return {{}, file.error};
    if (file.truncated)
        return {{}, EBADMSG};
    std::optional<PracticeRecord> record = ParsePracticeRecord(file.bytes);
    if (!record)
        return {{}, EBADMSG};
    return {std::move(*record), 0};
}

PracticeFile StorePracticeAnswers(const QString& path, const PracticeRecord& answers)
{
    // Read, merged and replaced as one change: another program storing its
    // answers meanwhile waits, and neither's are lost.
    const FolderLock lock = FolderLock::ForChange(QFileInfo(path).absolutePath());
    PracticeFile old = ReadPracticeFile(path);
    switch (old.Error) {
    case 0:
    case ENOENT:   // nothing practised yet
    case EBADMSG:  // damaged: it holds no answer to keep
    case ELOOP:    // a link or a pipe is replaced, never followed
    case EINVAL:
        break;
    default:  // a record that may still hold answers is kept
        ThrowSystemError(old.Error);
    }
    // These answers are stored after everything the bank's files hold now,
    // so they are dated after it too, whatever the clock says: after every
    // kept score and every answer of the old record. A clock that ran ahead
    // when one of those was stored would otherwise make these count as older.
    std::optional<QDateTime> latest = NewestAnswerTime(old.Record);
    if (path.endsWith(kPracticeSuffix))
        for (const QFileInfo& score : KeptScoreFiles(path.chopped(kPracticeSuffix.size())))
            if (const QDateTime saved = score.lastModified(); !latest || *latest < saved)
                latest = saved;
    // Each answer takes the place of the one its question had: it is the newer.
    PracticeRecord merged = old.Record;
    for (const auto& [number, answer] : answers) {
        PracticeAnswer stored = answer;
        if (latest && !(*latest < stored.At))
            stored.At = latest->addMSecs(1);
        merged[number] = stored;
    }
    ReplaceUnderFolderLock(path, PracticeRecordText(merged));
    return old;
}

}  // namespace qav
