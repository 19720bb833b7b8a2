// The two saves a candidate waits for: a progress save of a full run (the
// progress file and the empty usrdata.usr, as "Save Domain Quiz or Exam" writes
// them) and a score save into a bank whose five slots are full, so that every
// save rotates. Each save flushes its file to disk, so the figures are those
// of this machine's disk: compare them on one machine, in wall-clock time.
// The last one saves scores while another program on the same data tree saves
// scores of the same bank as fast as it can, and counts the saves that failed.
#include "common/FolderLock.h"
#include "common/PlatformServices.h"
#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/QavError.h"
#include "exam/ExamRun.h"
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionBank.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace qav;

// Saves show nothing; a failed rotation step logs, and the log is all that
// reaches the platform.
class QuietPlatform : public PlatformServices {
public:
    void MessageBox(const QString&, const QString&, Icon) override {}
    void AskYesNo(const QString&, const QString&, ReplyHandler replied) override { replied(Reply::No); }
    QString ChooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    void DismissQuestions() override {}
    [[noreturn]] void EndProgram(int) override { std::abort(); }
    QDateTime Now() override { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); }
    quint64 RandomSeed() override { return 1; }
    QString CommonAppDataFolder() override { return {}; }
    QString ProgramFolder() override { return {}; }
    void Beep() override {}
};

// A data tree with its Log and User folders and the shared routines bound to it.
struct Tree {
    Tree()
    {
        QDir().mkpath(paths.LogFolder);
        QDir().mkpath(paths.UserFolder);
    }
    QTemporaryDir dir;
    DataPaths paths{dir.path(), dir.filePath(QStringLiteral("Log")), dir.filePath(QStringLiteral("User")), QString()};
    QuietPlatform platform;
    ErrorLog log{platform, paths};
    FileRoutines files{log};
    QString progress = ProgressFilePath(paths.UserFolder, QStringLiteral("exam.qst"));
};

// The text of a run of a full bank, half answered.
QByteArray FullRunText()
{
    RunSnapshot run;
    for (int p = 1; p <= kMaxQuestions; ++p) {
        run.Order.push_back(kMaxQuestions + 1 - p);
        run.Answers.push_back(p <= kMaxQuestions / 2 ? ChoiceOfButton(p % 4 + 1) : Choice::None);
    }
    run.Time.Hours = std::chrono::hours(1);
    run.CurrentPosition = kMaxQuestions / 2 + 1;
    run.FurthestPosition = run.CurrentPosition;
    return SavedRunText(run);
}

void BM_ProgressSave(benchmark::State& state)
{
    Tree tree;
    const QByteArray text = FullRunText();
    const QString usrdata = tree.paths.UserFolder + QStringLiteral("/usrdata.usr");
    for (auto _ : state) {
        WriteSavedFile(tree.progress, text);
        WriteSavedFile(usrdata, QByteArray());
    }
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScoreSaveWithFiveKept(benchmark::State& state)
{
    Tree tree;
    const QByteArray text = FullRunText();
    for (int n = 0; n < kScoreSlots; ++n)
        StoreScore(tree.files, tree.progress, text);
    for (auto _ : state)
        StoreScore(tree.files, tree.progress, text);
}
BENCHMARK(BM_ScoreSaveWithFiveKept)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What taking turns adds to a save: the lock of the User folder, taken and
// given up, with no other program about.
void BM_FolderLockForAChange(benchmark::State& state)
{
    Tree tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(FolderLock::ForChange(tree.paths.UserFolder).Held());
}
BENCHMARK(BM_FolderLockForAChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Another program saves scores of the same bank without pause meanwhile.
void BM_ScoreSaveWhileAnotherProgramSaves(benchmark::State& state)
{
    Tree tree;
    const QByteArray text = FullRunText();
    for (int n = 0; n < kScoreSlots; ++n)
        StoreScore(tree.files, tree.progress, text);
    const pid_t other = ::fork();
    if (other == 0) {
        for (;;) {
            try {
                StoreScore(tree.files, tree.progress, text);
            } catch (const QavError&) {
            }
        }
    }
    qint64 failed = 0;
    for (auto _ : state) {
        try {
            StoreScore(tree.files, tree.progress, text);
        } catch (const QavError&) {
            ++failed;
        }
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    state.counters["failed"] = benchmark::Counter(double(failed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScoreSaveWhileAnotherProgramSaves)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
