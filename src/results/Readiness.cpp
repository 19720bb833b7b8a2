/*
 * Estimates the chance of passing an exam from each domain's history of answers. Estimator
 * prepares each domain once: answers in time order with decayed running sums of right ones. It
 * also splits the exam's questions across domains by share. At weights the answers up to a moment
 * and forms a Beta posterior per domain. It draws rates from that posterior and convolves the
 * domains' beta-binomials into the pass chance, with an interval found by ranking the draws. A
 * domain's draws are cached and redone only when its posterior changes, so ReadinessOverTime
 * reuses one Estimator.
 */
#include "results/Readiness.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qav {

namespace {

// Probabilities below this share of a distribution's largest one are left
// out of it: what is lost is far below anything shown.
constexpr double kNegligible = 1e-17;

// A distribution over 0..n kept from First on.
struct Distribution {
    int First = 0;
    std::vector<double> P;
};

// The distribution over 0..n whose successive ratios P(x + 1) / P(x)
// ratio(x) gives, walked from start both ways, then normalised. A log-concave
// one (trim) is cut where it has become negligible.
template <typename Ratio>
void WalkedDistribution(int n, int start, bool trim, Ratio ratio, Distribution& out)
{
    // Scratch for the downward walk, kept per thread and reused across calls to avoid
    // reallocating.
    static thread_local std::vector<double> down;
    down.clear();
    out.P.clear();
    double largest = 1;
    double v = 1;
    // The value at start is 1; each step down divides by a ratio. The walk stops at overflow or,
    // when trimming, once the value falls below kNegligible of the largest seen.
    for (int x = start; x > 0; --x) {
        v /= ratio(x - 1);
        if (!(v < HUGE_VAL))
            break;
        largest = std::max(largest, v);
        if (trim && v < kNegligible * largest)
            break;
        down.push_back(v);
    }
    // down holds the values at start - 1, start - 2, ... in that order, so it is reversed to run
    // upward from First.
    out.First = start - int(down.size());
    out.P.assign(down.rbegin(), down.rend());
    out.P.push_back(1);
    v = 1;
    for (int x = start; x < n; ++x) {
        v *= ratio(x);
        if (!(v < HUGE_VAL))
            break;
        largest = std::max(largest, v);
        if (trim && v < kNegligible * largest)
            break;
        out.P.push_back(v);
    }
    // Normalising after the walk makes the kept values sum to 1 even though the ends were cut.
    const double sum = std::accumulate(out.P.begin(), out.P.end(), 0.0);
    for (double& p : out.P)
        p /= sum;
}

void PointMass(int x, Distribution& out)
{
    out.First = x;
    out.P.assign(1, 1.0);
}

// Binomial(n, p).
void Binomial(int n, double p, Distribution& out)
{
    // Certain outcomes come back as a point mass, before the odds would divide by zero.
    if (n <= 0 || p <= 0)
        return PointMass(0, out);
    if (p >= 1)
        return PointMass(n, out);
    const double odds = p / (1 - p);
    // The walk starts at the mode floor((n + 1) p), the largest value: n = 10, p = 0.7 gives
    // floor(7.7) = 7.
    const int mode = std::clamp(int(std::floor((n + 1) * p)), 0, n);
    WalkedDistribution(
        n, mode, true, [&](int x) { return double(n - x) / double(x + 1) * odds; }, out);
}

// Beta-binomial(n, a, b): right answers of n questions at a rate drawn from
// Beta(a, b); log-concave when a, b >= 1.
void BetaBinomial(int n, double a, double b, Distribution& out)
{
    if (n <= 0)
        return PointMass(0, out);
    // The walk starts at the rounded mean: n = 20, a = 3, b = 1 gives 15. It trims only when a, b
    // >= 1, where the distribution falls away on both sides of its peak.
    const int mean = std::clamp(int(std::lround(n * a / (a + b))), 0, n);
    WalkedDistribution(
        n, mean, a >= 1 && b >= 1, [&](int x) { return double(n - x) / double(x + 1) * (x + a) / (n - x - 1 + b); },
        out);
}

// sum += part, the sum's distribution kept in total.
void Convolve(Distribution& total, const Distribution& part, std::vector<double>& scratch)
{
    // The full convolution has one fewer entry than the two sizes added; both are at least one, as
    // every Distribution made here holds a value.
    scratch.assign(total.P.size() + part.P.size() - 1, 0.0);
    for (std::size_t i = 0; i < total.P.size(); ++i) {
        const double t = total.P[i];
        if (t == 0)
            continue;
        for (std::size_t j = 0; j < part.P.size(); ++j)
            scratch[i + j] += t * part.P[j];
    }
    // The sum's lowest outcome is the two lowest added, then moved up by the negligible entries
    // cut from the front.
    total.First += part.First;
    double largest = *std::max_element(scratch.begin(), scratch.end());
    std::size_t lo = 0, hi = scratch.size();
    // Ends below kNegligible of the peak are cut, and at least one value always stays.
    while (lo + 1 < hi && scratch[lo] < kNegligible * largest)
        ++lo;
    while (hi > lo + 1 && scratch[hi - 1] < kNegligible * largest)
        --hi;
    total.First += int(lo);
    total.P.assign(scratch.begin() + std::ptrdiff_t(lo), scratch.begin() + std::ptrdiff_t(hi));
}

double TailFrom(const Distribution& d, int k)
{
    double tail = 0;
    // Adds from the top down to outcome k. A k at or below First gives the whole mass and a k
    // above the top gives 0; the result is capped at 1 against rounding.
    for (int x = int(d.P.size()) - 1; x >= 0 && d.First + x >= k; --x)
        tail += d.P[std::size_t(x)];
    return std::min(tail, 1.0);
}

// The draws: SplitMix64 (Steele, Lea and Flood) with its own uniform, normal,
// gamma and beta, so a seed gives the same figures with every standard
// library. Each domain draws from a stream of its own, so its draws depend on
// the seed, the domain and its posterior alone.
class Sampler {
public:
    explicit Sampler(quint64 seed) : state_(seed) {}

