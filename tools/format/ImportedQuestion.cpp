/*
 * Composes what an import read into a bank. ImportedLines turns a text into bank lines and, for
 * HTML and Moodle text, carries its images; it keeps only the first image problem and the first
 * non-image file in the question. AddMultipleChoice then asks UnsupportedKind, which also gathers
 * the indexes of the right choices, and builds the bank question only when no kind comes back.
 * FinishImport ends a read and composes the title and intro only when at least one question was
 * added.
 */
#include "ImportedQuestion.h"

#include "SourceText.h"

#include "questionbank/AnswerLine.h"

#include <algorithm>

namespace qavbank {
namespace {

// The kind of a multiple-choice question a bank cannot hold, or nothing; the
// indexes of its right choices in right.
std::optional<QString> UnsupportedKind(const ImportedMultipleChoice& q, const QString& noun,
                                       std::vector<qsizetype>& right)
{
    // Single with weights 100, 0, -50 gives right {0} and full 1. Not Single with 50, 50, 0 gives
    // right {0, 1}. Single with 100, 50 leaves two earning choices and is rejected below as
    // partial marks.
    const qsizetype count = qsizetype(q.Choices.size());
    right.clear();
    std::vector<qsizetype> earning;
    int full = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double weight = q.Choices[size_t(i)].Weight;
        if (weight > 0)
            earning.push_back(i);
        if (weight == 100) {
            ++full;
            if (q.Single)
                right.assign(1, i);
        }
    }
    // With several answers allowed, every answer that earns anything is a
    // right one, whatever part it earns.
    if (!q.Single)
        right = earning;
    // The exam shows the choices a to f.
    if (count > qav::kMostChoices)
        return QStringLiteral("%1 with %2 choices (at most six)").arg(noun).arg(count);
    if (count < 2)
        return QStringLiteral("%1 with %2 choice%3 (two are needed)").arg(noun).arg(count).arg(count == 1 ? "" : "s");
    if (earning.empty())
        return QStringLiteral("%1 with no right answer").arg(noun);
    // One answer only: one answer earns all; another earning a part would be
    // scored wrong.
    if (q.Single && (full != 1 || earning.size() > 1))
        return QStringLiteral("%1 with partial marks").arg(noun);
    // The image and file checks come last, so a question with both a bad choice count and a bad
    // image is named by its count.
    if (q.ImageProblem)
        return QStringLiteral("%1 with an image the bank cannot carry: %2").arg(noun, *q.ImageProblem);
    if (q.OtherFile)
        return QStringLiteral("%1 with a file the bank cannot carry: \"%2\" is not an image (a bank carries images "
                              "only)")
            .arg(noun, *q.OtherFile);
    return std::nullopt;
}

}  // namespace

// With where "quiz.xml: question 3", the message "quiz.xml: question 3: choice b has no text"
// keeps only "choice b has no text"; true marks the question malformed.
UnsupportedQuestion MalformedQuestion(const QString& where, const SourceError& e)
{
    QString fault = QString::fromStdString(e.what());
    if (const QString prefix = where + QStringLiteral(": "); fault.startsWith(prefix))
        fault.remove(0, prefix.size());
    return {where, fault, true};
}

QStringList ImportedLines(QString text, TextFormat format, const ExportedFiles& files,
                          ImportedMultipleChoice& question, bool isChoice)
{
    if (format == TextFormat::Html || format == TextFormat::Moodle) {
        // The file check runs when embedding succeeded or an image problem was already kept; only
        // the first problem of each kind is kept.
        if (std::optional<QString> why = EmbedImages(text, files); why && !question.ImageProblem)
            question.ImageProblem = std::move(why);
        else if (std::optional<QString> file = FileNotCarried(text); file && !question.OtherFile)
            question.OtherFile = std::move(file);
    }
    return isChoice ? ChoiceLines(text, format) : BankLines(text, format);
}

