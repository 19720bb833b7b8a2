/*
 * Builds the review of a finished run. ReviewPositions lists the positions a filter keeps, the
 * text helpers compose the line and page of a position, and RunReview keeps an index into that
 * list. The index is -1 exactly when the list is empty, and Position, Line and Page each test for
 * that before reading the list. SetFilter reads the current position before it rebuilds the list,
 * then places the index again with IndexKeepingPlace.
 */
#include "results/RunReview.h"

#include "exam/Countdown.h"
#include "exam/QuestionAnswers.h"
#include "results/Scoring.h"

#include <QCoreApplication>

#include <algorithm>

namespace qav {

std::vector<int> ReviewPositions(const ExamRun& run, const QuestionBank& bank, ReviewFilter filter)
{
    std::vector<int> positions;
    // p counts upward, so the list is always in ascending order, which the lower_bound in
    // IndexKeepingPlace relies on.
    for (int p = 1; p <= bank.Count(); ++p) {
        if (filter == ReviewFilter::AllQuestions || IsWrongPosition(run, bank, p))
            positions.push_back(p);
    }
    return positions;
}

QString GivenAnswerText(const ExamRun& run, const QuestionBank& bank, int position)
{
    const Answer answer = run.AnswerAt(position);
    // An empty answer reads "NONE" without looking up the position's question at all.
    return answer.IsEmpty() ? QStringLiteral("NONE")
                            : QuestionAnswers::Of(bank.Question(run.QuestionAt(position))).GivenText(answer);
}

QString VerdictText(bool wrong)
{
    return wrong ? QCoreApplication::translate("qav::RunReview", "Wrong") : QCoreApplication::translate("qav::RunReview", "Correct");
}

QString CorrectCountText(int correct, int count)
{
    return QCoreApplication::translate("qav::RunReview", "%1 of %2 correct").arg(correct).arg(count);
}

QString PassVerdictText(bool passed)
{
    return passed ? QCoreApplication::translate("qav::RunReview", "Passed")
                  : QCoreApplication::translate("qav::RunReview", "Not passed");
}

QString PassMarkText(int percent)
{
    return QCoreApplication::translate("qav::RunReview", "Pass mark %1 %").arg(percent);
}

QString TimeUsedText(const ExamRun& run)
{
    const std::optional<std::chrono::seconds> used = run.TimeUsed();
    if (!used)
        return QString();
    return QCoreApplication::translate("qav::RunReview", "Time used: %1").arg(TimeSpan(*used).Caption());
}

QString MarksText(const ExamRun& run, int position)
{
    QStringList marks;
    if (run.IsFlagged(position))
        marks << QCoreApplication::translate("qav::RunReview", "Flagged for review");
    if (run.AnswerViewed(position))
        marks << QCoreApplication::translate("qav::RunReview", "Answer viewed");
    return marks.join(QStringLiteral(", "));
}

QString ReviewPage(const ExamRun& run, const QuestionBank& bank, int position)
{
    const QString marks = MarksText(run, position);
    const QString verdict =
        QStringLiteral("<p><b>") + VerdictText(IsWrongPosition(run, bank, position)) + QStringLiteral("</b>")
        + (marks.isEmpty() ? QString() : QStringLiteral(" (") + marks + QLatin1Char(')')) + QStringLiteral("</p>");
    const int question = run.QuestionAt(position);
    // Question 0 marks a position without a question; its page comes from NoQuestionPage rather
    // than from a bank record.
    if (question == 0)
        return verdict + NoQuestionPage();
    return verdict + ExplanationPageFor(bank.Question(question), GivenAnswerText(run, bank, position));
}

QString ReviewLine(int index, int count, ReviewFilter filter)
{
    // An empty list ignores index, so a cursor at -1 still gets a readable line.
    if (count <= 0)
        return filter == ReviewFilter::WrongOnly ? QCoreApplication::translate("qav::RunReview", "No wrong answers")
                                                 : QCoreApplication::translate("qav::RunReview", "No questions");
    return QCoreApplication::translate("qav::RunReview", "Question %1 of %2").arg(index).arg(count);
}

QString EmptyReviewPage(ReviewFilter filter)
{
    return filter == ReviewFilter::WrongOnly ? QCoreApplication::translate("qav::RunReview", "Every question was answered correctly.")
                                             : QCoreApplication::translate("qav::RunReview", "This run has no questions.");
}

int IndexKeepingPlace(const std::vector<int>& positions, int position)
{
    if (positions.empty())
        return -1;
    // Example with positions {2, 5, 9}: position 5 gives index 1, position 6 gives index 2 (the
    // 9), position 12 runs past the end and also gives index 2 (the last), and position 0 (from an
    // empty cursor) gives index 0.
    const auto at = std::lower_bound(positions.begin(), positions.end(), position);
    if (at == positions.end())
        return int(positions.size()) - 1;
    return int(at - positions.begin());
}

// index_ is declared after positions_, so the list is already built when its emptiness chooses the
// starting index.
RunReview::RunReview(const ExamRun& run, const QuestionBank& bank, ReviewFilter filter)
    : run_(run), bank_(bank), filter_(filter), positions_(ReviewPositions(run, bank, filter)),
      index_(positions_.empty() ? -1 : 0)
{
}

void RunReview::SetFilter(ReviewFilter filter)
{
    // The position must be read before positions_ is replaced; read afterwards, the old index
    // would pick a place in the new list.
    const int position = Position();
    filter_ = filter;
    positions_ = ReviewPositions(run_, bank_, filter);
    index_ = IndexKeepingPlace(positions_, position);
}

int RunReview::Position() const
{
    return index_ < 0 ? 0 : positions_[size_t(index_)];
}

void RunReview::Next()
{
    if (HasNext())
        ++index_;
}

void RunReview::Previous()
{
    if (HasPrevious())
        --index_;
}

QString RunReview::Line() const
{
    // index_ + 1 turns the 0-based index into the 1-based count; at -1 it gives 0, which
    // ReviewLine ignores because the count is then 0.
    return ReviewLine(index_ + 1, int(positions_.size()), filter_);
}

QString RunReview::Page() const
{
    return index_ < 0 ? EmptyReviewPage(filter_) : ReviewPage(run_, bank_, Position());
}

}  // namespace qav
