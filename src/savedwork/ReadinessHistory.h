#pragma once
// How ready the candidate is, from the saved work: every answer given to a
// domain quiz's questions, in its kept scores and in its practice record, as
// the readiness estimate (results/Readiness) takes them, and the figures the
// progress window shows of it: per domain and for the whole exam now, and the
// whole exam's chance at each earlier moment an answer was given.
//
// The domains are the banks the catalogue lists as domain quizzes, each with
// its share of a full exam in proportion to its number of questions. A full
// exam has as many questions as the largest listed exam bank, or, when no
// exam bank is listed (or none can be read), as the domains together. A
// score's answers are the questions its run asked, each right or wrong as the
// results scored it (an asked question left unanswered is wrong), all dated by
// the score file's modification time, as the score menu dates it; a practice
// answer is dated by the record. The banks are read as answer keys only,
// through the session's cache, never with their texts.
#include "questionbank/Catalogue.h"
#include "results/Readiness.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qav {

class ProgressCache;

// The seed of the estimate's draws. Fixed, so the same answers always give
// the same figures: the window shows the same interval each time it opens, in
// this session and the next. Only the interval's ends depend on it, by far
// less than a point.
inline constexpr quint64 kReadinessSeed = 0x5141'5644'656d'6f31;  // "QAVDemo1"

// How many moments are charted at most, every k-th counted back from the
// newest, so that however many runs and practise runs there were the chart
// costs a bounded time: each moment costs about as much as the full exam's
// questions (about 1 ms for 1000 questions, 0.1 ms for 100), so an exam of n
// questions charts 12000 / n moments, at least 12 and at most 60.
int ReadinessChartMoments(int examQuestions);

// The draws of the posterior behind the chart's earlier moments (the figures
// now take the estimate's own 500): the band is drawn, not read to the point.
inline constexpr int kReadinessChartDraws = 100;

// The answers of the domains, as the estimate takes them.
struct ReadinessHistory {
    // The domain quizzes in the catalogue's order: their titles and bank
    // files. A quiz whose bank cannot be read is left out.
    std::vector<QString> Titles;
    std::vector<QString> FileNames;
    // One per domain, in the same order: its number of questions as its
    // share, and every answer of its scores and practice record.
    std::vector<ReadinessDomain> Domains;
    // The questions of a full exam, and whether they are the largest exam
    // bank's (else the domains' together).
    int ExamQuestions = 0;
    bool ExamFromExamBank = false;
    // Domain quizzes left out: their banks could not be read.
    int SkippedDomains = 0;
    // Every moment an answer was given, oldest first, each once.
    std::vector<ReadinessTime> Moments;
};

// Gathers the answers of the listed domain quizzes from userFolder, their
// answer keys and the exam banks' from questionsFolder through cache (read
// only when changed since the cache last read them). A score file that
// cannot be read counts for nothing; a damaged practice record too.
ReadinessHistory GatherReadinessHistory(const CatalogueLists& lists, const QString& userFolder,
                                        const QString& questionsFolder, const QString& passPhrase,
                                        ProgressCache& cache);

// The overall chance at one moment of the chart.
struct ReadinessPoint {
    QDateTime At;
    ReadinessFigure Chance;
};

// What the progress window shows of readiness.
struct ReadinessReport {
    // The domains' titles, in the order of Now.Domains.
    std::vector<QString> Titles;
    // The figures at the newest answer.
    ReadinessEstimate Now;
    // The whole exam's chance at the moments an answer was given from the
    // first on which it had enough evidence, oldest first, thinned to at most
    // ReadinessChartMoments (the newest always kept).
    std::vector<ReadinessPoint> History;
    // The pass mark, a fraction.
    double PassMark = 0;
    bool ExamFromExamBank = false;
    int SkippedDomains = 0;
    // The files it was worked out from (ReadinessFilesStamp).
    QStringList Stamp;

    // No domain, or not one answer in any: nothing to show.
    bool Empty() const;
};

// The figures of history with the pass mark passMark (a fraction) and seed.
ReadinessReport EstimateReadinessOf(ReadinessHistory history, double passMark, quint64 seed = kReadinessSeed);

// Gathers and estimates, the stamp taken first.
ReadinessReport CollectReadiness(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder,
                                 const QString& passPhrase, ProgressCache& cache, double passMark);

// The readiness kept between openings of the progress window: worked out
// again only when a file it rests on (ReadinessFilesStamp) or the pass mark
// changed, else handed out as it was.
class ReadinessKeeper {
public:
    ReadinessReport Collect(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder,
                            const QString& passPhrase, ProgressCache& cache, double passMark);

private:
    std::optional<ReadinessReport> kept_;
};

// The listed domain quizzes and exams, the bank file of each, and each quiz's
// score files and practice record, each known by its identity as the
// progress cache knows it: different whenever an answer came, went or
// changed, or a bank that counts was replaced or changed.
QStringList ReadinessFilesStamp(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder);

// A chance as a whole percentage: "62%".
QString ChanceText(double chance);
// An interval: "41% to 80%".
QString IntervalText(const ReadinessFigure& figure);
// What stands instead of the figures with too little evidence.
QString NotEnoughAnswersText();
// The chart's numbers as text, for those who cannot see it: "Chance of
// passing, oldest first: 40% (25% to 58%) on <date and time>; ...", or that
// there is too little evidence for it yet.
QString ReadinessHistorySummary(const ReadinessReport& report, const QLocale& locale = QLocale::system());

}  // namespace qav
