#include "exam/AnswerPage.h"

namespace qav {

QString ViewAnswerPage(const QString& examTitle, int position, int questionCount, const QuestionRecord& record)
{
    return examTitle + QStringLiteral(", Question ") + QString::number(position) + QStringLiteral(" of ")
           + QString::number(questionCount) + QStringLiteral("<br><br>Answer: ") + record.Answer.toUpper()
           + QStringLiteral("<br><br>Explanation: ") + record.Explanation;
}

}  // namespace qav
