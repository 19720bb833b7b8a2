/*
 * Turns seeded uniform draws into question numbers: a full shuffle, or one number the order does
 * not yet hold. Both work by rejection, drawing again whenever a candidate has already been used.
 */
#include "exam/ExamOrder.h"

#include <algorithm>
#include <memory>
#include <random>

namespace qav {

UniformDraw SeededUniform(quint64 seed)
{
    // The engine is held by a shared_ptr, so every copy of the returned function advances one
    // sequence.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] {
        // The top 53 bits as a fraction: exactly representable and below 1,
        // which a library real distribution does not promise on every platform.
        return static_cast<double>((*engine)() >> 11) * 0x1.0p-53;
    };
}

int DrawCandidate(int n, const UniformDraw& draw)
{
    // With n = 10 and r = 0.37 this gives 4.7, truncated to 4. The clamp maps n ≤ 0 to 1 and keeps
    // the result within 1..n.
    const int c = static_cast<int>(n * draw() + 1);
    return std::clamp(c, 1, std::max(n, 1));
}

std::vector<int> ShuffledOrder(int n, const UniformDraw& draw)
{
    std::vector<int> order;
    order.reserve(size_t(std::max(n, 0)));
    // There is one slot more than n, so a number 1..n indexes its own slot and slot 0 stays
    // unused.
    std::vector<bool> placed(size_t(std::max(n, 0)) + 1, false);
    for (int i = 1; i <= n; ++i) {
        int c = DrawCandidate(n, draw);
        while (placed[size_t(c)])
            c = DrawCandidate(n, draw);
        placed[size_t(c)] = true;
        order.push_back(c);
    }
    return order;
}

int DrawUnplaced(const std::vector<int>& order, int placed, int n, const UniformDraw& draw)
{
    const auto first = order.begin();
    // placed is clamped to the order's length, so the search range never runs past its end.
    const auto last = first + std::clamp<std::ptrdiff_t>(placed, 0, std::ptrdiff_t(order.size()));
    int c = DrawCandidate(n, draw);
    // At least one number of 1..n must be missing from that range, or this loop never ends.
    while (std::find(first, last, c) != last)
        c = DrawCandidate(n, draw);
    return c;
}

}  // namespace qav
