// Moodle GIFT text: questions separated by blank lines, each "::name::" (may
// be left out), a text format such as "[html]", the question text and its
// answers in braces. The line ends of a question and its \n escapes are line
// ends of its text, which its format shows as line breaks or white space.
#include "BankFormats.h"

#include <QRegularExpression>

namespace qavbank {
namespace {

// GIFT carries no files: an image is embedded in its text or not at all.
const ExportedFiles kNoFiles;

// Where what starts in GIFT text at or after from, outside a backslash
// escape, or -1. from must not fall inside an escape.
qsizetype FindUnescaped(QStringView text, QStringView what, qsizetype from = 0)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text.sliced(i).startsWith(what))
            return i;
    }
    return -1;
}

// GIFT text with its escapes resolved: \~ \= \# \{ \} \: \\ stand for the
// character, \n for a line end; any other backslash stays as written.
QString GiftUnescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (QStringView(u"~=#{}:\\").contains(next)) {
                out += next;
                ++i;
                continue;
            }
            if (next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// One question's text split into its parts.
struct GiftQuestion {
    TextFormat Format = TextFormat::Moodle;
    QStringView Text;             // before the answers
    QStringView Answers;          // inside the braces, without the general feedback
    QStringView GeneralFeedback;  // after "####"
    QStringView After;            // after the closing brace
    bool HasAnswers = false;
};

// The text without its leading "::name::".
QStringView DropName(QStringView text, const QString& where)
{
    if (!text.startsWith(u"::"))
        return text;
    const qsizetype end = FindUnescaped(text, u"::", 2);
    if (end < 0)
        FailAt(where, QStringLiteral("the question's ::name has no closing ::"));
    return text.sliced(end + 2).trimmed();
}

// Takes a leading text format off text; without one, the text is in the
// format otherwise names. As Moodle reads GIFT, the question text, each answer
// and each feedback may name their own; an answer or feedback without one
// takes the question's.
TextFormat TakeFormat(QStringView& text, TextFormat otherwise = TextFormat::Moodle)
{
    for (const auto& [marker, format] :
         {std::pair{u"[html]", TextFormat::Html}, std::pair{u"[moodle]", TextFormat::Moodle},
          std::pair{u"[plain]", TextFormat::Plain}, std::pair{u"[markdown]", TextFormat::Markdown}}) {
        if (text.startsWith(QStringView(marker))) {
            text = text.sliced(QStringView(marker).size()).trimmed();
            return format;
        }
    }
    return otherwise;
}

GiftQuestion SplitQuestion(QStringView text, const QString& where)
{
    GiftQuestion q;
    text = DropName(text, where);
    q.Format = TakeFormat(text);
    const qsizetype open = FindUnescaped(text, u"{");
    if (open < 0) {
        q.Text = text;
        return q;
    }
    const qsizetype close = FindUnescaped(text, u"}", open + 1);
    if (close < 0)
        FailAt(where, QStringLiteral("the answers have no closing }"));
    q.HasAnswers = true;
    q.Text = text.first(open).trimmed();
    q.After = text.sliced(close + 1).trimmed();
    // The general feedback ends the answers, whatever their kind.
    q.Answers = text.sliced(open + 1, close - open - 1);
    if (const qsizetype general = FindUnescaped(q.Answers, u"####"); general >= 0) {
        q.GeneralFeedback = q.Answers.sliced(general + 4);
        q.Answers = q.Answers.first(general);
    }
    q.Answers = q.Answers.trimmed();
    return q;
}

// The answers of a true/false question: T, TRUE, F or FALSE, then the
// feedback to a wrong answer and the feedback to the right one, each after a #.
const QRegularExpression& TrueFalsePattern()
{
    static const QRegularExpression trueFalse(QStringLiteral("^(T|F|TRUE|FALSE)\\s*(#|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    return trueFalse;
}

// The kind of a question whose answers are neither multiple choice nor true
// or false, or nothing, told apart in the order Moodle tells them: a ~ makes
// multiple choice, so "->" in one of its answers is text.
std::optional<QString> OtherKind(const GiftQuestion& q)
{
    const QStringView answers = q.Answers;
    if (!q.HasAnswers)
        return QStringLiteral("description (a question without answers)");
    if (answers.isEmpty())
        return QStringLiteral("essay question");
    if (answers.startsWith(u'#'))
        return QStringLiteral("numerical question");
    if (FindUnescaped(answers, u"~") >= 0)
        return std::nullopt;
    if (FindUnescaped(answers, u"=") >= 0 && FindUnescaped(answers, u"->") >= 0)
        return QStringLiteral("matching question");
    if (TrueFalsePattern().match(answers.toString()).hasMatch())
        return std::nullopt;
    return QStringLiteral("short-answer question");
}

// One answer, without its leading = or ~. As Moodle reads GIFT, only a wrong
// answer (~) may carry a weight such as %50% or %-25%.
ImportedChoice ReadChoice(QStringView choice, bool right, TextFormat format, ImportedMultipleChoice& question)
{
    static const QRegularExpression weight(QStringLiteral("^%(-?\\d+(?:\\.\\d+)?)%"));
    ImportedChoice c;
    c.Weight = right ? 100 : 0;
    choice = choice.trimmed();
    if (const QRegularExpressionMatch m = weight.match(choice.toString()); !right && m.hasMatch()) {
        c.Weight = m.captured(1).toDouble();
        choice = choice.sliced(m.capturedLength()).trimmed();
    }
    if (const qsizetype feedback = FindUnescaped(choice, u"#"); feedback >= 0) {
        QStringView text = choice.sliced(feedback + 1).trimmed();
        const TextFormat feedbackFormat = TakeFormat(text, format);
        c.Feedback = ImportedLines(GiftUnescape(text), feedbackFormat, kNoFiles, question);
        choice = choice.first(feedback).trimmed();
    }
    const TextFormat choiceFormat = TakeFormat(choice, format);
    c.Text = ImportedLines(GiftUnescape(choice), choiceFormat, kNoFiles, question, true);
    return c;
}

// The answers, each starting with = (right) or ~ (wrong), into question. As
// Moodle reads GIFT, a question without a = answer allows several answers:
// those with a positive weight are its right ones.
void ReadChoices(QStringView choices, TextFormat format, const QString& where, ImportedMultipleChoice& question)
{
    if (!choices.startsWith(u'=') && !choices.startsWith(u'~'))
        FailAt(where, QStringLiteral("each answer starts with = (right) or ~ (wrong)"));
    question.Single = false;
    for (qsizetype start = 0; start < choices.size();) {
        qsizetype end = start + 1;
        while (end < choices.size() && choices[end] != u'=' && choices[end] != u'~')
            end += choices[end] == u'\\' ? 2 : 1;
        end = std::min(end, choices.size());
        question.Choices.push_back(
            ReadChoice(choices.sliced(start + 1, end - start - 1), choices[start] == u'=', format, question));
        question.Single = question.Single || choices[start] == u'=';
        start = end;
    }
}

// The answer of a true/false question (it matches TrueFalsePattern) into
// question: the choices True and False, the one it names right, the feedback
// to the right answer that choice's, the feedback to a wrong answer the
// other's.
void ReadTrueFalse(QStringView answer, TextFormat format, ImportedMultipleChoice& question)
{
    QStringView feedback[2];  // to a wrong answer, to the right one
    const qsizetype first = FindUnescaped(answer, u"#");
    const bool isTrue = answer.first(first < 0 ? answer.size() : first).trimmed().toString().toUpper().startsWith(u'T');
    if (first >= 0) {
        feedback[0] = answer.sliced(first + 1);
        if (const qsizetype second = FindUnescaped(feedback[0], u"#"); second >= 0) {
            feedback[1] = feedback[0].sliced(second + 1);
            feedback[0] = feedback[0].first(second);
        }
    }
    for (const bool choiceTrue : {true, false}) {
        ImportedChoice c;
        c.Text = {choiceTrue ? QStringLiteral("True") : QStringLiteral("False")};
        c.Weight = choiceTrue == isTrue ? 100 : 0;
        QStringView text = feedback[choiceTrue == isTrue ? 1 : 0].trimmed();
        const TextFormat feedbackFormat = TakeFormat(text, format);
        c.Feedback = ImportedLines(GiftUnescape(text), feedbackFormat, kNoFiles, question);
        question.Choices.push_back(std::move(c));
    }
    question.TrueFalse = true;
}

void ReadGiftQuestionAt(QStringView text, const QString& where, ImportedBank& result);

// Reads one GIFT question (its lines joined by line ends, comments gone) into
// the bank, or names its kind, or the fault that makes it malformed, in
// result.Unsupported: a fault in one question does not stop the others.
void ReadGiftQuestion(QStringView text, const QString& fileName, int line, ImportedBank& result)
{
    const QString where = Where(fileName, line);
    try {
        ReadGiftQuestionAt(text, where, result);
    } catch (const SourceError& e) {
        result.Unsupported.push_back(MalformedQuestion(where, e));
    }
}

void ReadGiftQuestionAt(QStringView text, const QString& where, ImportedBank& result)
{
    const GiftQuestion q = SplitQuestion(text, where);
    if (const std::optional<QString> kind = OtherKind(q))
        return result.Unsupported.push_back({where, *kind});

    // Text after the answers makes a gap to fill in, as Moodle shows it.
    QString questionText = GiftUnescape(q.Text);
    if (!q.After.isEmpty())
        questionText += QStringLiteral(" _____ ") + GiftUnescape(q.After);
    ImportedMultipleChoice mc;
    mc.Text = ImportedLines(questionText, q.Format, kNoFiles, mc);
    QStringView generalFeedback = q.GeneralFeedback.trimmed();
    const TextFormat generalFormat = TakeFormat(generalFeedback, q.Format);
    mc.GeneralFeedback = ImportedLines(GiftUnescape(generalFeedback), generalFormat, kNoFiles, mc);
    if (FindUnescaped(q.Answers, u"~") < 0)
        ReadTrueFalse(q.Answers, q.Format, mc);
    else
        ReadChoices(q.Answers, q.Format, where, mc);
    const QString noun =
        mc.TrueFalse ? QStringLiteral("true/false question") : QStringLiteral("multiple-choice question");
    if (const std::optional<QString> kind = AddMultipleChoice(result.Bank, std::move(mc), noun, where))
        result.Unsupported.push_back({where, *kind});
}

}  // namespace

ImportedBank ParseGift(const QByteArray& utf8, const QString& fileName, const QString& title)
{
    // Questions are separated by blank lines, as Moodle reads GIFT; comment
    // and category lines are passed over, also inside a question.
    ImportedBank result;
    QString question;
    int questionLine = 0;
    for (const SourceLine& line : SplitLines(utf8, fileName)) {
        const QString text = line.Text.trimmed();
        if (text.isEmpty()) {
            if (!question.isEmpty())
                ReadGiftQuestion(question, fileName, questionLine, result);
            question.clear();
            continue;
        }
        if (text.startsWith(QLatin1String("//")) || text.startsWith(QLatin1String("$CATEGORY:")))
            continue;
        if (question.isEmpty())
            questionLine = line.Number;
        else
            question += u'\n';
        question += text;
    }
    if (!question.isEmpty())
        ReadGiftQuestion(question, fileName, questionLine, result);
    FinishImport(result, fileName, title, QStringLiteral("a GIFT"));
    return result;
}

}  // namespace qavbank