    quint64 Next()
    {
        quint64 z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // The top 53 bits plus half a step give a value strictly between 0 and 1, so log(u) and pow(u,
    // ...) below never see 0.
    double Uniform() { return (double(Next() >> 11) + 0.5) * 0x1.0p-53; }

    double Normal()
    {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        // Polar method: a point inside the unit circle yields two normals, and the second is kept
        // for the next call.
        double u, v, s;
        do {
            u = 2 * Uniform() - 1;
            v = 2 * Uniform() - 1;
            s = u * u + v * v;
        } while (s >= 1);
        const double f = std::sqrt(-2 * std::log(s) / s);
        spare_ = v * f;
        haveSpare_ = true;
        return u * f;
    }

    // Marsaglia and Tsang; shapes below 1 through shape + 1.
    double Gamma(double shape)
    {
        // A shape below 1 is raised by one and the result scaled by U^(1/shape); this recurses
        // only once, since shape + 1 is at least 1.
        if (shape < 1)
            return Gamma(shape + 1) * std::pow(Uniform(), 1 / shape);
        const double d = shape - 1.0 / 3;
        const double c = 1 / std::sqrt(9 * d);
        for (;;) {
            double x, v;
            do {
                x = Normal();
                v = 1 + c * x;
            } while (v <= 0);
            v = v * v * v;
            const double u = Uniform();
            const double x2 = x * x;
            // A cheap squeeze test accepts most candidates, and the log test settles the rest
            // exactly.
            if (u < 1 - 0.0331 * x2 * x2)
                return d * v;
            if (std::log(u) < 0.5 * x2 + d * (1 - v + std::log(v)))
                return d * v;
        }
    }

    double Beta(double a, double b)
    {
        const double x = Gamma(a);
        const double y = Gamma(b);
        // A Beta(a, b) draw as X / (X + Y) of two gamma draws with shapes a and b.
        return x / (x + y);
    }

private:
    quint64 state_;
    bool haveSpare_ = false;
    double spare_ = 0;
};

// A domain's answers in time order with the running weighted count of right
// ones, so the weighted counts at any moment are read off in O(log n).
struct PreparedDomain {
    std::vector<ReadinessTime> Times;
    // RightSums[i]: sum over the first i + 1 answers of decay^(age) * right.
    std::vector<double> RightSums;
};

// A domain's draws and figures for one posterior, kept while it stays.
struct DomainDraws {
    // -1 stands for no posterior: alpha and beta are always positive, so the first At draws every
    // domain.
    double Alpha = -1;
    double Beta = -1;
    std::vector<double> Rates;
    ReadinessFigure RightRate;
    ReadinessFigure PassChance;
};

struct Weighted {
    int Answers = 0;
    double Right = 0;  // effective right answers
    double Effective = 0;
};

class Estimator {
public:
    explicit Estimator(const ReadinessInput& input) : input_(input), settings_(input.Settings)
    {
        // Settings out of range (or not numbers) count as the nearest sound ones.
        const auto atLeast = [](double value, double least) { return value > least ? value : least; };
        // The priors are kept above zero so the posterior is a proper Beta even with no answers; a
        // NaN prior fails value > least and becomes 1e-3.
        settings_.PriorRight = atLeast(settings_.PriorRight, 1e-3);
        settings_.PriorWrong = atLeast(settings_.PriorWrong, 1e-3);
        // A negative or NaN level falls back to 0.90, and one above 1 is cut to 1.
        settings_.IntervalLevel = settings_.IntervalLevel >= 0 ? std::min(settings_.IntervalLevel, 1.0) : 0.90;
        // The weight kept per answer of age: a half-life of 10 answers gives 2^(-0.1), about
        // 0.933, so an answer 10 older counts half.
        decay_ = settings_.HalfLifeAnswers > 0 ? std::exp2(-1 / settings_.HalfLifeAnswers) : 1.0;
        draws_ = std::max(settings_.Draws, 20);
        questions_ = std::max(input.ExamQuestions, 0);
        rightToPass_ = RightAnswersToPass(questions_, input.PassMark);
        // Apportion reads questions_, so it must run after the lines above set it.
        Apportion();
        domains_.reserve(input.Domains.size());
        for (const ReadinessDomain& domain : input.Domains)
            domains_.push_back(Prepare(domain));
        domainDraws_.resize(domains_.size());
    }

