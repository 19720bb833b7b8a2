/*
 * Joins the run's title and position, the record's answer key and its explanation into one HTML
 * page, its parts split by "<br><br>".
 */
#include "exam/AnswerPage.h"

#include "exam/QuestionAnswers.h"

#include <QCoreApplication>

namespace qav {

QString ViewAnswerPage(const QString& examTitle, int position, int questionCount, const QuestionRecord& record)
{
    // QuestionAnswers decides between "Answers: " and "Answer: " and writes the key. Position 3 of
    // 20 reads "<title>, Question 3 of 20".
    const QuestionAnswers question = QuestionAnswers::Of(record);
    return QCoreApplication::translate("qav::AnswerPage", "%1, Question %2 of %3")
               .arg(examTitle, QString::number(position), QString::number(questionCount))
           + QStringLiteral("<br><br>")
           + (question.TakesSeveral() ? QCoreApplication::translate("qav::AnswerPage", "Answers: ")
                                      : QCoreApplication::translate("qav::AnswerPage", "Answer: "))
           + question.KeyText() + QStringLiteral("<br><br>")
           + QCoreApplication::translate("qav::AnswerPage", "Explanation: ") + record.Explanation;
}

}  // namespace qav
