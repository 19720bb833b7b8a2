#pragma once
// The order the questions are asked in, and the line naming the question on
// screen.
#include "exam/ExamRun.h"

#include <QString>
#include <functional>
#include <vector>

namespace qav {

// A uniform draw from [0, 1).
using UniformDraw = std::function<double()>;

// A 64-bit Mersenne Twister seeded once; draws are strictly below 1.
UniformDraw SeededUniform(quint64 seed);

// A candidate question number in 1..n: the integer part of n * r + 1.
int DrawCandidate(int n, const UniformDraw& draw);

// Fills order[1..n] with a permutation of 1..n and clears every other entry:
// each position draws candidates until one is not yet placed.
void ShuffleQuestionOrder(std::vector<qint16>& order, int n, const UniformDraw& draw);

// Whether the position just reached by Next Question still needs a question:
// it has none and lies within the bank. The finishing step to
// questionCount + 1 never draws: every question is already placed there, so
// a draw that rejects placed numbers could never end.
bool PositionNeedsDraw(const ExamRun& run, int questionCount);

// Places a question at CurrentPosition that none of positions
// 1..FurthestPosition holds. Only for a position PositionNeedsDraw accepts.
void DrawForCurrentPosition(ExamRun& run, int questionCount, const UniformDraw& draw);

// "<title> | Question <position> of <count>".
QString QuestionLine(const QString& examTitle, int position, int questionCount);

}  // namespace qav
