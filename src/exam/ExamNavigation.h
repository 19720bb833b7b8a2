#pragma once
// Moving through a run: starting it, the answer given at a position, Next and
// Previous. The functions change the run and tell the window what to show; the
// window holds no rule of its own.
#include "exam/ExamOrder.h"
#include "exam/ExamRun.h"
#include "questionbank/QuestionTable.h"

#include <QString>

namespace qav {

// Choice buttons are numbered 1..4 for the letters "a".."d"; 0 is no choice.
QString LetterOfChoice(int choice);
int ChoiceOfLetter(const QString& letter);
// The choice an answer key stands for ('A'/'a' .. 'D'/'d'), 0 for any other key.
int ChoiceOfKey(int key);

// A run starts at position 1 with a fresh order and no answers: a letter keyed
// before the start belongs to no question.
void BeginRun(ExamRun& run, int questionCount, const UniformDraw& draw);

// Records choice (1..4) as the answer at the position on screen.
void RecordChoice(ExamRun& run, int choice);

// Next Question with a choice made: moves one position on (unless the run has
// already passed its last question) and places a question there if it has
// none. Returns the choice stored for the new position, 0 when none is.
int AdvanceRun(ExamRun& run, int questionCount, const UniformDraw& draw);

// Previous Question: one position back. Returns the choice stored there, 0
// when none is (the window then leaves its buttons as they are).
int StepBack(ExamRun& run);

// Whether the last answer has been confirmed: the position has passed the last question.
bool RunPastLastQuestion(const ExamRun& run, int questionCount);

// The Next button reads "Finish" at the last question, "Next Question" elsewhere.
QString NextButtonCaption(const ExamRun& run, int questionCount);

// The question text shown at a position of the run.
const QString& QuestionAtPosition(const ExamRun& run, const QuestionBank& bank, int position);

}  // namespace qav
