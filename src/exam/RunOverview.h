#pragma once
// The overview of a run under way: one row for every position reached, with
// what the candidate did there, so that a position can be chosen to go back to.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"

#include <QString>
#include <vector>

namespace qav {

struct OverviewRow {
    int Position = 0;
    bool Answered = false;
    bool Flagged = false;
    bool AnswerViewed = false;
    // For a question with several right choices answered in part: how many
    // are chosen, and how many are to be (Answered stays false until all are).
    int Chosen = 0;
    int ToChoose = 0;

    friend bool operator==(const OverviewRow&, const OverviewRow&) = default;
};

// Positions 1 to ReachedPositions(), in order. Positions not reached yet are
// not listed: they cannot be gone to. A position counts as answered when as
// many choices are chosen as its question of bank takes.
std::vector<OverviewRow> OverviewRows(const ExamRun& run, const QuestionBank& bank);

// The row as a screen reader reads it: "Question 3: answered, flagged for
// review, answer viewed" ("not answered" when nothing is chosen there, "2 of
// 3 chosen" for a question of several right choices answered in part).
QString OverviewRowText(const OverviewRow& row);

}  // namespace qav
