#include "ImportedQuestion.h"

#include "SourceText.h"

namespace qavbank {
namespace {

// The kind of a multiple-choice question a bank cannot hold, or nothing; the
// index of its right choice in right.
std::optional<QString> UnsupportedKind(const ImportedMultipleChoice& q, const QString& noun, qsizetype& right)
{
    const qsizetype count = qsizetype(q.Choices.size());
    right = -1;
    int earning = 0;
    int full = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double weight = q.Choices[size_t(i)].Weight;
        earning += weight > 0 ? 1 : 0;
        if (weight == 100) {
            ++full;
            right = i;
        }
    }
    // Moodle's "several answers" with exactly one answer earning anything, all
    // of it, is a question of one right answer.
    if (earning > 1 && (full != 1 || !q.Single))
        return QStringLiteral("%1 with several right answers").arg(noun);
    // The exam shows the buttons a to d: a bank question has two to four choices.
    if (count > 4)
        return QStringLiteral("%1 with %2 choices (at most four)").arg(noun).arg(count);
    if (count < 2)
        return QStringLiteral("%1 with %2 choice%3 (two are needed)").arg(noun).arg(count).arg(count == 1 ? "" : "s");
    if (earning == 0)
        return QStringLiteral("%1 with no right answer").arg(noun);
    // One answer earns all; another earning a part would be scored wrong.
    if (full != 1 || earning > 1)
        return QStringLiteral("%1 with partial marks").arg(noun);
    if (q.ImageProblem)
        return QStringLiteral("%1 with an image the bank cannot carry: %2").arg(noun, *q.ImageProblem);
    if (q.OtherFile)
        return QStringLiteral("%1 with a file the bank cannot carry: \"%2\" is not an image (a bank carries images "
                              "only)")
            .arg(noun, *q.OtherFile);
    return std::nullopt;
}

}  // namespace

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
    qsizetype right = -1;
    if (std::optional<QString> kind = UnsupportedKind(q, noun, right))
        return kind;
    if (q.Text.isEmpty())
        FailAt(where, QStringLiteral("the question has no text"));
    qav::BankQuestion question;
    question.Text = std::move(q.Text);
    for (size_t i = 0; i < q.Choices.size(); ++i) {
        if (q.Choices[i].Text.isEmpty())
            FailAt(where, QStringLiteral("choice %1 has no text").arg(QChar(u'a' + int(i))));
        question.Choices[i] = std::move(q.Choices[i].Text);
    }
    question.Answer = QChar(u'a' + int(right));
    question.Explanation = !q.GeneralFeedback.isEmpty() ? std::move(q.GeneralFeedback)
                                                        : std::move(q.Choices[size_t(right)].Feedback);
    bank.Questions.push_back(std::move(question));
    return std::nullopt;
}

void ComposeImportedHeader(qav::BankContent& bank, const QString& fileName, const QString& title,
                           const QString& fileKind)
{
    if (title.trimmed().isEmpty())
        Fail(fileName, 0, QStringLiteral("%1 file has no title: give one with --title").arg(fileKind));
    bank.Title = title;
    bank.Intro[0] = QStringLiteral("<b>%1</b>").arg(EscapeHtml(title));
    bank.Intro[1] = QStringLiteral("This bank holds %1 question%2.")
                        .arg(bank.Questions.size())
                        .arg(bank.Questions.size() == 1 ? "" : "s");
    bank.Intro[2] = QStringLiteral("Choose the one best answer, a to d, for each question.");
}

void FinishImport(ImportedBank& result, const QString& fileName, const QString& title, const QString& fileKind)
{
    if (result.Bank.Questions.empty()) {
        if (result.Unsupported.empty())
            Fail(fileName, 0, QStringLiteral("no questions"));
        return;
    }
    ComposeImportedHeader(result.Bank, fileName, title, fileKind);
}

}  // namespace qavbank
