#pragma once
// The order the questions are asked in.
#include <QtGlobal>

#include <functional>
#include <vector>

namespace qav {

// A uniform draw from [0, 1).
using UniformDraw = std::function<double()>;

// A 64-bit Mersenne Twister seeded once; draws are strictly below 1.
UniformDraw SeededUniform(quint64 seed);

// A candidate question number in 1..n: the integer part of n * r + 1.
int DrawCandidate(int n, const UniformDraw& draw);

// A permutation of the question numbers 1..n, one per position: each
// position draws candidates until one is not yet placed.
std::vector<int> ShuffledOrder(int n, const UniformDraw& draw);

// A question number of 1..n that none of the first `placed` entries of order holds.
int DrawUnplaced(const std::vector<int>& order, int placed, int n, const UniformDraw& draw);

}  // namespace qav
