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
    return QDateTime::fromMSecsSinceEpoch(moment.time_since_epoch().count());
}

// A file as the progress cache tells it from another; "-" when nothing is at
// the name.
QString IdentityText(const QString& path)
{
    const std::optional<FileIdentity> id = FileIdentity::Of(path);
    return id ? QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(id->Device)
                    .arg(id->Inode)
                    .arg(id->Size)
                    .arg(id->ModifiedNs)
                    .arg(id->ChangedNs)
              : QStringLiteral("-");
}

// Every answer of a quiz's files: each kept score's asked questions, dated by
// the score, and its practice record's answers.
std::vector<ReadinessAnswer> AnswersOf(const QString& progressFile, const AnswerKey& key)
{
    const BankAnswers read = ReadBankAnswers(progressFile, int(key.size()));
    std::vector<ReadinessAnswer> answers;
    // Oldest score first: answers of one time count in the order given.
    for (auto score = read.ScoresNewestFirst.rbegin(); score != read.ScoresNewestFirst.rend(); ++score) {
        const ReadinessTime when = ReadinessTimeOf(score->SavedAt);
        for (const AskedQuestion& asked : AskedQuestions(score->Run, key))
            answers.push_back({when, asked.Right});
    }
    for (const auto& [question, answer] : read.Practice)
        if (question >= 1 && question <= int(key.size()))
            answers.push_back({ReadinessTimeOf(answer.At), answer.Right});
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
        if (!key.Bank) {
            ++history.SkippedDomains;
            continue;
        }
        const AnswerKey answers = AnswerKeyOf(*key.Bank);
        history.Titles.push_back(quiz.Title);
        history.FileNames.push_back(quiz.FileName);
        history.Domains.push_back(
            {double(answers.size()), AnswersOf(ProgressFilePath(userFolder, quiz.FileName), answers)});
        domainQuestions += int(answers.size());
    }
    for (int i = 0; i < lists.ExamCount; ++i) {
        const ProgressCache::AnswerKey key = keyOf(lists.ExamList[size_t(i)].FileName);
        if (key.Bank && key.Bank->Count() > 0) {
            history.ExamQuestions = std::max(history.ExamQuestions, key.Bank->Count());
            history.ExamFromExamBank = true;
        }
    }
    cache.End(ProgressCache::Pass::Readiness);
    if (!history.ExamFromExamBank)
        history.ExamQuestions = domainQuestions;

    for (const ReadinessDomain& domain : history.Domains)
        for (const ReadinessAnswer& answer : domain.Answers)
            history.Moments.push_back(answer.When);
    std::sort(history.Moments.begin(), history.Moments.end());
    history.Moments.erase(std::unique(history.Moments.begin(), history.Moments.end()), history.Moments.end());
    return history;
}

bool ReadinessReport::Empty() const
{
    return std::none_of(Now.Domains.begin(), Now.Domains.end(),
                        [](const DomainReadiness& domain) { return domain.Answers > 0; });
}

ReadinessReport EstimateReadinessOf(const ReadinessHistory& history, double passMark, quint64 seed)
{
    ReadinessInput input;
    input.Domains = history.Domains;
    input.ExamQuestions = history.ExamQuestions;
    input.PassMark = passMark;
    input.Seed = seed;

    ReadinessReport report;
    report.Titles = history.Titles;
    report.PassMark = passMark;
    report.ExamFromExamBank = history.ExamFromExamBank;
    report.SkippedDomains = history.SkippedDomains;
    const size_t charted = std::min(history.Moments.size(), size_t(kReadinessChartMoments));
    const std::span<const ReadinessTime> moments(history.Moments.end() - std::ptrdiff_t(charted),
                                                 history.Moments.end());
    if (moments.empty()) {
        report.Now = EstimateReadiness(input);
        return report;
    }
    // The last moment is the newest answer's: the figures now.
    std::vector<ReadinessEstimate> over = ReadinessOverTime(input, moments);
    for (size_t i = 0; i < over.size(); ++i)
        if (!over[i].LittleEvidence)
            report.History.push_back({DateTimeOf(moments[i]), over[i].PassChance});
    report.Now = std::move(over.back());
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

QStringList ReadinessFilesStamp(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder)
{
    const QDir folder(questionsFolder);
    QStringList stamp;
    for (int i = 0; i < lists.QuizCount; ++i) {
        const QString& fileName = lists.QuizList[size_t(i)].FileName;
        stamp += QStringLiteral("quiz ") + fileName + QLatin1Char(' ') + IdentityText(folder.filePath(fileName));
        const QString progressFile = ProgressFilePath(userFolder, fileName);
        for (int slot = 1; slot <= kScoreSlots; ++slot)
            stamp += IdentityText(ScoreFilePath(progressFile, slot));
        stamp += IdentityText(PracticeFilePath(progressFile));
    }
    for (int i = 0; i < lists.ExamCount; ++i) {
        const QString& fileName = lists.ExamList[size_t(i)].FileName;
        stamp += QStringLiteral("exam ") + fileName + QLatin1Char(' ') + IdentityText(folder.filePath(fileName));
    }
    return stamp;
}

QString ChanceText(double chance)
{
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
    return QCoreApplication::translate("qav::ReadinessHistory", "Chance of passing the full exam, oldest first: %1.")
        .arg(points.join(QStringLiteral("; ")));
}

}  // namespace qav
