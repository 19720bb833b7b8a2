#pragma once
// Reviewing a finished run position by position, the right answers as well as
// the wrong ones: which positions a filter lists, the page of a position, and
// a cursor over the list that keeps its place when the filter changes.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"

#include <QString>
#include <vector>

namespace qav {

enum class ReviewFilter { AllQuestions, WrongOnly };

// The positions 1 to the bank's count the filter lists, in run order. Wrong is
// IsWrongPosition: unanswered positions and positions without a question too.
std::vector<int> ReviewPositions(const ExamRun& run, const QuestionBank& bank, ReviewFilter filter);

// The answer given at a position as the pages show it: the letter
// upper-cased, "NONE" when there is none; for a question with several right
// choices every letter with whether it is right ("A (right), D (wrong)").
QString GivenAnswerText(const ExamRun& run, const QuestionBank& bank, int position);

// What a position is called in the review and the report: "Correct" or "Wrong".
QString VerdictText(bool wrong);

// "<correct> of <count> correct".
QString CorrectCountText(int correct, int count);

// Whether the run passed, as the results say it: "Passed" or "Not passed".
QString PassVerdictText(bool passed);
// The mark it was judged by: "Pass mark <percent> %".
QString PassMarkText(int percent);

// "Time used: H:M:S", the time the run used written as the countdown writes
// the time left; empty text when that cannot be known (a reopened score).
QString TimeUsedText(const ExamRun& run);

// What the candidate marked at a position, as the review and the report name
// it: "Flagged for review" and "Answer viewed" (looked at with View Answer),
// joined by ", " when both hold; empty when neither does.
QString MarksText(const ExamRun& run, int position);

// The review page of a position: the verdict and the marks, then the explanation page's
// composition with the answer given ("NONE" when unanswered). A position
// without a question shows the "NONE" page of the explanations.
QString ReviewPage(const ExamRun& run, const QuestionBank& bank, int position);

// "Question <index> of <count>" (index counted from 1 in the filtered list);
// for an empty list, the text that says there is nothing to show.
QString ReviewLine(int index, int count, ReviewFilter filter);

// The page shown when the filter lists no position.
QString EmptyReviewPage(ReviewFilter filter);

// Where a cursor stands in a new list of positions so that it keeps its
// place: at position when listed, else at the first listed position after
// it, else at the last listed one; -1 for an empty list.
int IndexKeepingPlace(const std::vector<int>& positions, int position);

// A cursor over the positions the filter lists, starting at the first.
class RunReview {
public:
    RunReview(const ExamRun& run, const QuestionBank& bank, ReviewFilter filter = ReviewFilter::AllQuestions);

    ReviewFilter Filter() const { return filter_; }
    // Lists the positions of filter, keeping the current position where it
    // is still listed (IndexKeepingPlace).
    void SetFilter(ReviewFilter filter);

    const std::vector<int>& Positions() const { return positions_; }
    // Index in Positions(), from 0; -1 when the list is empty.
    int Index() const { return index_; }
    // The position shown, 0 when the list is empty.
    int Position() const;
    bool HasPrevious() const { return index_ > 0; }
    bool HasNext() const { return index_ >= 0 && index_ + 1 < int(positions_.size()); }
    // Move one step; at either end they leave the cursor where it is.
    void Next();
    void Previous();

    // The line above the page and the page of the position shown.
    QString Line() const;
    QString Page() const;

private:
    const ExamRun& run_;
    const QuestionBank& bank_;
    ReviewFilter filter_;
    std::vector<int> positions_;
    int index_ = -1;
};

}  // namespace qav
