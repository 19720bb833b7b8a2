/*
 * Gathers each domain quiz's answers from its kept scores and practice record, estimates the
 * chance of passing the exam now and at earlier moments, and turns the result into text.
 * GatherReadinessHistory loads the answer keys through the cache under the Readiness pass and
 * collects every answer with the distinct moments answers were given. EstimateReadinessOf passes
 * these to EstimateReadiness for now and to ReadinessOverTime for the chart. ReadinessKeeper
 * reuses its last report while the pass mark and the file stamp stay the same; the stamp is taken
 * before the files are read, so a change during the read forces a new count next time.
 */
#include "savedwork/ReadinessHistory.h"

#include "common/DateText.h"
#include "savedwork/MissedQuestions.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/ScoreHistory.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace qav {
namespace {

QDateTime DateTimeOf(ReadinessTime moment)
{
    // The count of the duration is taken as milliseconds since the epoch.
    return QDateTime::fromMSecsSinceEpoch(moment.time_since_epoch().count());
}

// Every answer of a quiz's files: each kept score's asked questions, dated by
// the score, and its practice record's answers; each moment they were given
// is added to moments.
std::vector<ReadinessAnswer> AnswersOf(const QString& progressFile, const AnswerKey& key,
                                       std::vector<ReadinessTime>& moments)
{
    const BankAnswers read = ReadBankAnswers(progressFile, int(key.size()));
    std::vector<ReadinessAnswer> answers;
    // At most every question of every score, plus each practice answer.
    answers.reserve(read.ScoresNewestFirst.size() * key.size() + read.Practice.size());
    // Oldest score first: answers of one time count in the order given.
    for (auto score = read.ScoresNewestFirst.rbegin(); score != read.ScoresNewestFirst.rend(); ++score) {
        const ReadinessTime when = ReadinessTimeOf(score->SavedAt);
        const std::vector<AskedQuestion> asked = AskedQuestions(score->Run, key);
        for (const AskedQuestion& question : asked)
            answers.push_back({when, question.Right});
        // A score that asked nothing adds no moment.
        if (!asked.empty())
            moments.push_back(when);
    }
    for (const auto& [question, answer] : read.Practice)
        if (question >= 1 && question <= int(key.size())) {
            answers.push_back({ReadinessTimeOf(answer.At), answer.Right});
            moments.push_back(answers.back().When);
        }
    return answers;
}

}  // namespace

ReadinessHistory GatherReadinessHistory(const CatalogueLists& lists, const QString& userFolder,
                                        const QString& questionsFolder, const QString& passPhrase, ProgressCache& cache)
{
    const QDir folder(questionsFolder);
    const auto keyOf = [&](const QString& fileName) {
        return cache.KeyOf(folder.filePath(fileName), passPhrase, ProgressCache::Pass::Readiness);
    };
    ReadinessHistory history;
    cache.Begin(ProgressCache::Pass::Readiness);
    int domainQuestions = 0;
    for (int i = 0; i < lists.QuizCount; ++i) {
        const CatalogueEntry& quiz = lists.QuizList[size_t(i)];
        const ProgressCache::AnswerKey key = keyOf(quiz.FileName);
        // A quiz whose key cannot be loaded adds no title, file name or domain, so those three
        // lists stay aligned index by index.
        if (!key.Bank) {
            ++history.SkippedDomains;
            continue;
        }
        const AnswerKey answers = AnswerKeyOf(*key.Bank);
        history.Titles.push_back(quiz.Title);
        history.FileNames.push_back(quiz.FileName);
        history.Domains.push_back(
            {double(answers.size()), AnswersOf(ProgressFilePath(userFolder, quiz.FileName), answers, history.Moments)});
        domainQuestions += int(answers.size());
    }
    for (int i = 0; i < lists.ExamCount; ++i) {
        const ProgressCache::AnswerKey key = keyOf(lists.ExamList[size_t(i)].FileName);
        // The exam's size is the largest exam bank that loads and holds questions.
        if (key.Bank && key.Bank->Count() > 0) {
            history.ExamQuestions = std::max(history.ExamQuestions, key.Bank->Count());
            history.ExamFromExamBank = true;
        }
    }
    // Ended only after every key is asked for, so the cache keeps the quiz and exam banks this
    // estimate used.
    cache.End(ProgressCache::Pass::Readiness);
    if (!history.ExamFromExamBank)
        history.ExamQuestions = domainQuestions;

    std::sort(history.Moments.begin(), history.Moments.end());
    // Sorted and deduplicated, so answers saved at the same millisecond make one moment.
    history.Moments.erase(std::unique(history.Moments.begin(), history.Moments.end()), history.Moments.end());
    return history;
}

