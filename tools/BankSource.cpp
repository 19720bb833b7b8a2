#include "BankSource.h"

#include "common/TextLines.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace qavbank {
namespace {

struct SourceLine {
    int Number = 0;
    QString Text;
};

[[noreturn]] void Fail(const QString& fileName, int line, const QString& message)
{
    const QString where = line > 0 ? QStringLiteral("%1:%2: ").arg(fileName).arg(line)
                                   : QStringLiteral("%1: ").arg(fileName);
    throw SourceError((where + message).toStdString());
}

// Splits UTF-8 text into lines, strictly decoded, without trailing blanks,
// and without a leading BOM.
std::vector<SourceLine> SplitLines(const QByteArray& utf8, const QString& fileName)
{
    std::vector<SourceLine> lines;
    QByteArrayView text(utf8);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    qav::TextLineCursor cursor(text);
    while (const std::optional<qav::TextLine> line = cursor.Next()) {
        const int number = int(line->Number);
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString decoded = decoder.decode(line->Text);
        if (decoder.hasError())
            Fail(fileName, number, QStringLiteral("not valid UTF-8 text"));
        qsizetype keep = decoded.size();
        while (keep > 0 && (decoded[keep - 1] == u' ' || decoded[keep - 1] == u'\t'))
            --keep;
        decoded.truncate(keep);
        lines.push_back({number, std::move(decoded)});
    }
    return lines;
}

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The lines of a block as one header line: headers are single lines.
QString JoinWithSpace(const QStringList& lines)
{
    QStringList parts;
    for (const QString& l : lines)
        parts << l.trimmed();
    return parts.join(QLatin1Char(' '));
}

enum class Block { None, Title, Intro, Question, Choice, Answer, Explanation };

}  // namespace