std::optional<QString> AddMultipleChoice(qav::BankContent& bank, ImportedMultipleChoice&& q, const QString& noun,
                                         const QString& where)
{
    std::vector<qsizetype> right;
    if (std::optional<QString> kind = UnsupportedKind(q, noun, right))
        return kind;
    // Empty texts are faults only for a question of a kind the bank holds, because UnsupportedKind
    // was asked first.
    if (q.Text.isEmpty())
        FailAt(where, QStringLiteral("the question has no text"));
    qav::BankQuestion question;
    question.Text = std::move(q.Text);
    // UnsupportedKind has already bounded the count by qav::kMostChoices; choice i is named by its
    // letter, so index 2 is "c".
    for (size_t i = 0; i < q.Choices.size(); ++i) {
        if (q.Choices[i].Text.isEmpty())
            FailAt(where, QStringLiteral("choice %1 has no text").arg(QChar(u'a' + int(i))));
        question.Choices[i] = std::move(q.Choices[i].Text);
    }
    // Right choices {0, 2} give the answer "ac".
    for (const qsizetype i : right)
        question.Answer += QChar(u'a' + int(i));
    // A true/false question keeps its own kind whatever its key; otherwise more than one right
    // choice makes the question SeveralRight.
    question.Kind = q.TrueFalse       ? qav::QuestionKind::TrueFalse
                    : right.size() > 1 ? qav::QuestionKind::SeveralRight
                                       : qav::QuestionKind::OneRight;
    // The formats do not say how many to choose: the page tells it, as
    // certification exams do, unless the platform tells to select any.
    if (question.Kind == qav::QuestionKind::SeveralRight)
        question.Hint = q.SelectAll ? qav::ChooseHint::All : qav::ChooseHint::Count;
    // For true/false, right holds one index, 0 or 1, so 1 - right[0] below is the other choice.
    if (!q.GeneralFeedback.isEmpty())
        question.Explanation = std::move(q.GeneralFeedback);
    else if (right.size() == 1)
        question.Explanation = std::move(q.Choices[size_t(right[0])].Feedback);
    // The feedback to a wrong answer of true or false explains the right one.
    if (q.TrueFalse && question.Explanation.isEmpty())
        question.Explanation = std::move(q.Choices[size_t(1 - right[0])].Feedback);
    // The bank gets the question only after every check of its texts.
    bank.Questions.push_back(std::move(question));
    return std::nullopt;
}

void ComposeImportedHeader(qav::BankContent& bank, const QString& fileName, const QString& title,
                           const QString& fileKind)
{
    if (title.trimmed().isEmpty())
        Fail(fileName, 0, QStringLiteral("%1 file has no title: give one with --title").arg(fileKind));
    bank.Title = title;
    // The title is escaped in the intro: "A & B" becomes "A &amp; B".
    bank.Intro[0] = QStringLiteral("<b>%1</b>").arg(EscapeHtml(title));
    bank.Intro[1] = QStringLiteral("This bank holds %1 question%2.")
                        .arg(bank.Questions.size())
                        .arg(bank.Questions.size() == 1 ? "" : "s");
    // The classic wording is used only when every question has the classic answer line; all_of is
    // true for a bank with no question.
    const bool classic = std::all_of(bank.Questions.begin(), bank.Questions.end(), [](const qav::BankQuestion& q) {
        return qav::HasClassicAnswerLine(q.Kind, qav::ChoiceCount(q));
    });
    bank.Intro[2] = classic ? QStringLiteral("Choose the one best answer, a to d, for each question.")
                            : QStringLiteral("Choose the one best answer for each question, or every right answer "
                                             "where a question asks for several.");
}

void FinishImport(ImportedBank& result, const QString& fileName, const QString& title, const QString& fileKind)
{
    // With no question added but some unsupported, this returns without a header; with neither,
    // the source has no questions at all.
    if (result.Bank.Questions.empty()) {
        if (result.Unsupported.empty())
            Fail(fileName, 0, QStringLiteral("no questions"));
        return;
    }
    ComposeImportedHeader(result.Bank, fileName, title, fileKind);
}

}  // namespace qavbank