bool ReadinessReport::Empty() const
{
    return std::none_of(Now.Domains.begin(), Now.Domains.end(),
                        [](const DomainReadiness& domain) { return domain.Answers > 0; });
}

int ReadinessChartMoments(int examQuestions)
{
    // For example, 100 questions give 120 and are clamped to 60, 500 give 24, and 2000 give 6 and
    // are clamped to 12.
    return std::clamp(12000 / std::max(examQuestions, 1), 12, 60);
}

ReadinessReport EstimateReadinessOf(ReadinessHistory history, double passMark, quint64 seed)
{
    ReadinessReport report;
    report.Titles = std::move(history.Titles);
    report.PassMark = passMark;
    report.ExamFromExamBank = history.ExamFromExamBank;
    report.SkippedDomains = history.SkippedDomains;

    ReadinessInput input;
    input.Domains = std::move(history.Domains);
    input.ExamQuestions = history.ExamQuestions;
    input.PassMark = passMark;
    input.Seed = seed;
    // With no answers there is no moment, so only the present estimate is made, with input.Now
    // left as it is.
    if (history.Moments.empty()) {
        report.Now = EstimateReadiness(input);
        return report;
    }
    const std::vector<ReadinessTime>& all = history.Moments;
    input.Now = all.back();
    report.Now = EstimateReadiness(input);

    // Answers only accumulate, so the whole exam has enough evidence from the
    // moment each of its domains has its MinAnswers-th answer on: only the
    // moments from then on are charted.
    if (report.Now.LittleEvidence)
        return report;
    const int least = input.Settings.MinAnswers;
    ReadinessTime from = all.front();
    std::vector<ReadinessTime> times;
    for (size_t d = 0; d < input.Domains.size(); ++d) {
        // Domains that contribute no exam questions, or a threshold of zero, do not hold back the
        // start.
        if (report.Now.Domains[d].ExamQuestions == 0 || least <= 0)
            continue;
        times.clear();
        for (const ReadinessAnswer& answer : input.Domains[d].Answers)
            times.push_back(answer.When);
        // nth_element finds this domain's MinAnswers-th earliest answer time without a full sort,
        // and from ends as the latest of these over all domains.
        const auto nth = times.begin() + (least - 1);
        std::nth_element(times.begin(), nth, times.end());
        from = std::max(from, *nth);
    }
    // The first moment not before from starts the charted range.
    const auto first = std::lower_bound(all.begin(), all.end(), from);
    const int count = int(all.end() - first);
    // Every k-th of them counted back from the newest, k as small as keeps
    // them to ReadinessChartMoments; the newest is the figures now.
    const int most = ReadinessChartMoments(input.ExamQuestions);
    // A ceiling division: for example 130 moments with at most 60 give step 3, and the loop starts
    // at index 126 because index 129, the newest, is added from the present estimate.
    const int step = (count + most - 1) / most;
    std::vector<ReadinessTime> moments;
    for (int i = count - 1 - step; i >= 0; i -= step)
        moments.push_back(first[i]);
    std::reverse(moments.begin(), moments.end());

    // The earlier moments' bands from fewer draws: each domain draws anew at
    // every moment its answers changed, which would cost the most.
    input.Settings.Draws = kReadinessChartDraws;
    const std::vector<ReadinessEstimate> over = ReadinessOverTime(input, moments);
    // Moments whose estimate has too little evidence get no point.
    for (size_t i = 0; i < over.size(); ++i)
        if (!over[i].LittleEvidence)
            report.History.push_back({DateTimeOf(moments[i]), over[i].PassChance});
    report.History.push_back({DateTimeOf(all.back()), report.Now.PassChance});
    return report;
}

