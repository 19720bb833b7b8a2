// A bank's questions as Moodle GIFT: one [html] multiple-choice or true/false
// question to a line of the file, under a category named after the bank's
// title.
#include "BankFormats.h"

namespace qavbank {
namespace {

// Text as GIFT writes it: the characters GIFT gives a meaning escaped with a
// backslash, every line end as \n.
QString GiftEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\\n");
            continue;
        }
        if (QStringView(u"\\~=#{}:").contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// One answer: = for the right one, ~ for the others. A wrong answer that
// starts with % is given its weight, so that its text is not read as one.
QString GiftAnswer(const QString& choice, bool right)
{
    const QString text = GiftEscape(choice);
    if (right)
        return QStringLiteral("\t=") + text;
    return (text.startsWith(u'%') ? QStringLiteral("\t~%0%") : QStringLiteral("\t~")) + text;
}

// One answer of a question of several right choices: each carries its
// weight, so that no = makes the question one of one answer.
QString GiftWeightedAnswer(const QString& choice, const QString& weight)
{
    return QStringLiteral("\t~%%1%").arg(weight) + GiftEscape(choice);
}

QString GiftQuestion(int number, const AuthoredQuestion& q)
{
    QString out = QStringLiteral("::Question %1::[html]%2{\n").arg(number).arg(GiftEscape(q.Text));
    if (IsPlatformTrueFalse(q))
        out += q.Right() == 0 ? QStringLiteral("\tTRUE\n") : QStringLiteral("\tFALSE\n");
    else if (q.Kind == qav::QuestionKind::SeveralRight)
        for (qsizetype i = 0; i < q.Choices.size(); ++i)
            out += GiftWeightedAnswer(q.Choices[i], q.IsRight(i) ? WeightOfRight(q) : QStringLiteral("-100")) + u'\n';
    else
        for (qsizetype i = 0; i < q.Choices.size(); ++i)
            out += GiftAnswer(q.Choices[i], i == q.Right()) + u'\n';
    if (!q.Explanation.isEmpty())
        out += QStringLiteral("\t####") + GiftEscape(q.Explanation) + u'\n';
    return out + QStringLiteral("}\n\n");
}

}  // namespace

QByteArray WriteGift(const QString& title, const std::vector<AuthoredQuestion>& questions)
{
    QString out = QStringLiteral("// %1\n// Written by qavbank export.\n$CATEGORY: $course$/top/%2\n\n")
                      .arg(title, QString(title).replace(u'/', QLatin1String("//")));
    for (size_t i = 0; i < questions.size(); ++i)
        out += GiftQuestion(int(i + 1), questions[i]);
    return out.toUtf8();
}

}  // namespace qavbank
