// How ready the candidate is, at the size the progress window meets: every
// domain with five full scores' answers (5000) and a full exam of 100 or 1000
// questions, once for now and at every kept score's moment for the chart.
// The window computes it when it opens, so it must cost far less than loading
// the banks.
#include "results/Readiness.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace qav;
using std::chrono::minutes;

const ReadinessTime kStart{std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}};
constexpr int kScores = 5;
constexpr int kAnswersPerScore = 1000;

// domains domains, each answered in five runs of 1000 questions a day apart,
// at rates from 55 % to 90 %.
ReadinessInput Candidate(int domains, int questions)
{
    std::mt19937_64 random(20261213);
    ReadinessInput input;
    input.ExamQuestions = questions;
    input.Seed = 99;
    input.Now = kStart + std::chrono::days(kScores + 1);
    for (int d = 0; d < domains; ++d) {
        std::bernoulli_distribution right(0.55 + 0.35 * d / std::max(domains - 1, 1));
        ReadinessDomain domain{1.0 + d % 3, {}};
        domain.Answers.reserve(kScores * kAnswersPerScore);
        for (int s = 0; s < kScores; ++s)
            for (int a = 0; a < kAnswersPerScore; ++a)
                domain.Answers.push_back({kStart + std::chrono::days(s) + minutes(d), right(random)});
        input.Domains.push_back(std::move(domain));
    }
    return input;
}

void BM_Readiness(benchmark::State& state)
{
    const ReadinessInput input = Candidate(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(EstimateReadiness(input));
}
BENCHMARK(BM_Readiness)
    ->ArgNames({"domains", "questions"})
    ->Args({11, 100})
    ->Args({31, 100})
    ->Args({31, 1000})
    ->Unit(benchmark::kMillisecond);

// The chart: the estimate at each score's moment of every domain.
void BM_ReadinessOverTime(benchmark::State& state)
{
    const int domains = int(state.range(0));
    const ReadinessInput input = Candidate(domains, int(state.range(1)));
    std::vector<ReadinessTime> moments;
    for (int s = 0; s < kScores; ++s)
        for (int d = 0; d < domains; ++d)
            moments.push_back(kStart + std::chrono::days(s) + minutes(d));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadinessOverTime(input, moments));
    state.counters["moments"] = double(moments.size());
}
BENCHMARK(BM_ReadinessOverTime)
    ->ArgNames({"domains", "questions"})
    ->Args({11, 100})
    ->Args({31, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
