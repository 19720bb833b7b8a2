// A program killed while it saves leaves every file it was saving either as it
// was or as it was being saved: never torn, never emptied, never lost; and the
// score history loses no score but the oldest.
#include "common/FolderLock.h"
#include "exam/ExamRun.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsStore.h"

#include "FakePlatform.h"
#include "Routines.h"
#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

// The child saves in a fixed order, one step at a time: step k saves the
// progress file when k % 3 == 0, a score when k % 3 == 1 and the options when
// k % 3 == 2. Every value is a function of the step, so the parent knows what
// each step wrote and which step was under way when the child was killed.
enum class File { Progress, Score, Options };

File FileOfStep(qint64 step)
{
    return static_cast<File>(step % 3);
}

QByteArray ProgressText(qint64 step)
{
    // Two runs of different lengths: a torn file shows as a length or a
    // mixture neither has.
    const int count = (step / 3) % 2 == 0 ? 40 : 900;
    RunSnapshot run;
    run.Time = {std::chrono::hours(1), std::chrono::minutes(count % 60), std::chrono::seconds(0)};
    run.CurrentPosition = 2;
    run.FurthestPosition = 2;
    for (int p = 1; p <= count; ++p)
        run.Order.push_back(count + 1 - p);
    run.Answers.assign(size_t(count), Choice::None);
    run.Answers[0] = Choice::C;
    return SavedRunText(run);
}

// Score n (1, 2, 3 ...) carries its number first, then a body whose length
// depends on n.
QByteArray ScoreText(qint64 n)
{
    return QByteArray("score ") + QByteArray::number(n) + "\r\n"
        + QByteArray(int(300 + (n % 4) * 900), char('a' + n % 26));
}

qint64 ScoreOfStep(qint64 step)
{
    return step / 3 + 1;
}

OptionValues OptionsOfStep(qint64 step)
{
    OptionValues o;
    const bool odd = (step / 3) % 2 == 1;
    o.QuestionHours = odd ? 24 : 0;
    o.QuestionMinutes = odd ? 59 : 5;
    o.QuestionSeconds = odd ? 30 : 0;
    o.QuestionFontSize = odd ? 12 : 3;
    return o;
}

// The score number a file holds when it is whole, else nothing.
std::optional<qint64> WholeScore(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf("\r\n");
    if (!bytes.startsWith("score ") || end < 0)
        return std::nullopt;
    bool ok = false;
    const qint64 n = bytes.mid(6, end - 6).toLongLong(&ok);
    if (!ok || n < 1 || bytes != ScoreText(n))
        return std::nullopt;
    return n;
}

