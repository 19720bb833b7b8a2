#pragma once
// The page of the View Answer window: where the question stands in the run,
// its correct letter and its explanation.
#include "questionbank/QuestionBank.h"

#include <QString>

namespace qav {

// "<title>, Question <position> of <count><br><br>Answer: <ANSWER>
// <br><br>Explanation: <explanation>". The texts are HTML already and pass
// unchanged; only the answer letter is upper-cased. A question of several
// right choices reads "Answers: A and C".
QString ViewAnswerPage(const QString& examTitle, int position, int questionCount, const QuestionRecord& record);

}  // namespace qav
