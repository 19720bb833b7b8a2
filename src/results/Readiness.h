#pragma once
// How ready a candidate is: the chance of reaching the pass mark on a full
// exam, estimated from the answers given so far in every run and in practice,
// with an interval and the number of answers it rests on, per domain and for
// the whole exam, now or as it stood at any earlier moment.
//
// The method. Each domain's rate of right answers has a Beta posterior from a
// weak prior (one answer right and one wrong) and the domain's answers up to
// the moment, the older ones weighing less: an answer's weight halves for
// every HalfLifeAnswers newer answers of its domain. The weights are scaled
// so that they add up to their effective count (sum w)^2 / sum w^2, so the
// posterior is as wide as the weighted answers are uncertain and recency never
// buys confidence. Given per-domain rates p, the chance of passing g(p) is the
// chance that the right answers of a full exam (per domain a binomial of its
// questions) reach the pass mark, computed exactly by convolution. The
// estimate is the mean of g over the posterior (exactly: the same convolution
// of beta-binomials); its interval is the central interval of g over draws of
// the posterior, the draws ranked by the normal approximation of the score
// and the two at the interval's ends computed exactly. A domain's own figures
// come from its posterior alone, its draws from the seed, the domain and that
// posterior, so a chart over many moments draws again only the domains whose
// answers changed.
#include <QDateTime>
#include <QtGlobal>

#include <chrono>
#include <span>
#include <vector>

namespace qav {

using ReadinessTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The moment of a QDateTime, for the answers and "now".
inline ReadinessTime ReadinessTimeOf(const QDateTime& moment)
{
    return ReadinessTime(std::chrono::milliseconds(moment.toMSecsSinceEpoch()));
}

struct ReadinessAnswer {
    ReadinessTime When;
    bool Right = false;
};

struct ReadinessDomain {
    // The domain's part of a full exam: its number of questions there, or any
    // weight (the exam's questions are shared out in proportion, largest
    // remainders first, ties to the earlier domain). 0: not on the exam.
    double Share = 0;
    // Every answer given to its questions, in any order: answers with the same
    // time count in the order given.
    std::vector<ReadinessAnswer> Answers;
};

struct ReadinessSettings {
    // An answer's weight halves for every this many newer answers of its
    // domain; 0 or less weighs every answer alike.
    double HalfLifeAnswers = 50;
    // A domain with fewer answers than this has too little evidence.
    int MinAnswers = 10;
    // Draws of the posterior for the intervals (at least 20).
    int Draws = 500;
    // The weak prior, in answers right and wrong: Beta(1, 1), uniform.
    double PriorRight = 1;
    double PriorWrong = 1;
    double IntervalLevel = 0.90;
};

struct ReadinessInput {
    std::vector<ReadinessDomain> Domains;
    // The questions of a full exam.
    int ExamQuestions = 0;
    // The pass mark as a fraction of the exam's questions.
    double PassMark = 0.70;
    // Answers after this moment are left out.
    ReadinessTime Now;
    // The same seed gives the same figures (the program takes it from the
    // platform's RandomSeed).
    quint64 Seed = 0;
    ReadinessSettings Settings;
};

// A chance with its interval (fractions 0 to 1).
struct ReadinessFigure {
    double Estimate = 0;
    double Low = 0;
    double High = 0;
};

struct DomainReadiness {
    // Its questions on the full exam.
    int ExamQuestions = 0;
    // Its answers up to the moment, and what they count for after weighting.
    int Answers = 0;
    double EffectiveAnswers = 0;
    // The chance of answering one of its questions right.
    ReadinessFigure RightRate;
    // The chance of reaching the pass mark on a full exam made of this
    // domain's questions alone: which domain holds the candidate back.
    ReadinessFigure PassChance;
    // Fewer than MinAnswers answers: show that rather than the figures.
    bool LittleEvidence = true;
};

struct ReadinessEstimate {
    // In the order of the input's domains.
    std::vector<DomainReadiness> Domains;
    // The chance of reaching the pass mark on a full exam.
    ReadinessFigure PassChance;
    // Answers in the domains the exam holds, raw and weighted.
    int Answers = 0;
    double EffectiveAnswers = 0;
    int ExamQuestions = 0;
    // Right answers needed to pass.
    int RightToPass = 0;
    // A domain on the exam has too little evidence, or there is no exam (no
    // questions or no domain with a share): show that rather than the figures.
    bool LittleEvidence = true;
};

// Right answers of questions needed to reach passMark (a fraction): the
// fewest whose share is at least the pass mark.
int RightAnswersToPass(int questions, double passMark);

// The estimate at input.Now.
ReadinessEstimate EstimateReadiness(const ReadinessInput& input);

// The estimate at each moment (input.Now is not used), as EstimateReadiness
// gives it for that moment; the answers are prepared once, so a chart of
// many moments costs little more than its simulations.
std::vector<ReadinessEstimate> ReadinessOverTime(const ReadinessInput& input, std::span<const ReadinessTime> moments);

}  // namespace qav
