// How ready a candidate is: the estimate checked against candidates whose true
// rates are known, its direction as answers come in, little evidence, and the
// estimate at past moments.
#include "results/Readiness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
            const double pmf = std::exp(std::lgamma(n + 1.0) - std::lgamma(x + 1.0) - std::lgamma(n - x + 1.0)
                                        + x * std::log(p) + (n - x) * std::log1p(-p));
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
// 40-question exam and 10 to 400 answers per domain given at those rates, so
// most answers are weighted down by the recency. The stated 90 % intervals
// must hold the true chance of passing for about 90 % of them: at least 85 %,
// and at most 96 %; so must the domains' intervals. Weights counted as the
// answers they stand for would fall short of the first, weights counted at
// their plain sum would pass the second.
TEST(Readiness, TheIntervalHoldsTheTrueChanceOfSimulatedCandidates)
{
    const std::vector<double> shares{12, 10, 10, 8};
    const int questions = 40;
    const int rightToPass = RightAnswersToPass(questions, 0.70);
    ASSERT_EQ(rightToPass, 28);
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> trueRate(0.45, 0.97);
    std::uniform_int_distribution<int> answerCount(10, 400);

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
    std::printf(
        "coverage: overall %.3f, domains %.3f, rates %.3f; mean width %.3f; mean estimate %.3f vs true "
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
    input.Settings.PriorRight = 0.74e9;
    input.Settings.PriorWrong = 0.26e9;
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

// Right answers move the estimate up, wrong ones down, at every answer: the
// domain's rate and chance and the exam's chance; the interval follows.
TEST(Readiness, EachAnswerMovesTheEstimateTheRightWay)
{
    for (const bool right : {true, false}) {
        std::mt19937_64 random(7);
        ReadinessInput input;
        input.ExamQuestions = 60;
        for (int d = 0; d < 3; ++d)
            input.Domains.push_back({20, Answers(random, 40, 0.72, kStart)});
        std::vector<ReadinessTime> moments{kStart + minutes(100)};
        for (int i = 1; i <= 40; ++i) {
            input.Domains[0].Answers.push_back({kStart + minutes(100 + i), right});
            moments.push_back(kStart + minutes(100 + i));
        }
        const std::vector<ReadinessEstimate> history = ReadinessOverTime(input, moments);
        ASSERT_EQ(history.size(), moments.size());
        for (std::size_t i = 1; i < history.size(); ++i) {
            const ReadinessEstimate& before = history[i - 1];
            const ReadinessEstimate& after = history[i];
            const auto moved = [&](double from, double to) { return right ? to > from : to < from; };
            EXPECT_TRUE(moved(before.PassChance.Estimate, after.PassChance.Estimate)) << right << " " << i;
            EXPECT_TRUE(moved(before.Domains[0].RightRate.Estimate, after.Domains[0].RightRate.Estimate))
                << right << " " << i;
            EXPECT_TRUE(moved(before.Domains[0].PassChance.Estimate, after.Domains[0].PassChance.Estimate))
                << right << " " << i;
        }
        const ReadinessEstimate& first = history.front();
        const ReadinessEstimate& last = history.back();
        EXPECT_TRUE(right ? last.PassChance.Low > first.PassChance.Low : last.PassChance.High < first.PassChance.High);
        EXPECT_EQ(last.Domains[0].Answers, 80);
        EXPECT_EQ(last.Answers, 160);
    }
}

// The same answers in another order: the newer ones count more, so a
// candidate who has been getting better stands higher than one getting worse.
TEST(Readiness, RecentAnswersCountMoreThanOldOnes)
{
    const auto candidate = [](bool improving) {
        ReadinessInput input;
        input.ExamQuestions = 50;
        input.Now = kStart + minutes(1000);
        input.Domains.push_back({1, {}});
        for (int i = 0; i < 200; ++i)
            input.Domains[0].Answers.push_back({kStart + minutes(i), (i < 100) != improving});
        return EstimateReadiness(input);
    };
    const ReadinessEstimate improving = candidate(true);
    const ReadinessEstimate worsening = candidate(false);
    // The hundred older answers weigh (2^-2 - 2^-4) / (1 - 2^-4) = 1/5.
    EXPECT_NEAR(improving.Domains[0].RightRate.Estimate, 0.8, 0.01);
    EXPECT_NEAR(worsening.Domains[0].RightRate.Estimate, 0.2, 0.01);
    EXPECT_GT(improving.PassChance.Low, worsening.PassChance.High);
}

// The weights count for as many answers as their effective number, never for
// more: stationary answers are no surer for having been weighted.
TEST(Readiness, WeightedAnswersCountAsTheirEffectiveNumber)
{
    const struct {
        int answers;
        double halfLife;
        double effective;
    } cases[] = {
        {10, 50, 9.99},      // barely weighted
        {2000, 50, 144.27},  // (1 + r) / (1 - r) with r = 2^(-1/50)
        {2000, 0, 2000},     // no weighting
        {0, 50, 0},
    };
    for (const auto& c : cases) {
        ReadinessInput input;
        input.ExamQuestions = 10;
        input.Now = kStart + minutes(5000);
        input.Settings.HalfLifeAnswers = c.halfLife;
        std::mt19937_64 random(3);
        input.Domains.push_back({1, Answers(random, c.answers, 0.8, kStart)});
        const ReadinessEstimate estimate = EstimateReadiness(input);
        EXPECT_EQ(estimate.Domains[0].Answers, c.answers);
        EXPECT_NEAR(estimate.Domains[0].EffectiveAnswers, c.effective, 0.05) << c.answers << " " << c.halfLife;
        EXPECT_NEAR(estimate.EffectiveAnswers, c.effective, 0.05);
    }
}

// With too few answers in a domain the exam holds, the estimate says so; a
// domain off the exam flags only itself, and answers after the moment do not
// count.
TEST(Readiness, LittleEvidenceIsSaidRatherThanGuessed)
{
    const struct {
        const char* name;
        std::vector<double> shares;
        std::vector<int> answers;
        int examQuestions;
        std::vector<bool> littleDomains;
        bool littleOverall;
        int overallAnswers;
    } cases[] = {
        {"nine answers in one domain", {1, 1, 1}, {9, 20, 20}, 30, {true, false, false}, true, 49},
        {"ten in each", {1, 1, 1}, {10, 20, 20}, 30, {false, false, false}, false, 50},
        {"a domain off the exam without answers", {0, 1, 1}, {0, 20, 20}, 30, {true, false, false}, false, 40},
        {"no answers at all", {1, 1}, {0, 0}, 30, {true, true}, true, 0},
        {"no questions on the exam", {1, 1}, {20, 20}, 0, {false, false}, true, 0},
        {"no domain on the exam", {0, 0}, {20, 20}, 30, {false, false}, true, 0},
    };
    for (const auto& c : cases) {
        ReadinessInput input;
        input.ExamQuestions = c.examQuestions;
        input.Now = kStart + minutes(100);
        std::mt19937_64 random(11);
        for (std::size_t d = 0; d < c.shares.size(); ++d) {
            std::vector<ReadinessAnswer> answers = Answers(random, c.answers[d], 0.8, kStart);
            // Later answers, left out at Now.
            for (int i = 0; i < 5; ++i)
                answers.push_back({input.Now + minutes(1 + i), true});
            input.Domains.push_back({c.shares[d], answers});
        }
        const ReadinessEstimate estimate = EstimateReadiness(input);
        ASSERT_EQ(estimate.Domains.size(), c.shares.size()) << c.name;
        for (std::size_t d = 0; d < c.shares.size(); ++d) {
            EXPECT_EQ(estimate.Domains[d].LittleEvidence, c.littleDomains[d]) << c.name << " " << d;
            EXPECT_EQ(estimate.Domains[d].Answers, c.answers[d]) << c.name << " " << d;
        }
        EXPECT_EQ(estimate.LittleEvidence, c.littleOverall) << c.name;
        EXPECT_EQ(estimate.Answers, c.overallAnswers) << c.name;
        EXPECT_GE(estimate.PassChance.Estimate, 0.0) << c.name;
        EXPECT_LE(estimate.PassChance.Estimate, 1.0) << c.name;
    }
}

// The exam's questions shared out by the domains' shares, and the right
// answers a pass needs.
TEST(Readiness, TheExamIsSharedOutAndThePassMarkCounted)
{
    const struct {
        std::vector<double> shares;
        int questions;
        std::vector<int> perDomain;
    } shares[] = {
        {{12, 10, 10, 8}, 40, {12, 10, 10, 8}},
        {{1, 1, 1}, 10, {4, 3, 3}},
        {{0, 2, 1}, 4, {0, 3, 1}},
        {{-1, 1}, 5, {0, 5}},
        {{0.25, 0.75}, 90, {23, 67}},
    };
    for (const auto& c : shares) {
        ReadinessInput input;
        input.ExamQuestions = c.questions;
        for (double share : c.shares)
            input.Domains.push_back({share, {}});
        const ReadinessEstimate estimate = EstimateReadiness(input);
        for (std::size_t d = 0; d < c.shares.size(); ++d)
            EXPECT_EQ(estimate.Domains[d].ExamQuestions, c.perDomain[d]) << c.questions << " " << d;
    }
    const struct {
        int questions;
        double passMark;
        int right;
    } marks[] = {
        {10, 0.70, 7}, {25, 0.70, 18}, {3, 0.70, 3},  {100, 0.70, 70}, {65, 0.72, 47},
        {0, 0.70, 0},  {50, 0.0, 0},   {50, 1.0, 50}, {40, 0.725, 29},
    };
    for (const auto& c : marks)
        EXPECT_EQ(RightAnswersToPass(c.questions, c.passMark), c.right) << c.questions << " " << c.passMark;
}

// The estimate at past moments is the estimate made then: the same figures
// from the chart's history and from one estimate at that moment, whatever
// order the answers come in; a seed gives the same figures again, and another
// seed moves only the interval's ends, a little.
TEST(Readiness, PastMomentsGiveTheEstimateAsItStoodThen)
{
    std::mt19937_64 random(5);
    ReadinessInput input;
    input.ExamQuestions = 80;
    input.Seed = 42;
    for (int d = 0; d < 4; ++d)
        input.Domains.push_back({1.0 + d, Answers(random, 120, 0.6 + 0.08 * d, kStart)});
    const std::vector<ReadinessTime> moments{kStart - minutes(1), kStart + minutes(30), kStart + minutes(60),
                                             kStart + minutes(500)};
    const std::vector<ReadinessEstimate> history = ReadinessOverTime(input, moments);

    ReadinessInput shuffled = input;
    for (ReadinessDomain& domain : shuffled.Domains)
        std::shuffle(domain.Answers.begin(), domain.Answers.end(), random);
    const auto same = [](const ReadinessEstimate& l, const ReadinessEstimate& r) {
        bool equal = l.PassChance.Estimate == r.PassChance.Estimate && l.PassChance.Low == r.PassChance.Low
                     && l.PassChance.High == r.PassChance.High && l.Answers == r.Answers
                     && l.LittleEvidence == r.LittleEvidence && l.Domains.size() == r.Domains.size();
        for (std::size_t d = 0; equal && d < l.Domains.size(); ++d) {
            const DomainReadiness& a = l.Domains[d];
            const DomainReadiness& b = r.Domains[d];
            equal = a.Answers == b.Answers && a.RightRate.Estimate == b.RightRate.Estimate
                    && a.RightRate.Low == b.RightRate.Low && a.RightRate.High == b.RightRate.High
                    && a.PassChance.Low == b.PassChance.Low && a.PassChance.High == b.PassChance.High;
        }
        return equal;
    };
    for (std::size_t i = 0; i < moments.size(); ++i) {
        input.Now = moments[i];
        shuffled.Now = moments[i];
        EXPECT_TRUE(same(history[i], EstimateReadiness(input))) << i;
        EXPECT_TRUE(same(history[i], EstimateReadiness(shuffled))) << i;
    }
    EXPECT_EQ(history[0].Answers, 0);
    EXPECT_EQ(history[1].Domains[0].Answers, 31);
    EXPECT_EQ(history[3].Answers, 480);
    EXPECT_TRUE(history[3].PassChance.Low < history[3].PassChance.Estimate
                && history[3].PassChance.Estimate < history[3].PassChance.High);

    input.Seed = 43;
    const ReadinessEstimate reseeded = EstimateReadiness(input);
    EXPECT_FALSE(same(history[3], reseeded));
    EXPECT_EQ(reseeded.PassChance.Estimate, history[3].PassChance.Estimate);
    EXPECT_NEAR(reseeded.PassChance.Low, history[3].PassChance.Low, 0.05);
    EXPECT_NEAR(reseeded.PassChance.High, history[3].PassChance.High, 0.05);
}

}  // namespace