    ReadinessEstimate At(ReadinessTime moment)
    {
        ReadinessEstimate estimate;
        estimate.ExamQuestions = questions_;
        estimate.RightToPass = rightToPass_;
        const std::size_t count = domains_.size();
        estimate.Domains.resize(count);
        alpha_.resize(count);
        beta_.resize(count);
        bool onExam = false;
        bool littleOnExam = false;
        const double priorRight = settings_.PriorRight;
        const double priorWrong = settings_.PriorWrong;
        for (std::size_t d = 0; d < count; ++d) {
            const Weighted w = WeightedAt(domains_[d], moment);
            DomainReadiness& out = estimate.Domains[d];
            out.ExamQuestions = examShare_[d];
            out.Answers = w.Answers;
            out.EffectiveAnswers = w.Effective;
            out.LittleEvidence = w.Answers < settings_.MinAnswers;
            alpha_[d] = priorRight + w.Right;
            // Both counts are already scaled, so beta grows by the effective number of wrong
            // answers.
            beta_[d] = priorWrong + (w.Effective - w.Right);
            if (out.ExamQuestions > 0) {
                onExam = true;
                littleOnExam = littleOnExam || out.LittleEvidence;
                estimate.Answers += w.Answers;
                estimate.EffectiveAnswers += w.Effective;
            }
        }
        // Evidence is little when no domain has exam questions, when the exam is empty, or when
        // any domain on the exam has fewer answers than MinAnswers.
        estimate.LittleEvidence = !onExam || questions_ == 0 || littleOnExam;

        const double lowLevel = (1 - settings_.IntervalLevel) / 2;
        // The ranks of the interval's ends among the draws: level 0.90 with 100 draws gives 0.05
        // and ranks round(4.95) = 5 and round(94.05) = 94.
        const int lowRank = std::clamp(int(std::lround(lowLevel * (draws_ - 1))), 0, draws_ - 1);
        const int highRank = std::clamp(int(std::lround((1 - lowLevel) * (draws_ - 1))), 0, draws_ - 1);
        for (std::size_t d = 0; d < count; ++d) {
            DomainDraws& draws = domainDraws_[d];
            // The draws are redone only when the posterior differs exactly, so a domain whose
            // weighted history is unchanged between moments keeps its draws and figures.
            if (draws.Alpha != alpha_[d] || draws.Beta != beta_[d])
                DrawDomain(d, lowRank, highRank);
            estimate.Domains[d].RightRate = draws.RightRate;
            estimate.Domains[d].PassChance = draws.PassChance;
        }

        if (onExam && questions_ > 0) {
            // The mean over the posterior: the exam's right answers as a sum of
            // beta-binomials.
            PointMass(0, total_);
            for (std::size_t d = 0; d < count; ++d) {
                if (examShare_[d] == 0)
                    continue;
                BetaBinomial(examShare_[d], alpha_[d], beta_[d], part_);
                Convolve(total_, part_, scratch_);
            }
            estimate.PassChance.Estimate = TailFrom(total_, rightToPass_);
            // The interval: the draws ranked by how far above the pass mark the
            // normal approximation puts their score, the ends computed exactly.
            ranking_.assign(std::size_t(draws_), 0.0);
            // For draw j, each domain adds mean n * rate and variance n * rate * (1 - rate). The
            // z-score against the pass line orders the draws, and only the two at the interval's
            // ranks get the exact convolution.
            spread_.assign(std::size_t(draws_), 0.0);
            for (std::size_t d = 0; d < count; ++d) {
                const double n = examShare_[d];
                if (n == 0)
                    continue;
                const double* rates = domainDraws_[d].Rates.data();
                for (int j = 0; j < draws_; ++j) {
                    ranking_[std::size_t(j)] += n * rates[j];
                    spread_[std::size_t(j)] += n * rates[j] * (1 - rates[j]);
                }
            }
            // The pass line sits half a question below the right answers needed, a continuity
            // correction: needing 7 puts it at 6.5.
            const double line = rightToPass_ - 0.5;
            for (int j = 0; j < draws_; ++j)
                ranking_[std::size_t(j)] =
                    (ranking_[std::size_t(j)] - line) / std::sqrt(std::max(spread_[std::size_t(j)], 1e-300));
            order_.resize(std::size_t(draws_));
            std::iota(order_.begin(), order_.end(), 0);
            const auto byRank = [&](int l, int r) { return ranking_[std::size_t(l)] < ranking_[std::size_t(r)]; };
            std::nth_element(order_.begin(), order_.begin() + lowRank, order_.end(), byRank);
            estimate.PassChance.Low = PassChanceOfDraw(order_[std::size_t(lowRank)]);
            // The second nth_element needs only the rank it sets, so the order left by the first
            // does no harm.
            std::nth_element(order_.begin(), order_.begin() + highRank, order_.end(), byRank);
            estimate.PassChance.High = PassChanceOfDraw(order_[std::size_t(highRank)]);
        }
        return estimate;
    }

private:
    // The exam's questions per domain, in proportion to the shares.
    void Apportion()
    {
        // Largest remainder: each domain gets the floor of its quota, then the leftover questions
        // go one each to the largest remainders, with ties to the earlier domain. For 10 questions
        // and shares 1, 1, 1, the quotas are 3.33 each and the floors add to 9, so the last
        // question goes to domain 0.
        const std::size_t count = input_.Domains.size();
        examShare_.assign(count, 0);
        double sum = 0;
        for (const ReadinessDomain& d : input_.Domains)
            sum += d.Share > 0 ? d.Share : 0;
        // With no positive, finite share sum or no questions, every domain keeps 0 exam questions.
        if (!(sum > 0) || !std::isfinite(sum) || questions_ == 0)
            return;
        // A domain of no positive share keeps remainder -1 and so sorts after every domain that
        // has one.
        std::vector<double> remainder(count, -1);
        int given = 0;
        for (std::size_t d = 0; d < count; ++d) {
            const double share = input_.Domains[d].Share;
            if (!(share > 0))
                continue;
            const double quota = questions_ * (share / sum);
            examShare_[d] = int(std::floor(quota));
            remainder[d] = quota - examShare_[d];
            given += examShare_[d];
        }
        std::vector<std::size_t> byRemainder(count);
        std::iota(byRemainder.begin(), byRemainder.end(), std::size_t(0));
        std::stable_sort(byRemainder.begin(), byRemainder.end(),
                         [&](std::size_t l, std::size_t r) { return remainder[l] > remainder[r]; });
        for (std::size_t i = 0; given < questions_ && i < count; ++i, ++given)
            ++examShare_[byRemainder[i]];
    }

