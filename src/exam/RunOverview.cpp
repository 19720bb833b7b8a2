#include "exam/RunOverview.h"

namespace qav {

std::vector<OverviewRow> OverviewRows(const ExamRun& run)
{
    std::vector<OverviewRow> rows;
    for (int p = 1; p <= run.ReachedPositions(); ++p)
        rows.push_back({p, run.AnswerAt(p) != Choice::None, run.IsFlagged(p), run.AnswerViewed(p)});
    return rows;
}

QString OverviewRowText(const OverviewRow& row)
{
    QString text = QStringLiteral("Question ") + QString::number(row.Position)
                   + (row.Answered ? QStringLiteral(": answered") : QStringLiteral(": not answered"));
    if (row.Flagged)
        text += QStringLiteral(", flagged for review");
    if (row.AnswerViewed)
        text += QStringLiteral(", answer viewed");
    return text;
}

}  // namespace qav
