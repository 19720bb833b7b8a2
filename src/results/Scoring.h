#pragma once
// Scoring a finished run and the pages that explain its wrong answers.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"
#include "results/ResultFields.h"

#include <QString>

namespace qav {

// A position is wrong when its question's rule (QuestionAnswers::IsRight)
// does not take the answer given there, or when no question was placed there.
bool IsWrongPosition(const ExamRun& run, const QuestionBank& bank, int position);

// The score of the run over positions 1 to the bank's count, and the first wrong
// position (0 when none). The percentage is rounded to the nearest whole
// number, halves to the even one (1 of 8 is 12, 3 of 8 is 38); it is computed
// exactly in integers.
struct Score {
    ResultFields Fields;
    int FirstWrong = 0;
};
Score ScoreRun(const ExamRun& run, const QuestionBank& bank);

// Percent for correct of count, rounded halves to even; 0 when correct is 0.
int RoundedPercent(int correct, int count);

// Whether correct of count right answers reach the pass mark (percent of the
// questions): at least RightAnswersToPass of them, the rule the readiness
// estimate passes a full exam by. So the count decides, not the rounded
// percent: 16 of 23 (69.6 %, shown as 70%) does not reach 70 %. No questions
// pass nothing.
bool PassesMark(int correct, int count, int passMarkPercent);

// The composition every explanation page shares: the question, "Your answer: "
// followed by givenAnswer as it is, the correct answer (upper-cased) and the
// explanation ("Your answers: " and "The correct answers are: " for a question
// of several right choices). The record's texts are HTML already and pass
// unchanged.
QString ExplanationPageFor(const QuestionRecord& record, const QString& givenAnswer);

// The explanation page of a wrong position: the question, the answer given,
// the correct answer and the explanation.
QString ExplanationPage(const ExamRun& run, const QuestionBank& bank, int position);

// The page of a wrong position that has no question: "Your answer: NONE" and
// nothing else, since there is no question to tell of.
QString NoQuestionPage();

// "<title> | Question <page> of <wrongCount>".
QString ExplanationLine(const QString& examTitle, int page, int wrongCount);

// Stepping through the explanation pages, one per wrong position. Page is
// 1..WrongCount, Position the wrong position shown.
struct ExplanationCursor {
    int Page = 1;
    int Position = 0;
    int WrongCount = 0;
    bool NextVisible = false;
    bool BackVisible = false;
    // The page on screen is the "NONE" page of a position without a question.
    bool NoQuestion = false;
};

// The cursor on the first page after scoring (both buttons hidden after a
// perfect score).
ExplanationCursor FirstExplanation(const Score& score);
// Next / Previous explanation. They change the page only when a wrong position
// lies in that direction; the buttons follow the page number.
void NextExplanation(ExplanationCursor& cursor, const ExamRun& run, const QuestionBank& bank);
void PreviousExplanation(ExplanationCursor& cursor, const ExamRun& run, const QuestionBank& bank);

}  // namespace qav
