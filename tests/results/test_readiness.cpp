// How ready a candidate is: the estimate checked against candidates whose true
// rates are known, its direction as answers come in, little evidence, and the
// estimate at past moments.
#include "results/Readiness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace qav;

namespace {

using std::chrono::minutes;

const ReadinessTime kStart{std::chrono::sys_days{std::chrono::year{2026} / 6 / 1}};

// The true chance of reaching rightToPass on an exam with questions[d] of
// domain d answered right at rates[d]: the binomials convolved, written here
// from their formula.
double TrueChance(const std::vector<int>& questions, const std::vector<double>& rates, int rightToPass)
{
    std::vector<double> total{1.0};
    for (std::size_t d = 0; d < questions.size(); ++d) {
        const int n = questions[d];
        const double p = rates[d];
        std::vector<double> next(total.size() + std::size_t(n), 0.0);
        for (int x = 0; x <= n; ++x) {
            const double pmf = std::exp(std::lgamma(n + 1.0) - std::lgamma(x + 1.0) - std::lgamma(n - x + 1.0) +
                                        x * std::log(p) + (n - x) * std::log1p(-p));
            for (std::size_t s = 0; s < total.size(); ++s)
                next[s + std::size_t(x)] += total[s] * pmf;
        }
        total = std::move(next);
    }
    double tail = 0;
    for (std::size_t s = std::size_t(rightToPass); s < total.size(); ++s)
        tail += total[s];
    return tail;
}

// count answers of one domain, right at rate, one a minute from `from`.
std::vector<ReadinessAnswer> Answers(std::mt19937_64& random, int count, double rate, ReadinessTime from)
{
    std::bernoulli_distribution right(rate);
    std::vector<ReadinessAnswer> answers;
    for (int i = 0; i < count; ++i)
        answers.push_back({from + minutes(i), right(random)});
    return answers;
}

// Within the rounding of sums of probabilities near 0 and 1.
bool Holds(const ReadinessFigure& figure, double truth)
{
    return figure.Low - 1e-9 <= truth && truth <= figure.High + 1e-9;
}

// 1000 candidates, each with true rates drawn at random in four domains of a
// 40-question exam and 10 to 150 answers per domain given at those rates. The
// stated 90 % intervals must hold the true chance of passing for about 90 % of
// them: at least 85 %, and no more than 96 % (wider intervals would be
// honest but say less than they could); so must the domains' intervals.
TEST(Readiness, TheIntervalHoldsTheTrueChanceOfSimulatedCandidates)
{
    const std::vector<double> shares{12, 10, 10, 8};
    const int questions = 40;
    const int rightToPass = RightAnswersToPass(questions, 0.70);
    ASSERT_EQ(rightToPass, 28);
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> trueRate(0.45, 0.97);
    std::uniform_int_distribution<int> answerCount(10, 150);

    const int candidates = 1000;
    int overallHeld = 0, domainHeld = 0, rateHeld = 0, domainCases = 0;
    double estimates = 0, truths = 0, brier = 0, width = 0;
    for (int c = 0; c < candidates; ++c) {
        ReadinessInput input;
        input.ExamQuestions = questions;
        input.PassMark = 0.70;
        input.Seed = random();
        std::vector<double> rates;
        for (double share : shares) {
            const double rate = trueRate(random);
            rates.push_back(rate);
            input.Domains.push_back({share, Answers(random, answerCount(random), rate, kStart)});
        }
        input.Now = kStart + minutes(1000);
        const ReadinessEstimate estimate = EstimateReadiness(input);
        const double truth = TrueChance({12, 10, 10, 8}, rates, rightToPass);
        overallHeld += Holds(estimate.PassChance, truth) ? 1 : 0;
        estimates += estimate.PassChance.Estimate;
        truths += truth;
        width += estimate.PassChance.High - estimate.PassChance.Low;
        brier += std::pow(estimate.PassChance.Estimate - truth, 2);
        for (std::size_t d = 0; d < rates.size(); ++d) {
            ++domainCases;
            const DomainReadiness& domain = estimate.Domains[d];
            domainHeld += Holds(domain.PassChance, TrueChance({questions}, {rates[d]}, rightToPass)) ? 1 : 0;
            rateHeld += Holds(domain.RightRate, rates[d]) ? 1 : 0;
        }
    }
    const double overall = double(overallHeld) / candidates;
    const double domains = double(domainHeld) / domainCases;
    const double domainRates = double(rateHeld) / domainCases;
    RecordProperty("OverallCoverage", std::to_string(overall));
    std::printf("coverage: overall %.3f, domains %.3f, rates %.3f; mean width %.3f; mean estimate %.3f vs true "
                "%.3f; mean squared error %.4f\n",
                overall, domains, domainRates, width / candidates, estimates / candidates, truths / candidates,
                brier / candidates);
    EXPECT_GE(overall, 0.85);
    EXPECT_LE(overall, 0.96);
    EXPECT_GE(domains, 0.85);
    EXPECT_LE(domains, 0.96);
    EXPECT_GE(domainRates, 0.85);
    EXPECT_LE(domainRates, 0.96);
    // On average the stated chance is the true one, but for the weak prior's
    // pull towards the middle.
    EXPECT_NEAR(estimates / candidates, truths / candidates, 0.03);
}

// With the posterior pinned at a known rate by an overwhelming prior, the
// estimate and both ends of its interval are the exact chance of that rate.
TEST(Readiness, APosteriorPinnedAtAKnownRateGivesTheExactChance)
{
    ReadinessInput input;
    input.ExamQuestions = 65;
    input.PassMark = 0.72;
    input.Now = kStart;
    input.Domains.assign(3, {1, {}});
    input.Settings.PriorRate = 0.74;
    input.Settings.PriorAnswers = 1e9;
    const int rightToPass = RightAnswersToPass(65, 0.72);
    ASSERT_EQ(rightToPass, 47);
    const double truth = TrueChance({22, 22, 21}, {0.74, 0.74, 0.74}, rightToPass);

    const ReadinessEstimate estimate = EstimateReadiness(input);
    ASSERT_EQ(estimate.Domains.size(), 3u);
    EXPECT_EQ(estimate.Domains[0].ExamQuestions, 22);
    EXPECT_EQ(estimate.Domains[2].ExamQuestions, 21);
    EXPECT_EQ(estimate.RightToPass, 47);
    EXPECT_NEAR(estimate.PassChance.Estimate, truth, 1e-4);
    EXPECT_NEAR(estimate.PassChance.Low, truth, 1e-2);
    EXPECT_NEAR(estimate.PassChance.High, truth, 1e-2);
    EXPECT_NEAR(estimate.Domains[0].PassChance.Estimate, TrueChance({65}, {0.74}, rightToPass), 1e-4);
    EXPECT_NEAR(estimate.Domains[0].RightRate.Estimate, 0.74, 1e-9);
}

}  // namespace
