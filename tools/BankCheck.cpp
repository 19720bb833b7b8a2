/*
 * Turns a bank the program has loaded, plus its load report, into the errors and warnings that the
 * check command prints. CheckLoadedBank copies the loader's limit problems first. It then checks
 * the title, each question in order from 1 to Count, and the intro's longest word, and ends with
 * PaneWarnings, which can also be called on its own. Every helper appends to the one BankFindings
 * passed by reference, so the findings follow the order of the bank and each names its question by
 * its 1-based number.
 */
#include "BankCheck.h"

#include "format/PaneCheck.h"

#include "common/PageText.h"
#include "exam/QuestionAnswers.h"
#include "questionbank/AnswerLine.h"
#include "questionbank/TitleMarkers.h"

namespace qavbank {
namespace {

// Each of the loader's three limits that was reached becomes one error; a report with no limit
// reached adds nothing.
void LimitProblems(const qav::LoadReport& report, BankFindings& findings)
{
    // %2 is used twice, so kLineTableSize appears both as the bound on the line count and as the
    // line from which only the last line is read.
    if (report.LineLimitReached)
        findings.Errors << QStringLiteral("the file has %1 lines; a bank must have fewer than %2, and from line %2 on "
                                          "only the last line is read")
                               .arg(report.PhysicalLines)
                               .arg(qav::kLineTableSize);
    if (report.UnreadableAnswers > 0)
        findings.Errors << QStringLiteral("%1 answer line(s) of another version of the format: the program refuses "
                                          "the bank")
                               .arg(report.UnreadableAnswers);
    if (report.QuestionsBeyondLimit > 0)
        findings.Errors << QStringLiteral("%1 question(s) after question %2 dropped: a bank holds at most %2")
                               .arg(report.QuestionsBeyondLimit)
                               .arg(qav::kMaxQuestions);
}

// Returns an empty string when the longest word fits, so callers test isEmpty to decide whether to
// report. The test is <=, so a word exactly kLongestUnbrokenWord long yields nothing and one a
// character longer yields a message.
QString LongWord(const QString& where, const QString& text)
{
    const qsizetype word = qav::LongestWord(text);
    if (word <= qav::kLongestUnbrokenWord)
        return {};
    return QStringLiteral("%1 has a word of %2 characters without a blank; the program breaks it every %3 "
                          "characters to show it")
        .arg(where)
        .arg(word)
        .arg(qav::kLongestUnbrokenWord);
}

void QuestionProblems(int i, const qav::QuestionRecord& r, BankFindings& findings)
{
    // The answer is judged against the question's own choice count, so the message names the last
    // valid letter, from ChoiceOfButton of that count, rather than a fixed d.
    if (const qav::QuestionAnswers answers = qav::QuestionAnswers::Of(r); answers.RightAnswer().IsEmpty())
        findings.Errors << QStringLiteral("question %1: the answer \"%2\" is not one letter a to %3")
                               .arg(QString::number(i), r.Answer,
                                    qav::LetterOf(qav::ChoiceOfButton(answers.ChoiceCount())));
    if (r.Question.isEmpty())
        findings.Errors << QStringLiteral("question %1: the question text is empty").arg(i);
    // An explanation equal to DefaultExplanation counts as missing; the message shows it with its
    // last characters, as many as <br><br> has, removed. An empty explanation is only reported in
    // the else, so a question never gets both warnings.
    if (const QString stand = qav::DefaultExplanation(r); r.Explanation == stand)
        findings.Warnings << QStringLiteral("question %1: no explanation (shown as \"%2\")")
                                 .arg(QString::number(i), stand.chopped(QStringLiteral("<br><br>").size()));
    else if (r.Explanation.isEmpty())
        findings.Warnings << QStringLiteral("question %1: the explanation is empty").arg(i);
    // The question text and the explanation go through the same LongWord check; the pairs hold
    // pointers to the record's strings, and part names the field in the message.
    for (const auto& [part, text] : {std::pair{"question", &r.Question}, std::pair{"explanation", &r.Explanation}})
        if (const QString problem = LongWord(QStringLiteral("the %1").arg(QLatin1String(part)), *text);
            !problem.isEmpty())
            findings.Warnings << QStringLiteral("question %1: %2").arg(i).arg(problem);
}

}  // namespace

// The findings come in a fixed order: limit errors, then the title, the empty bank, problems per
// question, the intro's words and, last, the pane warnings.
BankFindings CheckLoadedBank(const QString& title, const qav::QuestionBank& bank, const qav::LoadReport& report)
{
    BankFindings findings;
    LimitProblems(report, findings);
    if (!qav::IsExamTitle(title) && !qav::IsQuizTitle(title))
        findings.Warnings << QStringLiteral("the title holds neither \"qav demo\" nor \"domain demo\"");
    // An empty bank is only a warning here; the loop below then runs zero times.
    if (bank.Count() == 0)
        findings.Warnings << QStringLiteral("the bank has no questions");
    for (int i = 1; i <= bank.Count(); ++i)
        QuestionProblems(i, bank.Question(i), findings);
    if (const QString problem = LongWord(QStringLiteral("the introduction"), bank.Intro());
        !problem.isEmpty())
        findings.Warnings << problem;
    findings.Warnings << PaneWarnings(bank);
    return findings;
}

// Walks the intro first, then each question's text and explanation in turn, and prefixes every
// part UnshownOnThePane reports with where it was found.
QStringList PaneWarnings(const qav::QuestionBank& bank)
{
    QStringList warnings;
    for (const QString& part : UnshownOnThePane(bank.Intro()))
        warnings << QStringLiteral("the introduction holds %1").arg(part);
    for (int i = 1; i <= bank.Count(); ++i) {
        const qav::QuestionRecord& r = bank.Question(i);
        for (const auto& [name, text] : {std::pair{"question", &r.Question}, std::pair{"explanation", &r.Explanation}})
            for (const QString& part : UnshownOnThePane(*text))
                warnings << QStringLiteral("question %1: the %2 holds %3").arg(i).arg(QLatin1String(name), part);
    }
    return warnings;
}

}  // namespace qavbank
