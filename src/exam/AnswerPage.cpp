#include "exam/AnswerPage.h"

#include "exam/QuestionAnswers.h"

#include <QCoreApplication>

namespace qav {

QString ViewAnswerPage(const QString& examTitle, int position, int questionCount, const QuestionRecord& record)
{
    return QCoreApplication::translate("qav::AnswerPage", "%1, Question %2 of %3")
               .arg(examTitle, QString::number(position), QString::number(questionCount))
           + QStringLiteral("<br><br>") + QCoreApplication::translate("qav::AnswerPage", "Answer: ")
           + QuestionAnswers::Of(record).KeyText() + QStringLiteral("<br><br>")
           + QCoreApplication::translate("qav::AnswerPage", "Explanation: ") + record.Explanation;
}

}  // namespace qav
