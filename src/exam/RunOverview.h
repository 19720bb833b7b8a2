#pragma once
// The overview of a run under way: one row for every position reached, with
// what the candidate did there, so that a position can be chosen to go back to.
#include "exam/ExamRun.h"

#include <QString>
#include <vector>

namespace qav {

struct OverviewRow {
    int Position = 0;
    bool Answered = false;
    bool Flagged = false;
    bool AnswerViewed = false;

    friend bool operator==(const OverviewRow&, const OverviewRow&) = default;
};

// Positions 1 to ReachedPositions(), in order. Positions not reached yet are
// not listed: they cannot be gone to.
std::vector<OverviewRow> OverviewRows(const ExamRun& run);

// The row as a screen reader reads it: "Question 3: answered, flagged for
// review, answer viewed" ("not answered" when nothing is chosen there).
QString OverviewRowText(const OverviewRow& row);

}  // namespace qav
