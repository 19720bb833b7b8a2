#include "AuthoredQuestion.h"

namespace qavbank {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString ChoiceStart(int index)
{
    return QStringLiteral("%1%2. ").arg(index == 0 ? "<br><br>" : "<br>").arg(QChar(u'a' + index));
}

// The choices of lines from first on: each starts a line with its letter, in
// order, and runs to the next; two to four of them, or nothing.
std::optional<QStringList> ChoicesFrom(const QStringList& lines, qsizetype first)
{
    QStringList choices;
    for (qsizetype i = first; i < lines.size(); ++i) {
        const int next = int(choices.size());
        if (next < 4 && lines[i].startsWith(ChoiceStart(next)))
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
        std::optional<QStringList> choices = ChoicesFrom(lines, first);
        if (!choices)
            continue;
        const QString answer = record.Answer.toLower();
        const int right = answer.size() == 1 ? answer[0].unicode() - u'a' : -1;
        if (right < 0 || right >= choices->size())
            return std::nullopt;
        AuthoredQuestion q;
        q.Text = lines.first(first).join(kLineEnd);
        q.Choices = std::move(*choices);
        q.Answer = right;
        if (record.Explanation != QStringLiteral("The correct answer is %1.<br><br>").arg(record.Answer))
            q.Explanation = record.Explanation;
        return q;
    }
    return std::nullopt;
}

}  // namespace qavbank