TEST(CrashSafety, KillsWhileSavingLeaveEveryFileWholeAndLoseNoScoreButTheOldest)
{
    TestDataTree tree;
    qav::test::FakePlatform platform;
    tree.Install(platform);
    qav::test::Routines routines(platform, tree.Paths());

    const QString user = tree.UserFolder();
    const QString progress = ProgressFilePath(user, QStringLiteral("exam.qst"));
    const QString options = OptionsFilePath(user);

    // Both files exist before the first kill, so neither may ever be missing.
    std::map<File, QByteArray> current{{File::Progress, "before any run"},
                                       {File::Options, FormatOptionsText(OptionsOfStep(1))}};
    WriteSavedFile(progress, current[File::Progress]);
    ASSERT_EQ(SaveOptions(user, OptionsOfStep(1)), 0);
    const auto valueOf = [](qint64 step) {
        return FileOfStep(step) == File::Progress ? ProgressText(step) : FormatOptionsText(OptionsOfStep(step));
    };

    constexpr int kKills = 300;
    std::mt19937 random(20261214);
    qint64 nextStep = 0;
    int filesChecked = 0, torn = 0, killsMidScore = 0, fewestKept = kScoreSlots;
    std::set<qint64> kept;  // the score numbers in the slots, as last seen

    for (int kill = 0; kill < kKills; ++kill) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const qint64 firstStep = nextStep;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            try {
                for (qint64 step = firstStep;; ++step) {
                    switch (FileOfStep(step)) {
                    case File::Progress:
                        WriteSavedFile(progress, ProgressText(step));
                        break;
                    case File::Score:
                        StoreScore(routines.files, progress, ScoreText(ScoreOfStep(step)));
                        break;
                    case File::Options:
                        if (SaveOptions(user, OptionsOfStep(step)) != 0)
                            ::_exit(3);
                        break;
                    }
                    if (::write(report[1], &step, sizeof step) != sizeof step)
                        ::_exit(4);
                }
            } catch (...) {
                ::_exit(5);
            }
        }
        ::close(report[1]);
        // Half the kills wait for one whole save first, so the child is well
        // into its loop; the others may hit the very first save.
        if (kill % 2 == 1) {
            qint64 step = 0;
            ASSERT_EQ(::read(report[0], &step, sizeof step), qint64(sizeof step));
            ASSERT_EQ(step, firstStep);
            current[FileOfStep(step)] = FileOfStep(step) == File::Score ? QByteArray() : valueOf(step);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself, status " << status;

        // What the child finished before it was killed.
        std::set<qint64> completedScores;
        qint64 last = firstStep - 1;
        if (kill % 2 == 1) {
            last = firstStep;
            if (FileOfStep(firstStep) == File::Score)
                completedScores.insert(ScoreOfStep(firstStep));
        }
        for (qint64 step = 0; ::read(report[0], &step, sizeof step) == qint64(sizeof step);) {
            ASSERT_EQ(step, last + 1);
            last = step;
            if (FileOfStep(step) == File::Score)
                completedScores.insert(ScoreOfStep(step));
            else
                current[FileOfStep(step)] = valueOf(step);
        }
        ::close(report[0]);
        const qint64 underWay = last + 1;
        nextStep = underWay + 1;  // the step under way may or may not have been written: never repeat it

        // The progress and options files: the last saved version, or the one
        // being saved.
        for (const auto& [file, path] : {std::pair{File::Progress, progress}, std::pair{File::Options, options}}) {
            const QByteArray now = TestDataTree::Read(path);
            ++filesChecked;
            const bool whole = now == current[file] || (FileOfStep(underWay) == file && now == valueOf(underWay));
            if (!whole)
                ++torn;
            EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString() << " missing after kill " << kill;
            ASSERT_TRUE(whole) << path.toStdString() << " torn after kill " << kill << ": " << now.size() << " bytes";
            current[file] = now;
        }

        // The score slots: whole, oldest first, and only the oldest gone.
        const std::optional<qint64> scoreUnderWay =
            FileOfStep(underWay) == File::Score ? std::optional(ScoreOfStep(underWay)) : std::nullopt;
        killsMidScore += scoreUnderWay ? 1 : 0;
        std::vector<qint64> bySlot;
        for (int n = 1; n <= kScoreSlots; ++n) {
            const QString path = ScoreFilePath(progress, n);
            if (!QFileInfo::exists(path))
                continue;
            ++filesChecked;
            const std::optional<qint64> score = WholeScore(TestDataTree::Read(path));
            if (!score)
                ++torn;
            ASSERT_TRUE(score) << "score slot " << n << " torn after kill " << kill;
            bySlot.push_back(*score);
        }
        ASSERT_TRUE(std::is_sorted(bySlot.begin(), bySlot.end()) && std::adjacent_find(bySlot.begin(), bySlot.end()) == bySlot.end())
            << "score bySlot out of order or duplicated after kill " << kill;
        std::set<qint64> written = kept;
        written.insert(completedScores.begin(), completedScores.end());
        const std::set<qint64> now(bySlot.begin(), bySlot.end());
        for (const qint64 n : now)
            ASSERT_TRUE(written.count(n) || n == scoreUnderWay) << "score " << n << " was never written";
        if (scoreUnderWay && now.count(*scoreUnderWay))
            written.insert(*scoreUnderWay);
        // Nothing but the oldest ever goes: the newest five written are kept,
        // or the newest four while a sixth is on its way in, which may have
        // made room for itself already.
        const bool underWayIn = scoreUnderWay && now.count(*scoreUnderWay);
        const size_t mustKeep = std::min(written.size() - (underWayIn ? 1 : 0),
                                         size_t(scoreUnderWay ? kScoreSlots - 1 : kScoreSlots));
        size_t newest = 0;
        for (auto n = written.rbegin(); n != written.rend() && newest < mustKeep; ++n) {
            if (scoreUnderWay && *n == *scoreUnderWay)
                continue;
            ++newest;
            ASSERT_TRUE(now.count(*n)) << "score " << *n << " lost with only " << now.size()
                                       << " kept, after kill " << kill;
        }
        ASSERT_LE(now.size(), size_t(kScoreSlots)) << "after kill " << kill;
        // After a score save that finished, with none cut short since, five
        // are kept once five were written.
        if (written.size() >= size_t(kScoreSlots) && !completedScores.empty() && !scoreUnderWay)
            fewestKept = std::min(fewestKept, int(now.size()));
        kept = now;
    }

    // Temporary files of the saves that were cut short are never read under
    // any of the names above, and the next save of each name clears them away.
    // Beside them stand only the progress file, the options' two files and
    // the lock that saves take turns with.
    const auto leftovers = [&] {
        QStringList names = QDir(user).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeOne(kFolderLockName);
        return names.size() - 3 - qsizetype(KeptScoreFiles(progress).size());
    };
    const qsizetype beforeSaving = leftovers();
    WriteSavedFile(progress, ProgressText(0));
    StoreScore(routines.files, progress, ScoreText(nextStep));
    ASSERT_EQ(SaveOptions(user, OptionsOfStep(1)), 0);
    std::printf("kills %d (%d during a score save), files checked %d, torn %d, fewest scores kept after a "
                "finished score save once five were written %d, temporary files left by the kills %lld, after one more save of each %lld\n",
                kKills, killsMidScore, filesChecked, torn, fewestKept, static_cast<long long>(beforeSaving),
                static_cast<long long>(leftovers()));
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(fewestKept, kScoreSlots);
    EXPECT_EQ(leftovers(), 0) << QDir(user).entryList(QDir::Files | QDir::Hidden | QDir::System).join(u' ').toStdString();
}

}  // namespace
