#include "AuthoredQuestion.h"

#include "questionbank/AnswerLine.h"

#include <algorithm>

namespace qavbank {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString ChoiceStart(int index)
{
    return QStringLiteral("%1%2. ").arg(index == 0 ? "<br><br>" : "<br>").arg(QChar(u'a' + index));
}

// The choices of lines from first on: each starts a line with its letter, in
// order, and runs to the next; two to most of them, or nothing.
std::optional<QStringList> ChoicesFrom(const QStringList& lines, qsizetype first, int most)
{
    QStringList choices;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const int next = int(choices.size());
        if (next < most && lines[i].startsWith(ChoiceStart(next)))
            choices << lines[i].mid(ChoiceStart(next).size());
        else
            choices.back() += kLineEnd + lines[i];
    }
    if (choices.size() < 2)
        return std::nullopt;
    return choices;
}

}  // namespace

std::optional<AuthoredQuestion> SplitRecord(const qav::QuestionRecord& record)
{
    const QStringList lines = record.Question.split(kLineEnd);
    // The choices are the last thing of the block: the last "a." that starts
    // a run of choices is theirs.
    for (qsizetype first = lines.size() - 1; first >= 0; --first) {
        if (!lines[first].startsWith(ChoiceStart(0)))
            continue;
        // A classic answer line offers up to four choices; an extended one
        // says how many.
        std::optional<QStringList> choices = ChoicesFrom(lines, first, record.ChoiceCount);
        // A run of fewer choices than an extended line says starts inside
        // one of the choices: the choices start at an earlier "a.".
        const bool classic = qav::HasClassicAnswerLine(record.Kind, record.ChoiceCount);
        if (!choices || (!classic && choices->size() != record.ChoiceCount))
            continue;
        const QString key = record.Answer.toLower();
        const bool several = record.Kind == qav::QuestionKind::SeveralRight;
        if (!qav::IsKeyOf(key, int(choices->size())) || (!several && key.size() != 1))
            return std::nullopt;
        AuthoredQuestion q;
        q.Text = lines.first(first).join(kLineEnd);
        q.Choices = std::move(*choices);
        q.Key = key;
        q.Kind = record.Kind;
        q.Hint = record.Hint;
        if (record.Explanation != qav::DefaultExplanation(record))
            q.Explanation = record.Explanation;
        return q;
    }
    return std::nullopt;
}

bool IsPlatformTrueFalse(const AuthoredQuestion& q)
{
    return q.Kind == qav::QuestionKind::TrueFalse &&
           q.Choices == QStringList{QStringLiteral("True"), QStringLiteral("False")};
}

QString WeightOfRight(const AuthoredQuestion& q)
{
    // The platform's own fractions: 100, 50, 33.33333, 25, 20, 16.66667.
    return QString::number(100.0 / double(std::max<qsizetype>(q.Key.size(), 1)), 'g', 7);
}

}  // namespace qavbank
