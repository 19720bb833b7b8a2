/*
 * Matches exam questions to domain quizzes by a digest of their normalised text. Add stores one
 * digest per quiz question in a multi-hash, keyed to the quiz's index. Trace looks up each exam
 * question's digest and takes the lowest index that is not skipped. TraceDomains builds a fresh
 * index for a single trace. Both sides must pass through NormalisedQuestionText alike, or equal
 * questions would miss each other.
 */
#include "results/DomainTrace.h"

#include <QHashFunctions>

#include <array>

namespace qav {
namespace {

bool IsBlank(QChar c)
{
    // Only these four characters are trimmed; any other whitespace, such as a non-breaking space,
    // stays part of the text.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// 128 bits of the text: two of Qt's string hashes under fixed seeds, which
// tell apart any two texts of a catalogue short of a one in 2^100 chance, at a
// small part of a cryptographic digest's cost.
QByteArray Digest(const QString& normalised)
{
    const std::array<quint64, 2> halves = {quint64(qHash(QStringView(normalised), size_t(0x9e3779b97f4a7c15ULL))),
                                           quint64(qHash(QStringView(normalised), size_t(0xc2b2ae3d27d4eb4fULL)))};
    // The two 64-bit halves are copied as raw bytes to form the key.
    return QByteArray(reinterpret_cast<const char*>(halves.data()), qsizetype(sizeof halves));
}

}  // namespace

QString NormalisedQuestionText(const QString& html)
{
    qsizetype first = 0;
    qsizetype last = html.size();
    // Trimming by indices first means a single mid() copy: "  a\r\nb " becomes "a\r\nb" and then
    // "a\nb".
    while (first < last && IsBlank(html[first]))
        ++first;
    while (last > first && IsBlank(html[last - 1]))
        --last;
    QString text = html.mid(first, last - first);
    if (text.contains(QLatin1Char('\r'))) {
        // CRLF pairs are replaced first so that each becomes one LF; any lone CR left afterwards
        // becomes an LF as well.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

void DomainIndex::Add(const QString& title, const QuestionBank& quiz)
{
    // The quiz's index is its position in titles_; Trace uses it both to find the title and to
    // prefer the earliest quiz.
    const int index = int(titles_.size());
    titles_ << title;
    for (const QuestionRecord& question : quiz.Questions()) {
        const QString text = NormalisedQuestionText(question.Question);
        if (text.isEmpty())
            continue;
        const QByteArray digest = Digest(text);
        // A quiz that repeats a question text keeps a single digest-to-index pair, so the
        // multi-hash holds no duplicates.
        if (!quizzesOfText_.contains(digest, index))
            quizzesOfText_.insert(digest, index);
    }
}

std::vector<QString> DomainIndex::Trace(const QuestionBank& exam, int skipped) const
{
    // Entries stay empty for questions of no text and for those found in no quiz.
    std::vector<QString> domains(size_t(exam.Count()));
    for (int q = 1; q <= exam.Count(); ++q) {
        const QString text = NormalisedQuestionText(exam.Question(q).Question);
        if (text.isEmpty())
            continue;
        int first = -1;
        const QByteArray digest = Digest(text);
        // The values of one key are walked from constFind until the key changes. The smallest
        // index is kept rather than the first one met, so the earliest quiz added wins however the
        // hash orders its values.
        for (auto it = quizzesOfText_.constFind(digest); it != quizzesOfText_.cend() && it.key() == digest; ++it)
            if (it.value() != skipped && (first < 0 || it.value() < first))
                first = it.value();
        if (first >= 0)
            domains[size_t(q - 1)] = titles_[first];
    }
    return domains;
}

std::vector<QString> TraceDomains(const QuestionBank& exam, const std::vector<DomainQuiz>& quizzes)
{
    DomainIndex index;
    for (const DomainQuiz& quiz : quizzes)
        index.Add(quiz.Title, quiz.Bank);
    return index.Trace(exam);
}

}  // namespace qav