    PreparedDomain Prepare(const ReadinessDomain& domain) const
    {
        const std::vector<ReadinessAnswer>& answers = domain.Answers;
        const std::size_t count = answers.size();
        PreparedDomain prepared;
        prepared.Times.resize(count);
        prepared.RightSums.resize(count);
        const auto later = [](const ReadinessAnswer& l, const ReadinessAnswer& r) { return l.When > r.When; };
        // A history already in time order skips the index sort; otherwise the stable sort keeps
        // answers of equal time in their given order.
        const bool inOrder = std::adjacent_find(answers.begin(), answers.end(), later) == answers.end();
        std::vector<std::size_t> order;
        if (!inOrder) {
            order.resize(count);
            std::iota(order.begin(), order.end(), std::size_t(0));
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t l, std::size_t r) { return answers[l].When < answers[r].When; });
        }
        double sum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const ReadinessAnswer& answer = answers[inOrder ? i : order[i]];
            // Each step multiplies the running sum by the decay, so an answer followed by k later
            // ones weighs decay^k.
            sum = sum * decay_ + double(answer.Right);
            prepared.Times[i] = answer.When;
            prepared.RightSums[i] = sum;
        }
        return prepared;
    }

    // The answers up to moment, weighted by recency and scaled to their
    // effective count (sum w)^2 / sum w^2.
    Weighted WeightedAt(const PreparedDomain& domain, ReadinessTime moment) const
    {
        Weighted w;
        // upper_bound counts the answers at or before moment, including any at exactly that time.
        w.Answers = int(std::upper_bound(domain.Times.begin(), domain.Times.end(), moment) - domain.Times.begin());
        if (w.Answers == 0)
            return w;
        const double m = w.Answers;
        double sum = m, squares = m;
        if (decay_ < 1) {
            // The weights are 1, decay, ..., decay^(m-1), so sum = (1 - decay^m) / (1 - decay) and
            // squares = (1 - decay^(2m)) / (1 - decay^2); expm1 keeps them accurate when decay is
            // near 1.
            sum = -std::expm1(m * std::log(decay_)) / (1 - decay_);
            squares = -std::expm1(2 * m * std::log(decay_)) / (1 - decay_ * decay_);
        }
        // Scaling by sum / squares turns the weights into their effective count; with no decay the
        // scale is 1 and Effective is m.
        const double scale = sum / squares;
        // The clamp keeps rounding from making right exceed the weighted total, which would make
        // beta smaller than its prior.
        const double right = std::clamp(domain.RightSums[std::size_t(w.Answers - 1)], 0.0, sum);
        w.Effective = sum * scale;
        w.Right = right * scale;
        return w;
    }

    // New draws of domain d's posterior and its figures from them.
    void DrawDomain(std::size_t d, int lowRank, int highRank)
    {
        DomainDraws& draws = domainDraws_[d];
        draws.Alpha = alpha_[d];
        draws.Beta = beta_[d];
        // Each domain's seed is mixed from the input seed and the domain's index, so its draws do
        // not change when other domains are redrawn.
        Sampler sampler(input_.Seed ^ (0xd1b54a32d192ed03ULL * (d + 1)));
        draws.Rates.resize(std::size_t(draws_));
        for (double& rate : draws.Rates)
            rate = sampler.Beta(draws.Alpha, draws.Beta);
        sorted_.assign(draws.Rates.begin(), draws.Rates.end());
        std::nth_element(sorted_.begin(), sorted_.begin() + lowRank, sorted_.end());
        const double low = sorted_[std::size_t(lowRank)];
        std::nth_element(sorted_.begin(), sorted_.begin() + highRank, sorted_.end());
        const double high = sorted_[std::size_t(highRank)];
        // The estimate is the posterior mean a / (a + b), and the ends are the draws at the
        // interval's ranks.
        draws.RightRate = {draws.Alpha / (draws.Alpha + draws.Beta), low, high};
        draws.PassChance = {};
        // A domain's own pass chance treats the whole exam as that domain: a beta-binomial for the
        // estimate, and binomials at the low and high rates for the ends.
        if (questions_ > 0) {
            BetaBinomial(questions_, draws.Alpha, draws.Beta, part_);
            draws.PassChance.Estimate = TailFrom(part_, rightToPass_);
            Binomial(questions_, low, part_);
            draws.PassChance.Low = TailFrom(part_, rightToPass_);
            Binomial(questions_, high, part_);
            draws.PassChance.High = TailFrom(part_, rightToPass_);
        }
    }

    double PassChanceOfDraw(int draw)
    {
        // Each domain's exam questions are taken as binomial at the rate of this one draw and
        // convolved into the total.
        PointMass(0, total_);
        for (std::size_t d = 0; d < domains_.size(); ++d) {
            if (examShare_[d] == 0)
                continue;
            Binomial(examShare_[d], domainDraws_[d].Rates[std::size_t(draw)], part_);
            Convolve(total_, part_, scratch_);
        }
        return TailFrom(total_, rightToPass_);
    }

    const ReadinessInput& input_;
    ReadinessSettings settings_;
    double decay_ = 1;
    int draws_ = 0;
    int questions_ = 0;
    int rightToPass_ = 0;
    std::vector<int> examShare_;
    std::vector<PreparedDomain> domains_;
    std::vector<DomainDraws> domainDraws_;
    // Working buffers kept across calls to At so that repeated moments do not reallocate.
    std::vector<double> alpha_, beta_, sorted_, ranking_, spread_, scratch_;
    std::vector<int> order_;
    Distribution part_, total_;
};

}  // namespace

int RightAnswersToPass(int questions, double passMark)
{
    // No questions, or a pass mark of zero, less or NaN, needs no right answers.
    if (questions <= 0 || !(passMark > 0))
        return 0;
    if (passMark >= 1)
        return questions;
    // The share of the exam is compared with a little room for the pass mark's
    // own rounding: 0.7 of 10 questions is 7, not 8.
    return std::clamp(int(std::ceil(passMark * questions - 1e-9)), 0, questions);
}

ReadinessEstimate EstimateReadiness(const ReadinessInput& input)
{
    return Estimator(input).At(input.Now);
}

std::vector<ReadinessEstimate> ReadinessOverTime(const ReadinessInput& input, std::span<const ReadinessTime> moments)
{
    // One Estimator serves all the moments, so the answers are prepared once and each domain's
    // draws are reused while its posterior stays the same.
    Estimator estimator(input);
    std::vector<ReadinessEstimate> estimates;
    estimates.reserve(moments.size());
    for (ReadinessTime moment : moments)
        estimates.push_back(estimator.At(moment));
    return estimates;
}

}  // namespace qav
