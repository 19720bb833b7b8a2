// A bank's questions as a bank source (.qsrc): the directives an author
// writes, so that a built bank can be edited as text again.
#include "BankFormats.h"

namespace qavbank {
namespace {

// The lines of a block after its directive: a line starting with @ gets a
// second one, so that it stays text. (A blank line, or one starting with ;,
// cannot be said: the reader passes it over, and the export names the
// question in a warning.)
QString Continuation(const QStringList& lines)
{
    QString out;
    for (const QString& line : lines)
        out += (line.startsWith(u'@') ? QStringLiteral("@") : QString()) + line + u'\n';
    return out;
}

// A directive with its text: the first line on the directive's line, the
// others after it.
QString Block(const QString& directive, const QStringList& lines)
{
    if (lines.isEmpty())
        return directive + u'\n';
    return directive + u' ' + lines.first() + u'\n' + Continuation(lines.mid(1));
}

QString SourceQuestion(int number, const AuthoredQuestion& q)
{
    const QString kLineEnd = QStringLiteral("\r\n");
    QString out = QStringLiteral("; ---------------------------------------------------------------- %1\n").arg(number);
    out += Block(QStringLiteral("@question"), q.Text.split(kLineEnd));
    const bool several = q.Kind == qav::QuestionKind::SeveralRight;
    if (IsPlatformTrueFalse(q)) {
        out += QStringLiteral("@kind truefalse\n");
    } else {
        // One letter of several right choices says its kind itself.
        if (several && q.Key.size() == 1)
            out += QStringLiteral("@kind several\n");
        for (qsizetype i = 0; i < q.Choices.size(); ++i)
            out += Block(QStringLiteral("@%1").arg(QChar(u'a' + int(i))), q.Choices[i].split(kLineEnd));
    }
    out += QStringLiteral("@answer %1\n").arg(q.Key);
    if (several && q.Hint != qav::ChooseHint::None)
        out += q.Hint == qav::ChooseHint::Count ? QStringLiteral("@choose count\n") : QStringLiteral("@choose all\n");
    // Explanation lines are joined by an empty line in the bank.
    if (!q.Explanation.isEmpty())
        out += Block(QStringLiteral("@explanation"), q.Explanation.split(kLineEnd + kLineEnd));
    return out + u'\n';
}

}  // namespace

QByteArray WriteBankSource(const QString& title, const QString& intro, const std::vector<AuthoredQuestion>& questions)
{
    QString out = QStringLiteral("; %1\n; Written by qavbank export.\n").arg(title);
    out += Block(QStringLiteral("@title"), {title});
    for (const QString& paragraph : intro.split(QStringLiteral("\r\n\r\n")))
        out += Block(QStringLiteral("@intro"), {paragraph});
    out += u'\n';
    for (size_t i = 0; i < questions.size(); ++i)
        out += SourceQuestion(int(i + 1), questions[i]);
    return out.toUtf8();
}

}  // namespace qavbank
