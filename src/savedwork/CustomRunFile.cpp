/*
 * Writes and reads the progress text of a custom exam. CustomRunText writes the header lines, one
 * line for each question and the "run" marker line, then appends the saved run's bytes unchanged.
 * ParseCustomRun reads the same sequence back and returns nothing at the first line that does not
 * match it. QuestionFingerprint makes the eight-digit tag stored beside each question, so that a
 * question changed in its bank can be noticed.
 */
#include "savedwork/CustomRunFile.h"

#include "common/PlainNumber.h"

#include <QCryptographicHash>
#include <QList>

namespace qav {
namespace {

constexpr QByteArrayView kFirstLine = "QAV Demo custom 1";
constexpr QByteArrayView kRunLine = "run";

// The test accepts only the lower-case digits that toHex writes, so a fingerprint written in upper
// case is rejected.
bool IsHex8(QByteArrayView text)
{
    if (text.size() != 8)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}  // namespace

QString CustomProgressPath(const QString& userFolder)
{
    return userFolder + u'/' + kCustomExamTitle + QStringLiteral(".cst");
}

QByteArray QuestionFingerprint(const QuestionRecord& record)
{
    // SHA-1 is taken over the question, a zero byte, the answer, and then the kind and choice
    // count as decimal text joined by a space; only the first eight hex digits are kept.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(record.Question.toUtf8());
    // The separator keeps text from counting the same on either side of the split: "ab" with "c"
    // hashes differently from "a" with "bc".
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(record.Answer.toUtf8());
    hash.addData(QByteArray::number(int(record.Kind)) + ' ' + QByteArray::number(record.ChoiceCount));
    return hash.result().toHex().left(8);
}

QByteArray CustomRunText(const CustomRun& run)
{
    QByteArray text = kFirstLine.toByteArray() + "\r\n";
    text += run.Feedback == CustomFeedback::AfterEachQuestion ? "feedback each\r\n" : "feedback end\r\n";
    // The time per question is stored in whole seconds.
    text += "seconds " + QByteArray::number(qint64(run.PerQuestion.count())) + "\r\n";
    for (const CustomQuestionRef& q : run.Questions)
        text += QByteArray::number(q.Question.Number) + ' ' + q.Fingerprint + ' ' + q.Question.BankFile.toUtf8()
            + "\r\n";
    text += kRunLine.toByteArray() + "\r\n";
    // No CR LF is added after the saved run; the parser takes every byte after the "run" line.
    text += run.RunText;
    return text;
}

std::optional<CustomRun> ParseCustomRun(QByteArrayView text)
{
    CustomRun run;
    qsizetype at = 0;
    // The next line, without its CR LF; nothing when no CR LF ends one.
    const auto line = [&]() -> std::optional<QByteArrayView> {
        // Lines end only at CR LF, so a file with bare LF endings fails the first comparison.
        const qsizetype end = text.indexOf(QByteArrayView("\r\n"), at);
        if (end < 0)
            return std::nullopt;
        const QByteArrayView found = text.sliced(at, end - at);
        at = end + 2;
        return found;
    };
    if (line() != kFirstLine)
        return std::nullopt;
    const std::optional<QByteArrayView> feedback = line();
    // A missing feedback line equals neither accepted form, so the file is rejected.
    if (feedback == QByteArrayView("feedback each"))
        run.Feedback = CustomFeedback::AfterEachQuestion;
    else if (feedback != QByteArrayView("feedback end"))
        return std::nullopt;
    const std::optional<QByteArrayView> seconds = line();
    if (!seconds || !seconds->startsWith("seconds "))
        return std::nullopt;
    // Whatever follows "seconds " must be accepted by PlainNumber, or the file is rejected.
    const std::optional<int> perQuestion = PlainNumber(seconds->sliced(8), 6);
    if (!perQuestion)
        return std::nullopt;
    run.PerQuestion = std::chrono::seconds(*perQuestion);
    for (;;) {
        const std::optional<QByteArrayView> entry = line();
        if (!entry)
            return std::nullopt;
        if (*entry == kRunLine)
            break;
        const qsizetype space1 = entry->indexOf(' ');
        const qsizetype space2 = space1 < 0 ? -1 : entry->indexOf(' ', space1 + 1);
        // A valid line needs two spaces and at least one byte after the second: in "12 0a1b2c3d
        // q.dat", space1 is 2 and space2 is 11.
        if (space2 < 0 || space2 + 1 >= entry->size())
            return std::nullopt;
        const std::optional<int> number = PlainNumber(entry->first(space1), 4);
        const QByteArrayView fingerprint = entry->sliced(space1 + 1, space2 - space1 - 1);
        // Each number must lie between 1 and kMaxQuestions, and a file listing more than
        // kMaxQuestions questions is rejected.
        if (!number || *number < 1 || *number > kMaxQuestions || !IsHex8(fingerprint)
            || run.Questions.size() >= size_t(kMaxQuestions))
            return std::nullopt;
        run.Questions.push_back(
            {{QString::fromUtf8(entry->sliced(space2 + 1)), *number}, fingerprint.toByteArray()});
    }
    // An exam that lists no questions is not a custom run.
    if (run.Questions.empty())
        return std::nullopt;
    // The saved run is everything left after the "run" line, and it may be empty.
    run.RunText = text.sliced(at).toByteArray();
    return run;
}

}  // namespace qav
