/*
 * Builds the progress report: for each listed bank, the percentages of its kept score files oldest
 * first, the latest score of each quiz, and a count of score files that could not be read. Collect
 * walks the banks in listing order, works out each bank file's scores once through ScoresOfBank,
 * shared by its exam and quiz entries, and then marks the weakest quiz. ScoresOfBank gets the
 * bank's answer key from a BankSource: one CollectProgress loads it through a caller's loader with
 * no cache, the other asks a ProgressCache, which also returns percentages it already holds and
 * keeps new ones, with BeginReport and EndReport around Collect. ScoreFilesStamp lists the banks
 * and the identities of their files so a caller can tell whether a report is still current; the
 * remaining functions turn a report into captions and summary text.
 */
#include "savedwork/ScoreProgress.h"

#include "common/DateText.h"
#include "common/FolderLock.h"
#include "exam/ExamRun.h"
#include "questionbank/QuestionFileLoader.h"
#include "results/Scoring.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>

namespace qav {
namespace {

// The worked-out scores of one bank file, shared by its exam and quiz series.
struct FileScores {
    // One point per score file that could be scored, oldest first; Skipped counts kept files that
    // could not be.
    std::vector<ProgressPoint> Points;
    int Skipped = 0;
};

// Where a report takes a bank's answer key from (null when the bank cannot be
// loaded), and what it kept of earlier reports, if anything.
struct BankSource {
    std::function<ProgressCache::AnswerKey(const QString& bankFileName)> Key;
    // Without a cache every score file is read and scored on each report.
    ProgressCache* Cache = nullptr;
};

// A kept score file as it was found: its percentage when the cache knew it,
// else the run read from it.
struct SlotScore {
    QString Path;
    QDateTime SavedAt;
    // Left empty without a cache or when it cannot be taken; the percentage is then neither looked
    // up nor kept.
    std::optional<FileIdentity> Identity;
    std::optional<int> Percent;
    RunSnapshot Run;
};

FileScores ScoresOfBank(const QString& userFolder, const QString& bankFileName, const BankSource& source)
{
    // The files the score menu lists for the bank, oldest first.
    const QString progressFile = ProgressFilePath(userFolder, bankFileName);
    // An unlocked first count, used to skip banks with no scores before loading the bank and to
    // size Skipped when the bank cannot be loaded; the slots are listed again under the lock
    // below.
    const size_t kept = KeptScoreFiles(progressFile).size();
    FileScores scores;
    if (kept == 0)
        return scores;

    // Loaded once per bank, before the slots are read, so that no other
    // program's save waits for it.
    const ProgressCache::AnswerKey key = source.Key(bankFileName);
    if (!key.Bank) {
        // Every kept file counts as skipped: three score files of a bank that cannot be loaded add
        // 3 to SkippedScores.
        scores.Skipped = int(kept);
        return scores;
    }
    const QuestionBank& bank = *key.Bank;
    // The slots as one program left them: listed and read in one turn. A
    // file's identity is taken before it is read, so one that changes
    // meanwhile is read again next time.
    std::vector<SlotScore> saved;
    {
        const FolderLock lock = FolderLock::ForReading(userFolder);
        for (const QFileInfo& file : KeptScoreFiles(progressFile)) {
            SlotScore slot{file.filePath(), file.lastModified(), std::nullopt, std::nullopt, {}};
            if (source.Cache) {
                slot.Identity = FileIdentity::Of(slot.Path);
                if (slot.Identity)
                    slot.Percent = source.Cache->PercentOf(slot.Path, *slot.Identity, key.Serial);
            }
            if (!slot.Percent) {
                try {
                    // Read against the loaded bank's question count, since the saved text does not
                    // hold it.
                    slot.Run = ReadSavedRunFile(slot.Path, bank.Count());
                } catch (const QavError&) {
                    // A file that cannot be read is counted and left out, not shown as 0%.
                    ++scores.Skipped;
                    continue;
                }
            }
            saved.push_back(std::move(slot));
        }
    }
    // Scoring runs after the lock is released, so other programs' saves do not wait for it.
    for (const SlotScore& slot : saved) {
        int percent = 0;
        if (slot.Percent) {
            percent = *slot.Percent;
        } else {
            ExamRun run;
            // A fresh run set up for this bank's question count, into which the saved answers are
            // opened and scored as its TestScore.
            run.ResetForBank(QString(), bankFileName, BankKind::Exam, bank.Count(), std::chrono::seconds(0));
            run.OpenScore(slot.Run);
            percent = ScoreRun(run, bank).Fields.TestScore;
            // Kept under the path, the file's identity and the key's serial, which PercentOf looks
            // up on the next report.
            if (source.Cache && slot.Identity)
                source.Cache->KeepPercent(slot.Path, *slot.Identity, key.Serial, percent);
        }
        scores.Points.push_back({slot.SavedAt, percent});
    }
    return scores;
}

void MarkWeakest(std::vector<QuizStanding>& standings)
{
    // With fewer than two quizzes, or all at one percentage, none is marked: 70 and 70 mark
    // nothing, while 60, 80 and 60 mark both quizzes at 60.
    if (standings.size() < 2)
        return;
    const auto [lowest, highest] = std::minmax_element(
        standings.begin(), standings.end(),
        [](const QuizStanding& a, const QuizStanding& b) { return a.Percent < b.Percent; });
    if (lowest->Percent == highest->Percent)
        return;
    const int weakest = lowest->Percent;
    for (QuizStanding& s : standings)
        s.Weakest = s.Percent == weakest;
}

ProgressReport Collect(const CatalogueLists& lists, const QString& userFolder, const BankSource& source,
                       const QString& questionsFolder = QString())
{
    ProgressReport report;
    // Taken first: a score or bank that changes while the others are read
    // makes the next stamp differ.
    report.Stamp = ScoreFilesStamp(lists, userFolder, questionsFolder);
    // Keyed by bank file name so a file listed as both exam and quiz is read once and its skipped
    // files are added to the report once.
    std::map<QString, FileScores> byFile;
    for (const ListedBank& listed : BanksInListingOrder(lists)) {
        const CatalogueEntry& entry = lists.List(listed.Kind)[size_t(listed.Index)];
        auto found = byFile.find(entry.FileName);
        if (found == byFile.end()) {
            found = byFile.emplace(entry.FileName, ScoresOfBank(userFolder, entry.FileName, source)).first;
            report.SkippedScores += found->second.Skipped;
        }
        const std::vector<ProgressPoint>& points = found->second.Points;
        // Banks without points appear neither in Banks nor among the quiz standings.
        if (points.empty())
            continue;
        report.Banks.push_back({entry.Title, entry.FileName, listed.Kind, points});
        if (listed.Kind == BankKind::Quiz)
            report.LatestQuizScores.push_back({entry.Title, points.back().Percent, points.back().SavedAt, false});
    }
    MarkWeakest(report.LatestQuizScores);
    return report;
}

}  // namespace

ProgressBankLoader QuestionsFolderLoader(const QString& questionsFolder, const QString& passPhrase)
{
    // The folder and passphrase are copied into the loader so it outlives this call's arguments.
    return [folder = QDir(questionsFolder), passPhrase](const QString& bankFileName, QuestionBank& bank) {
        try {
            bank = LoadAnswerKeyFile(folder.filePath(bankFileName), passPhrase).Bank;
        } catch (const QavError&) {
            return false;
        }
        return true;
    };
}

ProgressReport CollectProgress(const CatalogueLists& lists, const QString& userFolder,
                               const ProgressBankLoader& loadBank)
{
    const auto key = [&loadBank](const QString& bankFileName) {
        auto bank = std::make_shared<QuestionBank>();
        // No loader, or a failed load, gives an empty key, so every score file of that bank is
        // skipped.
        if (!loadBank || !loadBank(bankFileName, *bank))
            return ProgressCache::AnswerKey{};
        // Serial 0, since no cache ever compares it.
        return ProgressCache::AnswerKey{std::move(bank), 0};
    };
    // No questions folder is passed, so the stamp holds no bank lines.
    return Collect(lists, userFolder, BankSource{key, nullptr});
}

ProgressReport CollectProgress(const CatalogueLists& lists, const QString& userFolder,
                               const QString& questionsFolder, const QString& passPhrase, ProgressCache& cache)
{
    const QDir folder(questionsFolder);
    const auto key = [&](const QString& bankFileName) { return cache.KeyOf(folder.filePath(bankFileName), passPhrase); };
    cache.BeginReport();
    ProgressReport report = Collect(lists, userFolder, BankSource{key, &cache}, questionsFolder);
    cache.EndReport();
    return report;
}

QStringList ScoreFilesStamp(const CatalogueLists& lists, const QString& userFolder, const QString& questionsFolder)
{
    // A file as the progress cache tells it from another.
    const auto identity = &FileIdentity::TextOf;
    const FolderLock lock = FolderLock::ForReading(userFolder);
    QStringList stamp;
    for (const ListedBank& listed : BanksInListingOrder(lists)) {
        const CatalogueEntry& entry = lists.List(listed.Kind)[size_t(listed.Index)];
        // The kind prefix gives a bank listed as both exam and quiz two separate lines.
        stamp += (listed.Kind == BankKind::Exam ? QStringLiteral("exam ") : QStringLiteral("quiz ")) + entry.FileName;
        const std::vector<QFileInfo> scores = KeptScoreFiles(ProgressFilePath(userFolder, entry.FileName));
        // The bank file's identity is included only when it has scores and a folder is known, so a
        // changed bank, which can change the percentages, changes the stamp.
        if (!scores.empty() && !questionsFolder.isEmpty())
            stamp += QStringLiteral("bank ") + identity(QDir(questionsFolder).filePath(entry.FileName));
        for (const QFileInfo& file : scores)
            stamp += file.fileName() + QLatin1Char(' ') + identity(file.filePath());
    }
    return stamp;
}

std::optional<size_t> MostRecentBank(const ProgressReport& report)
{
    std::optional<size_t> newest;
    // Strict > keeps the earlier bank on equal times; an empty report gives nothing.
    for (size_t i = 0; i < report.Banks.size(); ++i)
        if (!newest || report.Banks[i].Points.back().SavedAt > report.Banks[*newest].Points.back().SavedAt)
            newest = i;
    return newest;
}

QString ProgressCaption(const ProgressReport& report, size_t bank)
{
    const BankProgress& b = report.Banks[bank];
    // The kind is added only when another entry has the same title, for example one file listed
    // both as exam and as quiz under one title.
    const bool shared = std::count_if(report.Banks.begin(), report.Banks.end(),
                                      [&](const BankProgress& other) { return other.Title == b.Title; })
                        > 1;
    if (!shared)
        return b.Title;
    return b.Title + (b.Kind == BankKind::Exam ? QCoreApplication::translate("qav::ScoreProgress", " (Exam)")
                                                 : QCoreApplication::translate("qav::ScoreProgress", " (Domain Quiz)"));
}

QString PointsSummary(const BankProgress& bank, const QLocale& locale)
{
    QStringList points;
    for (const ProgressPoint& p : bank.Points)
        points += QCoreApplication::translate("qav::ScoreProgress", "%1% on %2").arg(QString::number(p.Percent), GeneralDateTime(p.SavedAt, locale));
    return QCoreApplication::translate("qav::ScoreProgress", "%1, oldest first: %2.").arg(bank.Title, points.join(QStringLiteral("; ")));
}

QString QuizScoresSummary(const std::vector<QuizStanding>& standings)
{
    if (standings.empty())
        return NoQuizScoresText();
    QStringList quizzes;
    for (const QuizStanding& s : standings)
        quizzes += s.Title + QStringLiteral(": ") + QString::number(s.Percent) + QLatin1Char('%')
                   + (s.Weakest ? QCoreApplication::translate("qav::ScoreProgress", " (weakest)") : QString());
    return quizzes.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString NoQuizScoresText()
{
    return QCoreApplication::translate("qav::ScoreProgress", "No domain quiz has a score yet.");
}

QString SkippedScoresNote(int skipped)
{
    // Zero or fewer gives an empty string, so the caller can show nothing.
    if (skipped <= 0)
        return QString();
    // The count is passed as n, so translate picks the plural form.
    return QCoreApplication::translate("qav::ScoreProgress", "%n saved scores could not be read and are not shown.",
                                       nullptr, skipped);
}

}  // namespace qav
