/*
 * Builds the overview's rows from the run and the bank, and turns each row into the line a screen
 * reader reads. A row starts as answered when anything is chosen. Only a question taking several
 * choices whose answer is not complete is set back to not answered and given its counts. Those
 * counts then replace the answered wording in the text.
 */
#include "exam/RunOverview.h"

#include "exam/QuestionAnswers.h"

#include <QCoreApplication>

namespace qav {

std::vector<OverviewRow> OverviewRows(const ExamRun& run, const QuestionBank& bank)
{
    std::vector<OverviewRow> rows;
    for (int p = 1; p <= run.ReachedPositions(); ++p) {
        const QuestionAnswers question = QuestionAnswers::Of(bank.Question(run.QuestionAt(p)));
        const Answer given = run.AnswerAt(p);
        OverviewRow row{p, !given.IsEmpty(), run.IsFlagged(p), run.AnswerViewed(p)};
        // For example, with 2 chosen where 3 are to be chosen, the row is Answered false, Chosen
        // 2, ToChoose 3, and it reads "Question 4: 2 of 3 chosen".
        if (question.TakesSeveral() && !given.IsEmpty() && !question.IsComplete(given)) {
            row.Answered = false;
            row.Chosen = given.Count();
            row.ToChoose = question.ChoicesToChoose();
        }
        rows.push_back(row);
    }
    return rows;
}

QString OverviewRowText(const OverviewRow& row)
{
    QString text = (row.Answered ? QCoreApplication::translate("qav::RunOverview", "Question %1: answered")
                                 : QCoreApplication::translate("qav::RunOverview", "Question %1: not answered"))
                       .arg(row.Position);
    if (row.Chosen > 0)
        text = QCoreApplication::translate("qav::RunOverview", "Question %1: %2 of %3 chosen")
                   .arg(row.Position)
                   .arg(row.Chosen)
                   .arg(row.ToChoose);
    if (row.Flagged)
        text += QCoreApplication::translate("qav::RunOverview", ", flagged for review");
    if (row.AnswerViewed)
        text += QCoreApplication::translate("qav::RunOverview", ", answer viewed");
    return text;
}

}  // namespace qav
