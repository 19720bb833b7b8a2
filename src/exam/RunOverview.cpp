#include "exam/RunOverview.h"

#include <QCoreApplication>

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
    QString text = (row.Answered ? QCoreApplication::translate("qav::RunOverview", "Question %1: answered")
                                 : QCoreApplication::translate("qav::RunOverview", "Question %1: not answered"))
                       .arg(row.Position);
    if (row.Flagged)
        text += QCoreApplication::translate("qav::RunOverview", ", flagged for review");
    if (row.AnswerViewed)
        text += QCoreApplication::translate("qav::RunOverview", ", answer viewed");
    return text;
}

}  // namespace qav
