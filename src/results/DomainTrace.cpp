#include "results/DomainTrace.h"

#include <QCryptographicHash>

namespace qav {
namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QByteArray Digest(const QString& normalised)
{
    return QCryptographicHash::hash(normalised.toUtf8(), QCryptographicHash::Sha256);
}

}  // namespace

QString NormalisedQuestionText(const QString& html)
{
    qsizetype first = 0;
    qsizetype last = html.size();
    while (first < last && IsBlank(html[first]))
        ++first;
    while (last > first && IsBlank(html[last - 1]))
        --last;
    QString text = html.mid(first, last - first);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void DomainIndex::Add(const QString& title, const QuestionBank& quiz)
{
    const int index = int(titles_.size());
    titles_ << title;
    for (const QuestionRecord& question : quiz.Questions()) {
        const QString text = NormalisedQuestionText(question.Question);
        if (text.isEmpty())
            continue;
        const QByteArray digest = Digest(text);
        if (!quizzesOfText_.contains(digest, index))
            quizzesOfText_.insert(digest, index);
    }
}

std::vector<QString> DomainIndex::Trace(const QuestionBank& exam, int skipped) const
{
    std::vector<QString> domains(size_t(exam.Count()));
    for (int q = 1; q <= exam.Count(); ++q) {
        const QString text = NormalisedQuestionText(exam.Question(q).Question);
        if (text.isEmpty())
            continue;
        int first = -1;
        const QByteArray digest = Digest(text);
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
