#include "exam/CustomExam.h"

#include <algorithm>
#include <numeric>

namespace qav {

std::vector<int> CustomDomain::Eligible(CustomPick pick) const
{
    std::vector<int> eligible;
    switch (pick) {
    case CustomPick::All:
        eligible.resize(size_t(std::max(Questions, 0)));
        std::iota(eligible.begin(), eligible.end(), 1);
        break;
    case CustomPick::Missed:
        eligible = Missed;
        break;
    case CustomPick::NeverAnswered:
        eligible = NeverAnswered;
        break;
    }
    std::sort(eligible.begin(), eligible.end());
    return eligible;
}

std::vector<int> ShareOut(const std::vector<CustomPool>& pools, int count)
{
    const size_t n = pools.size();
    std::vector<int> shares(n, 0);
    std::vector<int> room(n);
    double weight = 0;
    int canGive = 0;
    int giving = 0;  // pools with any question to give
    for (size_t i = 0; i < n; ++i) {
        room[i] = int(pools[i].Eligible.size());
        canGive += room[i];
        if (room[i] > 0) {
            weight += std::max(pools[i].Size, 1);
            ++giving;
        }
    }
    count = std::min(count, canGive);
    if (count <= 0)
        return shares;
    if (count < giving) {
        // Too few questions for one from each: one from each of the first.
        for (size_t i = 0; i < n && count > 0; ++i)
            if (room[i] > 0) {
                shares[i] = 1;
                --count;
            }
        return shares;
    }
    // Each pool's exact share of the count, at least one, at most its room.
    std::vector<double> exact(n, 0);
    int given = 0;
    for (size_t i = 0; i < n; ++i) {
        if (room[i] == 0)
            continue;
        exact[i] = count * std::max(pools[i].Size, 1) / weight;
        shares[i] = std::clamp(int(exact[i]), 1, room[i]);
        given += shares[i];
    }
    // The minimum of one may have given too many: taken back from the pools
    // furthest above their exact shares.
    while (given > count) {
        size_t most = n;
        for (size_t i = 0; i < n; ++i)
            if (shares[i] > 1 && (most == n || shares[i] - exact[i] > shares[most] - exact[most]))
                most = i;
        --shares[most];
        --given;
    }
    // The rest to the pools furthest below their exact shares that have room.
    while (given < count) {
        size_t most = n;
        for (size_t i = 0; i < n; ++i)
            if (shares[i] < room[i] && (most == n || exact[i] - shares[i] > exact[most] - shares[most]))
                most = i;
        ++shares[most];
        ++given;
    }
    return shares;
}

std::vector<CustomQuestion> DrawCustomExam(const std::vector<CustomPool>& pools, int count, const UniformDraw& draw)
{
    const std::vector<int> shares = ShareOut(pools, count);
    std::vector<CustomQuestion> questions;
    for (size_t i = 0; i < pools.size(); ++i) {
        // A partial Fisher-Yates shuffle of the eligible numbers.
        std::vector<int> eligible = pools[i].Eligible;
        for (int k = 0; k < shares[i]; ++k) {
            const int n = int(eligible.size()) - k;
            const int pick = k + std::min(int(draw() * n), n - 1);
            std::swap(eligible[size_t(k)], eligible[size_t(pick)]);
        }
        std::vector<int> drawn(eligible.begin(), eligible.begin() + shares[i]);
        std::sort(drawn.begin(), drawn.end());
        for (const int number : drawn)
            questions.push_back({pools[i].BankFile, number});
    }
    return questions;
}

}  // namespace qav