ReadinessReport CollectReadiness(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder,
                                 const QString& passPhrase, ProgressCache& cache, double passMark)
{
    // Taken first: a file that changes while the others are read makes the
    // next stamp differ.
    QStringList stamp = ReadinessFilesStamp(lists, userFolder, questionsFolder);
    ReadinessReport report =
        EstimateReadinessOf(GatherReadinessHistory(lists, userFolder, questionsFolder, passPhrase, cache), passMark);
    report.Stamp = std::move(stamp);
    return report;
}

ReadinessReport ReadinessKeeper::Collect(const CatalogueLists& lists, const QString& userFolder,
                                         const QString& questionsFolder, const QString& passPhrase,
                                         ProgressCache& cache, double passMark)
{
    // The kept report is reused only when it exists, has the same pass mark and every stamped file
    // keeps its identity.
    if (!kept_ || kept_->PassMark != passMark
        || kept_->Stamp != ReadinessFilesStamp(lists, userFolder, questionsFolder))
        kept_ = CollectReadiness(lists, userFolder, questionsFolder, passPhrase, cache, passMark);
    return *kept_;
}

QStringList ReadinessFilesStamp(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder)
{
    const QDir folder(questionsFolder);
    QStringList stamp;
    for (int i = 0; i < lists.QuizCount; ++i) {
        const QString& fileName = lists.QuizList[size_t(i)].FileName;
        // A missing file stamps as "-", so creating a score or practice file changes the stamp as
        // well.
        stamp += QStringLiteral("quiz ") + fileName + QLatin1Char(' ') + FileIdentity::TextOf(folder.filePath(fileName));
        const QString progressFile = ProgressFilePath(userFolder, fileName);
        for (int slot = 1; slot <= kScoreSlots; ++slot)
            stamp += FileIdentity::TextOf(ScoreFilePath(progressFile, slot));
        stamp += FileIdentity::TextOf(PracticeFilePath(progressFile));
    }
    for (int i = 0; i < lists.ExamCount; ++i) {
        const QString& fileName = lists.ExamList[size_t(i)].FileName;
        stamp += QStringLiteral("exam ") + fileName + QLatin1Char(' ') + FileIdentity::TextOf(folder.filePath(fileName));
    }
    return stamp;
}

QString ChanceText(double chance)
{
    // The chance is clamped to 0..1 and rounded to a whole percent, for example 0.372 gives "37%".
    return QString::number(qRound(std::clamp(chance, 0.0, 1.0) * 100)) + QLatin1Char('%');
}

QString IntervalText(const ReadinessFigure& figure)
{
    return QCoreApplication::translate("qav::ReadinessHistory", "%1 to %2")
        .arg(ChanceText(figure.Low), ChanceText(figure.High));
}

QString NotEnoughAnswersText()
{
    return QCoreApplication::translate("qav::ReadinessHistory", "Not enough answers yet");
}

QString ReadinessHistorySummary(const ReadinessReport& report, const QLocale& locale)
{
    // The default settings' threshold, used for the plural form of the message.
    const int least = ReadinessSettings{}.MinAnswers;
    if (report.History.empty())
        return QCoreApplication::translate("qav::ReadinessHistory",
                                           "The chart of the chance of passing starts once every domain has "
                                           "at least %n answers.",
                                           nullptr, least);
    QStringList points;
    for (const ReadinessPoint& p : report.History)
        points += QCoreApplication::translate("qav::ReadinessHistory", "%1 (%2) on %3")
                      .arg(ChanceText(p.Chance.Estimate), IntervalText(p.Chance), GeneralDateTime(p.At, locale));
    // Points are joined with "; " in the order of History, oldest first and the present last.
    return QCoreApplication::translate("qav::ReadinessHistory", "Chance of passing the full exam, oldest first: %1.")
        .arg(points.join(QStringLiteral("; ")));
}

}  // namespace qav