QString EscapeHtml(const QString& plain)
{
    QString out;
    out.reserve(plain.size());
    for (const QChar c : plain) {
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

qav::BankContent ParseBankSource(const QByteArray& utf8, const QString& fileName)
{
    qav::BankContent bank;
    bool haveTitle = false;
    QStringList titleLines;
    QStringList introLines[3];
    int introCount = 0;

    Block block = Block::None;
    QStringList* target = nullptr;  // lines of the open block
    qav::BankQuestion* question = nullptr;
    int questionLine = 0;  // source line of the open question's @question
    int choiceCount = 0;
    bool haveAnswer = false;
    bool haveExplanation = false;

    const auto finishQuestion = [&] {
        if (!question)
            return;
        const int at = questionLine;
        if (question->Text.isEmpty())
            Fail(fileName, at, QStringLiteral("the question has no text"));
        if (choiceCount < 4)
            Fail(fileName, at, QStringLiteral("the question has %1 of the four choices @a to @d").arg(choiceCount));
        if (!haveAnswer)
            Fail(fileName, at, QStringLiteral("the question has no @answer"));
        for (int i = 0; i < 4; ++i)
            if (question->Choices[i].isEmpty())
                Fail(fileName, at, QStringLiteral("choice %1 has no text").arg(QChar(u'a' + i)));
        question = nullptr;
    };
    const auto addText = [&](QStringList* into, const QString& text) {
        if (!IsBlank(text))
            into->append(text);
    };

    for (const SourceLine& line : SplitLines(utf8, fileName)) {
        const QString& text = line.Text;
        if (IsBlank(text) || text.startsWith(u';'))
            continue;
        if (!text.startsWith(u'@') || text.startsWith(QLatin1String("@@"))) {
            const QString content = text.startsWith(u'@') ? text.mid(1) : text;
            if (block == Block::Answer)
                Fail(fileName, line.Number, QStringLiteral("the answer is one letter on the @answer line"));
            if (!target)
                Fail(fileName, line.Number, QStringLiteral("text outside any directive (a block starts with @title, @intro, @question, ...)"));
            target->append(content);
            continue;
        }

        qsizetype end = 1;
        while (end < text.size() && text[end] != u' ' && text[end] != u'\t')
            ++end;
        const QString keyword = text.mid(1, end - 1);
        const QString rest = end < text.size() ? text.mid(end + 1) : QString();

        if (keyword == QLatin1String("title")) {
            if (haveTitle)
                Fail(fileName, line.Number, QStringLiteral("a second @title"));
            if (introCount > 0 || !bank.Questions.empty())
                Fail(fileName, line.Number, QStringLiteral("@title must come first"));
            haveTitle = true;
            block = Block::Title;
            target = &titleLines;
            addText(target, rest);
        } else if (keyword == QLatin1String("intro")) {
            if (!haveTitle)
                Fail(fileName, line.Number, QStringLiteral("@intro before @title"));
            if (!bank.Questions.empty())
                Fail(fileName, line.Number, QStringLiteral("@intro after the first @question"));
            if (introCount == 3)
                Fail(fileName, line.Number, QStringLiteral("more than three @intro paragraphs"));
            block = Block::Intro;
            target = &introLines[introCount++];
            addText(target, rest);
        } else if (keyword == QLatin1String("question")) {
            if (!haveTitle)
                Fail(fileName, line.Number, QStringLiteral("@question before @title"));
            if (introCount < 3)
                Fail(fileName, line.Number, QStringLiteral("three @intro paragraphs must come before the first @question, found %1").arg(introCount));
            finishQuestion();
            bank.Questions.emplace_back();
            question = &bank.Questions.back();
            questionLine = line.Number;
            choiceCount = 0;
            haveAnswer = haveExplanation = false;
            block = Block::Question;
            target = &question->Text;
            addText(target, rest);
        } else if (keyword.size() == 1 && keyword[0] >= u'a' && keyword[0] <= u'd') {
            const int index = keyword[0].unicode() - u'a';
            if (!question)
                Fail(fileName, line.Number, QStringLiteral("@%1 outside a question").arg(keyword));
            if (haveAnswer || haveExplanation || index != choiceCount)
                Fail(fileName, line.Number,
                     choiceCount < 4 ? QStringLiteral("expected @%1 here: the choices come in the order @a, @b, @c, @d right after @question").arg(QChar(u'a' + choiceCount))
                                     : QStringLiteral("a second @%1").arg(keyword));
            ++choiceCount;
            block = Block::Choice;
            target = &question->Choices[index];
            addText(target, rest);
        } else if (keyword == QLatin1String("answer")) {
            if (!question)
                Fail(fileName, line.Number, QStringLiteral("@answer outside a question"));
            if (choiceCount < 4)
                Fail(fileName, line.Number, QStringLiteral("@answer before choice @%1").arg(QChar(u'a' + choiceCount)));
            if (haveAnswer)
                Fail(fileName, line.Number, QStringLiteral("a second @answer"));
            const QString letter = rest.trimmed();
            if (letter.size() != 1 || !QStringLiteral("abcdABCD").contains(letter))
                Fail(fileName, line.Number, QStringLiteral("the answer must be one letter a to d, found \"%1\"").arg(letter));
            question->Answer = letter.toLower();
            haveAnswer = true;
            block = Block::Answer;
            target = nullptr;
        } else if (keyword == QLatin1String("explanation")) {
            if (!question)
                Fail(fileName, line.Number, QStringLiteral("@explanation outside a question"));
            if (choiceCount < 4)
                Fail(fileName, line.Number, QStringLiteral("@explanation before choice @%1").arg(QChar(u'a' + choiceCount)));
            if (haveExplanation)
                Fail(fileName, line.Number, QStringLiteral("a second @explanation"));
            haveExplanation = true;
            block = Block::Explanation;
            target = &question->Explanation;
            addText(target, rest);
        } else {
            Fail(fileName, line.Number, QStringLiteral("unknown directive \"@%1\" (write @@ for a literal @)").arg(keyword));
        }
    }

    if (!haveTitle)
        Fail(fileName, 0, QStringLiteral("no @title"));
    finishQuestion();
    if (introCount < 3)
        Fail(fileName, 0, QStringLiteral("three @intro paragraphs are needed, found %1").arg(introCount));
    if (bank.Questions.empty())
        Fail(fileName, 0, QStringLiteral("no @question"));

    bank.Title = JoinWithSpace(titleLines);
    if (bank.Title.isEmpty())
        Fail(fileName, 0, QStringLiteral("the title is empty"));
    for (int i = 0; i < 3; ++i) {
        bank.Intro[i] = JoinWithSpace(introLines[i]);
        if (bank.Intro[i].isEmpty())
            Fail(fileName, 0, QStringLiteral("intro paragraph %1 is empty").arg(i + 1));
    }
    return bank;
}

qav::BankContent ParseAiken(const QByteArray& utf8, const QString& fileName, const QString& title)
{
    static const QRegularExpression choiceLine(QStringLiteral("^([A-Za-z])[.)][ \\t]+(.*)$"));
    static const QRegularExpression answerLine(QStringLiteral("^ANSWER:[ \\t]*(\\S*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    qav::BankContent bank;
    qav::BankQuestion* question = nullptr;
    int questionLine = 0;  // source line of the open question's first line
    int choiceCount = 0;

    for (const SourceLine& line : SplitLines(utf8, fileName)) {
        const QString text = line.Text.trimmed();
        if (text.isEmpty())
            continue;
        if (const QRegularExpressionMatch m = answerLine.match(text); m.hasMatch()) {
            if (!question)
                Fail(fileName, line.Number, QStringLiteral("ANSWER: without a question"));
            if (choiceCount < 4)
                Fail(fileName, line.Number, QStringLiteral("ANSWER: after %1 of the four choices A to D").arg(choiceCount));
            const QString letter = m.captured(1);
            if (letter.size() != 1 || !QStringLiteral("abcdABCD").contains(letter))
                Fail(fileName, line.Number, QStringLiteral("the answer must be one letter A to D, found \"%1\"").arg(letter));
            question->Answer = letter.toLower();
            question = nullptr;
            continue;
        }
        const QRegularExpressionMatch m = choiceLine.match(text);
        if (question && !question->Text.isEmpty() && m.hasMatch()) {
            const QChar letter = m.captured(1).at(0).toUpper();
            if (choiceCount == 4)
                Fail(fileName, line.Number, QStringLiteral("only the four choices A to D are supported"));
            if (letter != QChar(u'A' + choiceCount))
                Fail(fileName, line.Number,
                     QStringLiteral("expected choice %1 here, found %2").arg(QChar(u'A' + choiceCount)).arg(letter));
            const QString choice = m.captured(2).trimmed();
            if (choice.isEmpty())
                Fail(fileName, line.Number, QStringLiteral("choice %1 has no text").arg(letter));
            question->Choices[choiceCount++] << EscapeHtml(choice);
            continue;
        }
        if (question && choiceCount > 0)
            Fail(fileName, line.Number, QStringLiteral("expected choice %1 or ANSWER: here").arg(QChar(u'A' + choiceCount)));
        if (!question) {
            bank.Questions.emplace_back();
            question = &bank.Questions.back();
            questionLine = line.Number;
            choiceCount = 0;
        }
        question->Text << EscapeHtml(text);
    }
    if (question)
        Fail(fileName, questionLine, QStringLiteral("the question has no ANSWER: line"));
    if (bank.Questions.empty())
        Fail(fileName, 0, QStringLiteral("no questions"));
    if (title.trimmed().isEmpty())
        Fail(fileName, 0, QStringLiteral("an Aiken file has no title: give one with --title"));

    bank.Title = title;
    bank.Intro[0] = QStringLiteral("<b>%1</b>").arg(EscapeHtml(title));
    bank.Intro[1] = QStringLiteral("This bank holds %1 question%2.")
                        .arg(bank.Questions.size())
                        .arg(bank.Questions.size() == 1 ? "" : "s");
    bank.Intro[2] = QStringLiteral("Choose the one best answer, a to d, for each question.");
    return bank;
}

}  // namespace qavbank
