/*
 * Parses bank sources, Aiken, GIFT and Moodle XML into qav::BankContent, a bank of questions with
 * four choices a to d. The text formats go through SplitLines, which decodes strictly and keeps
 * the line numbers that error messages carry. Every error is thrown as a SourceError through Fail
 * or FailAt. The bank source and Aiken parsers build the bank themselves and throw on anything it
 * cannot hold. GIFT and Moodle XML pass each multiple-choice question through AddMultipleChoice
 * and list other kinds in ImportedBank::Unsupported, and FinishImport then gives those banks a
 * title and three intro paragraphs.
 */
#include "BankSource.h"

#include "common/TextLines.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace qavbank {
namespace {

// A decoded line paired with the number the line cursor gave it, kept for error messages.
struct SourceLine {
    int Number = 0;
    QString Text;
};

// Every parse error leaves through here as one SourceError reading "where: message", so callers
// catch a single type.
[[noreturn]] void FailAt(const QString& where, const QString& message)
{
    throw SourceError(QStringLiteral("%1: %2").arg(where, message).toStdString());
}

QString Where(const QString& fileName, qint64 line)
{
    return line > 0 ? QStringLiteral("%1:%2").arg(fileName).arg(line) : fileName;
}

[[noreturn]] void Fail(const QString& fileName, qint64 line, const QString& message)
{
    FailAt(Where(fileName, line), message);
}

// Splits UTF-8 text into lines, strictly decoded, without trailing blanks,
// and without a leading BOM.
std::vector<SourceLine> SplitLines(const QByteArray& utf8, const QString& fileName)
{
    std::vector<SourceLine> lines;
    QByteArrayView text(utf8);
    // The three bytes of a UTF-8 byte-order mark are dropped only at the very start, so the first
    // line does not begin with them.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    qav::TextLineCursor cursor(text);
    while (const std::optional<qav::TextLine> line = cursor.Next()) {
        const int number = int(line->Number);
        // A fresh decoder for each line lets an invalid sequence be reported with the exact line
        // it is on.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString decoded = decoder.decode(line->Text);
        if (decoder.hasError())
            Fail(fileName, number, QStringLiteral("not valid UTF-8 text"));
        // Only trailing blanks and tabs go; leading ones stay, so in a bank source an indented @
        // line is text, not a directive.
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
    // Each line is trimmed before joining, so "My" and "  bank " become "My bank"; no lines give
    // an empty string, which ParseBankSource reports.
    QStringList parts;
    for (const QString& l : lines)
        parts << l.trimmed();
    return parts.join(QLatin1Char(' '));
}

// Only Block::Answer is tested later, to refuse text under @answer; the other values record which
// directive opened the current block.
enum class Block { None, Title, Intro, Question, Choice, Answer, Explanation };

// Imported text as lines of a bank: split at its line ends, each line trimmed
// and blank ones dropped (a bank line is never empty), plain text escaped for
// HTML. Line ends inside a text are white space to the pane, as between the
// lines of an Aiken question.
QStringList BankLines(QString text, bool html)
{
    // Windows and old Mac line ends both become \n first, so the tokenizer sees one separator.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines;
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QString trimmed = line.trimmed().toString();
        // Plain text is escaped, so a < in an Aiken question shows as the character; HTML text is
        // kept as written.
        if (!trimmed.isEmpty())
            lines << (html ? trimmed : EscapeHtml(trimmed));
    }
    return lines;
}

// The title and intro of a bank made from a format that has neither: the title
// from --title, the intro from the title and the question count.
void ComposeImportedHeader(qav::BankContent& bank, const QString& fileName, const QString& title,
                           const QString& fileKind)
{
    // Checked before anything is set, so a bank is never given a blank title.
    if (title.trimmed().isEmpty())
        Fail(fileName, 0, QStringLiteral("%1 file has no title: give one with --title").arg(fileKind));
    bank.Title = title;
    bank.Intro[0] = QStringLiteral("<b>%1</b>").arg(EscapeHtml(title));
    // Example: three questions give "This bank holds 3 questions." and one gives "This bank holds
    // 1 question.".
    bank.Intro[1] = QStringLiteral("This bank holds %1 question%2.")
                        .arg(bank.Questions.size())
                        .arg(bank.Questions.size() == 1 ? "" : "s");
    bank.Intro[2] = QStringLiteral("Choose the one best answer, a to d, for each question.");
}

// One choice of an imported multiple-choice question, its texts already bank
// lines; Weight is the percentage of the marks it earns.
struct ImportedChoice {
    QStringList Text;
    // 100 marks the right choice and 0 a wrong one; any other value makes AddMultipleChoice pass
    // the question over.
    double Weight = 0;
    QStringList Feedback;
};

// A multiple-choice question as GIFT and Moodle XML describe it.
struct ImportedMultipleChoice {
    QStringList Text;
    std::vector<ImportedChoice> Choices;
    QStringList GeneralFeedback;
    bool Single = true;  // Moodle's "one answer only"
};

// Adds the question to the bank when the bank can hold it: four choices, one
// of them right (100 %) and the others wrong (0 %). Its explanation is the
// general feedback, else the right choice's feedback, else none, which the
// program shows as "The correct answer is X." as for Aiken. A question of
// another kind is not added: the kind is returned, named after noun
// ("multiple-choice question", "multichoice question").
std::optional<QString> AddMultipleChoice(qav::BankContent& bank, ImportedMultipleChoice&& q, const QString& noun,
                                         const QString& where)
{
    // Counts the choices that earn marks, keeps the last one at exactly 100 and notes any negative
    // weight. The checks below run in a fixed order, so five choices with two right answers are
    // reported as several right answers.
    const qsizetype count = qsizetype(q.Choices.size());
    qsizetype right = -1;
    int earning = 0;
    bool negative = false;
    for (qsizetype i = 0; i < count; ++i) {
        const double weight = q.Choices[size_t(i)].Weight;
        if (weight > 0)
            ++earning;
        if (weight < 0)
            negative = true;
        if (weight == 100)
            right = i;
    }
    if (!q.Single || earning > 1)
        return QStringLiteral("%1 with several right answers").arg(noun);
    // The exam shows four choices, a to d, always, and the bank stores four.
    if (count > 4)
        return QStringLiteral("%1 with %2 choices (at most four)").arg(noun).arg(count);
    if (count < 4)
        return QStringLiteral("%1 with %2 choice%3 (four are needed)").arg(noun).arg(count).arg(count == 1 ? "" : "s");
    if (earning == 0)
        return QStringLiteral("%1 with no right answer").arg(noun);
    // Example: weights 50, 50, 0, 0 give earning 2, reported above as several right answers; 50,
    // 0, 0, 0 give earning 1 but no choice at 100, so partial marks.
    if (right < 0)
        return QStringLiteral("%1 with partial marks").arg(noun);
    // Negative marks are checked last, so 100, -25, 0, 0 is passed over only for its negative
    // weight.
    if (negative)
        return QStringLiteral("%1 with negative marks").arg(noun);

    // Past the kind checks a missing text is malformed, not of another kind, so it throws instead
    // of being listed.
    if (q.Text.isEmpty())
        FailAt(where, QStringLiteral("the question has no text"));
    qav::BankQuestion question;
    question.Text = std::move(q.Text);
    for (int i = 0; i < 4; ++i) {
        if (q.Choices[size_t(i)].Text.isEmpty())
            FailAt(where, QStringLiteral("choice %1 has no text").arg(QChar(u'a' + i)));
        question.Choices[i] = std::move(q.Choices[size_t(i)].Text);
    }
    // right indexes the four choices, so a right of 2 stores the answer c.
    question.Answer = QChar(u'a' + int(right));
    // An empty general feedback falls back to the right choice's feedback, which may itself be
    // empty.
    question.Explanation = !q.GeneralFeedback.isEmpty() ? std::move(q.GeneralFeedback)
                                                        : std::move(q.Choices[size_t(right)].Feedback);
    bank.Questions.push_back(std::move(question));
    return std::nullopt;
}

// Where what starts in GIFT text at or after from, outside a backslash
// escape, or -1. from must not fall inside an escape.
qsizetype FindUnescaped(QStringView text, QStringView what, qsizetype from = 0)
{
    // A backslash skips the character after it. Example: in a\{b{ a search for { skips the escaped
    // brace at index 2 and returns 4.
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
        // A backslash at the very end, or before any other character, is copied unchanged, so \q
        // stays \q.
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

// Reads one GIFT question (its lines joined by line ends, comments gone) into
// the bank, or names its kind in result.Unsupported.
void ReadGiftQuestion(QStringView text, const QString& fileName, int line, ImportedBank& result)
{
    const QString where = Where(fileName, line);
    const auto unsupported = [&](const QString& kind) { result.Unsupported.push_back({where, kind}); };

    // A leading ::name:: is dropped; the search for the closing :: starts after the opening one.
    if (text.startsWith(u"::")) {
        const qsizetype end = FindUnescaped(text, u"::", 2);
        if (end < 0)
            FailAt(where, QStringLiteral("the question's ::name has no closing ::"));
        text = text.sliced(end + 2).trimmed();
    }
    // Moodle's own format, the default, takes HTML as written; so does [html].
    // Markdown is not rendered: it is shown as the plain text it is.
    bool html = true;
    // Only a marker at the very start counts, and only the first that matches; plain and markdown
    // text are then escaped as plain.
    for (const auto& [marker, isHtml] : {std::pair{u"[html]", true}, std::pair{u"[moodle]", true},
                                         std::pair{u"[plain]", false}, std::pair{u"[markdown]", false}}) {
        if (text.startsWith(QStringView(marker))) {
            html = isHtml;
            text = text.sliced(QStringView(marker).size()).trimmed();
            break;
        }
    }

    // Without an unescaped { there are no answers, so the question is listed as a description and
    // not read further.
    const qsizetype open = FindUnescaped(text, u"{");
    if (open < 0)
        return unsupported(QStringLiteral("description (a question without answers)"));
    // The first unescaped } after the { closes the answers, so a } inside an answer must be
    // escaped.
    const qsizetype close = FindUnescaped(text, u"}", open + 1);
    if (close < 0)
        FailAt(where, QStringLiteral("the answers have no closing }"));
    // The general feedback ends the answers, whatever their kind.
    QStringView answers = text.sliced(open + 1, close - open - 1);
    QStringView generalFeedback;
    // Everything after #### inside the braces is general feedback. It is cut off before the
    // choices are split, so its # does not read as a choice's feedback.
    if (const qsizetype general = FindUnescaped(answers, u"####"); general >= 0) {
        generalFeedback = answers.sliced(general + 4);
        answers = answers.first(general);
    }
    answers = answers.trimmed();
    // Text after the answers makes a gap to fill in, as Moodle shows it.
    const QStringView after = text.sliced(close + 1).trimmed();
    QString questionText = GiftUnescape(text.first(open).trimmed());
    if (!after.isEmpty())
        questionText += QStringLiteral(" _____ ") + GiftUnescape(after);

    static const QRegularExpression trueFalse(QStringLiteral("^(T|F|TRUE|FALSE)\\s*(#|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The kinds are tried in this order: empty braces are an essay, a leading # numerical, T or F
    // true/false, = together with -> matching, and no ~ short answer. Only what passes all five is
    // read as multiple choice.
    if (answers.isEmpty())
        return unsupported(QStringLiteral("essay question"));
    if (answers.startsWith(u'#'))
        return unsupported(QStringLiteral("numerical question"));
    if (trueFalse.match(answers.toString()).hasMatch())
        return unsupported(QStringLiteral("true/false question"));
    if (FindUnescaped(answers, u"=") >= 0 && FindUnescaped(answers, u"->") >= 0)
        return unsupported(QStringLiteral("matching question"));
    if (FindUnescaped(answers, u"~") < 0)
        return unsupported(QStringLiteral("short-answer question"));

    ImportedMultipleChoice q;
    q.Text = BankLines(questionText, html);
    q.GeneralFeedback = BankLines(GiftUnescape(generalFeedback), html);
    const QStringView choices = answers;
    // Text before the first = or ~ would otherwise be taken as the first choice's marker, so it is
    // refused.
    if (!choices.startsWith(u'=') && !choices.startsWith(u'~'))
        FailAt(where, QStringLiteral("each answer starts with = (right) or ~ (wrong)"));
    // An optional %weight% after the marker overrides its 100 or 0: ~%50%half right has weight 50.
    static const QRegularExpression weight(QStringLiteral("^%(-?\\d+(?:\\.\\d+)?)%"));
    // Each choice runs from its = or ~ to the next unescaped one. An escape steps two characters
    // and can carry end past the size, hence the std::min.
    for (qsizetype start = 0; start < choices.size();) {
        qsizetype end = start + 1;
        while (end < choices.size() && choices[end] != u'=' && choices[end] != u'~')
            end += choices[end] == u'\\' ? 2 : 1;
        end = std::min(end, choices.size());
        QStringView choice = choices.sliced(start + 1, end - start - 1).trimmed();
        ImportedChoice c;
        c.Weight = choices[start] == u'=' ? 100 : 0;
        if (const QRegularExpressionMatch m = weight.match(choice.toString()); m.hasMatch()) {
            c.Weight = m.captured(1).toDouble();
            choice = choice.sliced(m.capturedLength()).trimmed();
        }
        // The first unescaped # in a choice starts that choice's feedback.
        if (const qsizetype feedback = FindUnescaped(choice, u"#"); feedback >= 0) {
            c.Feedback = BankLines(GiftUnescape(choice.sliced(feedback + 1)), html);
            choice = choice.first(feedback);
        }
        c.Text = BankLines(GiftUnescape(choice), html);
        q.Choices.push_back(std::move(c));
        start = end;
    }
    // A question AddMultipleChoice refuses is listed under the kind it returns; one it accepts is
    // already in the bank.
    if (const std::optional<QString> kind =
            AddMultipleChoice(result.Bank, std::move(q), QStringLiteral("multiple-choice question"), where))
        unsupported(*kind);
}

// The end of an import: no question at all is a fault; with questions the
// bank gets its title and intro.
void FinishImport(ImportedBank& result, const QString& fileName, const QString& title, const QString& fileKind)
{
    // When every question was passed over, the bank is returned without a title or intro; only
    // input with no questions at all fails.
    if (result.Bank.Questions.empty()) {
        if (result.Unsupported.empty())
            Fail(fileName, 0, QStringLiteral("no questions"));
        return;
    }
    ComposeImportedHeader(result.Bank, fileName, title, fileKind);
}

}  // namespace

// Example: a<b & c becomes a&lt;b &amp; c; every other character is copied as is.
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

// Reads a bank source line by line. target points at the list the next text line goes to, and each
// directive points it at a new block, which closes the one before. The order kept is @title, then
// exactly three @intro, then questions, each with @a to @d, @answer and an optional @explanation.
// Every mistake throws with its line number.
qav::BankContent ParseBankSource(const QByteArray& utf8, const QString& fileName)
{
    qav::BankContent bank;
    bool haveTitle = false;
    QStringList titleLines;
    QStringList introLines[3];
    int introCount = 0;

    Block block = Block::None;
    QStringList* target = nullptr;  // lines of the open block
    // Points into bank.Questions and is set again after each emplace_back, which can move the
    // vector's elements.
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
    // Blank text after a directive is not added, so @intro on its own opens an empty paragraph for
    // the lines after it to fill.
    const auto addText = [&](QStringList* into, const QString& text) {
        if (!IsBlank(text))
            into->append(text);
    };

    for (const SourceLine& line : SplitLines(utf8, fileName)) {
        const QString& text = line.Text;
        // Blank lines and lines starting with ; are skipped everywhere, even inside a block.
        if (IsBlank(text) || text.startsWith(u';'))
            continue;
        // @@ escapes a literal @: the line @@home adds the text @home to the open block.
        if (!text.startsWith(u'@') || text.startsWith(QLatin1String("@@"))) {
            const QString content = text.startsWith(u'@') ? text.mid(1) : text;
            if (block == Block::Answer)
                Fail(fileName, line.Number, QStringLiteral("the answer is one letter on the @answer line"));
            if (!target)
                Fail(fileName, line.Number, QStringLiteral("text outside any directive (a block starts with @title, @intro, @question, ...)"));
            target->append(content);
            continue;
        }

        // The keyword runs to the first blank or tab, and rest is what follows that one separator:
        // "@title My bank" gives the keyword title and the rest My bank.
        qsizetype end = 1;
        while (end < text.size() && text[end] != u' ' && text[end] != u'\t')
            ++end;
        const QString keyword = text.mid(1, end - 1);
        const QString rest = end < text.size() ? text.mid(end + 1) : QString();

        if (keyword == QLatin1String("title")) {
            if (haveTitle)
                Fail(fileName, line.Number, QStringLiteral("a second @title"));
            // A @title after any @intro or @question is refused here; a second @title is already
            // caught by the check above.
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
            // introCount moves on as the block opens, so a fourth @intro is caught by the check
            // above.
            target = &introLines[introCount++];
            addText(target, rest);
        } else if (keyword == QLatin1String("question")) {
            if (!haveTitle)
                Fail(fileName, line.Number, QStringLiteral("@question before @title"));
            if (introCount < 3)
                Fail(fileName, line.Number, QStringLiteral("three @intro paragraphs must come before the first @question, found %1").arg(introCount));
            // The previous question is checked before the vector grows.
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
            // Choices must come in order, and before @answer and @explanation. After @a and @b
            // choiceCount is 2, so only @c is accepted; a repeated @a after all four is reported
            // as a second @a.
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
            // The letter is the whole rest of the line, trimmed; @answer B stores b.
            const QString letter = rest.trimmed();
            if (letter.size() != 1 || !QStringLiteral("abcdABCD").contains(letter))
                Fail(fileName, line.Number, QStringLiteral("the answer must be one letter a to d, found \"%1\"").arg(letter));
            question->Answer = letter.toLower();
            haveAnswer = true;
            block = Block::Answer;
            // With no target and the block at Answer, any text line fails until the next
            // directive.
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

    // The end checks come in this order, so an empty file reports no @title first; finishQuestion
    // then checks the last question.
    if (!haveTitle)
        Fail(fileName, 0, QStringLiteral("no @title"));
    finishQuestion();
    if (introCount < 3)
        Fail(fileName, 0, QStringLiteral("three @intro paragraphs are needed, found %1").arg(introCount));
    if (bank.Questions.empty())
        Fail(fileName, 0, QStringLiteral("no @question"));

    // Title and intro lines are joined into single lines only now, so continuation lines count
    // toward them.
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
    // A choice line is a letter, then . or ) and a blank, as in B) Paris; the answer line is
    // ANSWER: and one letter, in any case.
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
        // An ANSWER: line closes the question, so the next non-blank line starts a new one.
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
        // A line shaped like a choice is a choice only once the question has text; as a question's
        // first line it is question text.
        if (question && !question->Text.isEmpty() && m.hasMatch()) {
            const QChar letter = m.captured(1).at(0).toUpper();
            if (choiceCount == 4)
                Fail(fileName, line.Number, QStringLiteral("only the four choices A to D are supported"));
            // The letters must come in order, A to D, upper or lower case.
            if (letter != QChar(u'A' + choiceCount))
                Fail(fileName, line.Number,
                     QStringLiteral("expected choice %1 here, found %2").arg(QChar(u'A' + choiceCount)).arg(letter));
            const QString choice = m.captured(2).trimmed();
            if (choice.isEmpty())
                Fail(fileName, line.Number, QStringLiteral("choice %1 has no text").arg(letter));
            question->Choices[choiceCount++] << BankLines(choice, false);
            continue;
        }
        // After the first choice only choices and ANSWER: may follow, so question text cannot
        // resume.
        if (question && choiceCount > 0)
            Fail(fileName, line.Number, QStringLiteral("expected choice %1 or ANSWER: here").arg(QChar(u'A' + choiceCount)));
        if (!question) {
            bank.Questions.emplace_back();
            question = &bank.Questions.back();
            questionLine = line.Number;
            choiceCount = 0;
        }
        // Lines before the first choice add to the question text.
        question->Text << BankLines(text, false);
    }
    if (question)
        Fail(fileName, questionLine, QStringLiteral("the question has no ANSWER: line"));
    if (bank.Questions.empty())
        Fail(fileName, 0, QStringLiteral("no questions"));
    ComposeImportedHeader(bank, fileName, title, QStringLiteral("an Aiken"));
    return bank;
}

ImportedBank ParseGift(const QByteArray& utf8, const QString& fileName, const QString& title)
{
    // Questions are separated by blank lines, as Moodle reads GIFT; comment
    // and category lines are passed over, also inside a question.
    ImportedBank result;
    // Collects the current question's lines, joined by line ends; questionLine keeps its first
    // line for messages.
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
        // A comment or category line inside a question is dropped without ending the question.
        if (text.startsWith(QLatin1String("//")) || text.startsWith(QLatin1String("$CATEGORY:")))
            continue;
        if (question.isEmpty())
            questionLine = line.Number;
        else
            question += u'\n';
        question += text;
    }
    // The last question need not be followed by a blank line.
    if (!question.isEmpty())
        ReadGiftQuestion(question, fileName, questionLine, result);
    FinishImport(result, fileName, title, QStringLiteral("a GIFT"));
    return result;
}

// Streams the XML with QXmlStreamReader and tracks the depth itself. A question is gathered into
// Question while its element is open, and finishQuestion converts it when its end tag brings the
// depth back to 1.
ImportedBank ParseMoodleXml(const QByteArray& xml, const QString& fileName, const QString& title)
{
    // The texts of a question as written, read before anything is made of
    // them: a text's format may be given after it is used as the default.
    struct Text {
        QString Value;
        QString Format;
    };
    struct Answer {
        Text Choice;
        Text Feedback;
        QString Fraction;
    };
    struct Question {
        QString Type;
        Text QuestionText;
        Text GeneralFeedback;
        // Kept when there is no <single> element, so such a multichoice counts as one answer only.
        QString Single = QStringLiteral("true");
        std::vector<Answer> Answers;
    };

    ImportedBank result;
    QXmlStreamReader reader(xml);
    // The elements the format uses lie at most four deep (quiz, question,
    // answer, feedback; their text is read whole): deeper ones are only
    // counted, so that nesting costs no memory here and no recursion.
    QString open[4];
    qint64 depth = 0;
    int number = 0;  // of the question, categories not counted
    std::optional<Question> question;

    const auto where = [&] { return QStringLiteral("%1: question %2").arg(fileName).arg(number); };
    // A text with no format attribute takes the fallback; a null fallback never equals html, so it
    // reads as plain.
    const auto isHtml = [](const Text& t, const QString& fallback) {
        return (t.Format.isNull() ? fallback : t.Format) == QLatin1String("html");
    };
    const auto finishQuestion = [&] {
        Question& q = *question;
        if (q.Type != QLatin1String("multichoice")) {
            result.Unsupported.push_back(
                {where(), q.Type.isEmpty() ? QStringLiteral("question without a type") : q.Type + QStringLiteral(" question")});
            return;
        }
        // The question text's format is the fallback for the general feedback and the choices, and
        // a choice's format for its feedback. The question text itself has no fallback.
        const QString& format = q.QuestionText.Format;
        ImportedMultipleChoice mc;
        mc.Text = BankLines(q.QuestionText.Value, isHtml(q.QuestionText, QString()));
        mc.GeneralFeedback = BankLines(q.GeneralFeedback.Value, isHtml(q.GeneralFeedback, format));
        const QString single = q.Single.trimmed();
        // Empty, false and 0 read as several answers; any other value, such as true or 1, reads as
        // one.
        mc.Single = !single.isEmpty() && single != QLatin1String("false") && single != QLatin1String("0");
        for (const Answer& a : q.Answers) {
            ImportedChoice c;
            // Moodle takes an answer without a fraction as wrong.
            bool ok = true;
            c.Weight = a.Fraction.trimmed().isEmpty() ? 0 : a.Fraction.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(c.Weight))
                FailAt(where(), QStringLiteral("the answer fraction \"%1\" is not a number").arg(a.Fraction));
            const QString& choiceFormat = a.Choice.Format.isNull() ? format : a.Choice.Format;
            c.Text = BankLines(a.Choice.Value, isHtml(a.Choice, format));
            c.Feedback = BankLines(a.Feedback.Value, isHtml(a.Feedback, choiceFormat));
            mc.Choices.push_back(std::move(c));
        }
        if (const std::optional<QString> kind =
                AddMultipleChoice(result.Bank, std::move(mc), QStringLiteral("multichoice question"), where()))
            result.Unsupported.push_back({where(), *kind});
    };
    // The text that a <text> element at this depth holds, if any.
    const auto textOwner = [&]() -> Text* {
        // Decided by the depth and the parents recorded in open: depth 3 under questiontext,
        // generalfeedback or answer, or depth 4 under answer and then feedback.
        if (depth == 3 && open[2] == QLatin1String("questiontext"))
            return &question->QuestionText;
        if (depth == 3 && open[2] == QLatin1String("generalfeedback"))
            return &question->GeneralFeedback;
        if (depth == 3 && open[2] == QLatin1String("answer"))
            return &question->Answers.back().Choice;
        if (depth == 4 && open[2] == QLatin1String("answer") && open[3] == QLatin1String("feedback"))
            return &question->Answers.back().Feedback;
        return nullptr;
    };
    const auto format = [&] {
        // A missing attribute gives a null string, which isHtml then replaces with the fallback
        // format.
        const QStringView f = reader.attributes().value(QLatin1String("format"));
        return f.isNull() ? QString() : f.toString();
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            if (depth == 0 && name != QLatin1String("quiz"))
                Fail(fileName, reader.lineNumber(),
                     QStringLiteral("not a Moodle XML quiz: the document is <%1>, not <quiz>").arg(name));
            // A text is read whole; read without its markup, it could hold
            // elements only by reading them recursively.
            if (Text* const owner = question ? textOwner() : nullptr; owner && name == QLatin1String("text")) {
                owner->Value = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                continue;
            }
            if (question && depth == 2 && name == QLatin1String("single")) {
                question->Single = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                continue;
            }
            Text* text = nullptr;
            // A category gets no Question, so its children are not read and it is not counted in
            // number.
            if (depth == 1 && name == QLatin1String("question")) {
                const QString type = reader.attributes().value(QLatin1String("type")).toString();
                if (type != QLatin1String("category")) {
                    ++number;
                    question.emplace();
                    question->Type = type;
                }
            } else if (question && depth == 2 && name == QLatin1String("questiontext")) {
                text = &question->QuestionText;
            } else if (question && depth == 2 && name == QLatin1String("generalfeedback")) {
                text = &question->GeneralFeedback;
            } else if (question && depth == 2 && name == QLatin1String("answer")) {
                // The new Answer becomes Answers.back(), which textOwner and the feedback branch
                // below refer to.
                question->Answers.emplace_back();
                question->Answers.back().Fraction = reader.attributes().value(QLatin1String("fraction")).toString();
                text = &question->Answers.back().Choice;
            } else if (question && depth == 3 && open[2] == QLatin1String("answer") &&
                       name == QLatin1String("feedback")) {
                text = &question->Answers.back().Feedback;
            }
            if (text)
                text->Format = format();
            if (depth < 4)
                open[depth] = name;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            // Depth 1 means a <question> has just closed; after a category question is empty and
            // nothing is done.
            if (depth == 1 && question) {
                finishQuestion();
                question.reset();
            }
        }
    }
    // A malformed document throws with the reader's line, and the questions finished before it are
    // discarded with it.
    if (reader.hasError())
        Fail(fileName, reader.lineNumber(), reader.errorString());
    // The same ending as GIFT: no questions at all fails, and a bank with questions gets its title
    // and intro.
    FinishImport(result, fileName, title, QStringLiteral("a Moodle XML"));
    return result;
}

}  // namespace qavbank
