// Several programs on one data tree: candidates who save progress, scores and
// options of the same bank at the same moment take turns, so no save fails,
// no file is torn, and the score slots always hold the newest scores in the
// order they were saved. A program that keeps the saved work busy makes the
// others' saves fail after a while, as a save that cannot be written fails:
// told, logged, nothing lost.
#include "common/FolderLock.h"
#include "common/SafeFile.h"
#include "exam/ExamRun.h"
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionBank.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/SavedWork.h"
#include "savedwork/ScoreHistory.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsStore.h"

#include "FakePlatform.h"
#include "Routines.h"
#include "TestDataTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

const QString kBank = QStringLiteral("exam.qst");

// Stores the run's score, the retry question answered by the platform's
// queue; true when it was stored.
bool ScoreStored(SavedWork& saves)
{
    bool stored = false;
    saves.SaveScore([&](bool done) { stored = done; });
    return stored;
}

// Save s (1, 2, ...) of candidate w (0, 1, ...): the same run is saved as the
// progress and then as a score, and the options are saved after it. The run
// says whose save it is in its time left; its banks differ in size from one
// candidate to the next, so a file torn between two saves reads as neither.
struct SaveId {
    int writer;
    int save;
    auto operator<=>(const SaveId&) const = default;
};

int QuestionCountOf(int writer)
{
    return 60 + 290 * writer;
}

// The run under way in the candidate's program.
ExamRun RunOf(SaveId id)
{
    const int count = QuestionCountOf(id.writer);
    RunSnapshot saved;
    saved.Time = {std::chrono::hours(id.writer + 1), std::chrono::minutes(id.save / 60),
                  std::chrono::seconds(id.save % 60)};
    saved.CurrentPosition = id.save % count + 1;
    saved.FurthestPosition = saved.CurrentPosition;
    for (int p = 1; p <= count; ++p)
        saved.Order.push_back((p + id.save) % count + 1);
    saved.Answers.assign(size_t(count), Choice::None);
    for (int p = 1; p < saved.CurrentPosition; ++p)
        saved.Answers[size_t(p - 1)] = ChoiceOfButton((p + id.writer) % 4 + 1);
    ExamRun run;
    run.ResetForBank(QStringLiteral("Exam"), kBank, BankKind::Exam, count, std::chrono::seconds(90));
    run.Resume(saved);
    return run;
}

QByteArray TextOf(SaveId id)
{
    return SavedRunText(RunOf(id).Snapshot());
}

// Whose save a progress or score file holds, when it holds one whole.
std::optional<SaveId> WholeRun(const QByteArray& text)
{
    bool hours = false, minutes = false, seconds = false;
    const int writer = text.left(2).toInt(&hours) - 1;
    const int save = text.mid(2, 2).toInt(&minutes) * 60 + text.mid(10, 2).toInt(&seconds);
    if (!hours || !minutes || !seconds || writer < 0 || save < 1 || text != TextOf({writer, save}))
        return std::nullopt;
    return SaveId{writer, save};
}

OptionValues OptionsOf(SaveId id)
{
    OptionValues o;
    o.QuestionHours = qint16(id.writer);
    o.QuestionMinutes = qint16(id.save % 60);
    o.QuestionSeconds = qint16(id.save / 60);
    o.QuestionFontSize = qint16(id.writer % 13);
    return o;
}

std::optional<SaveId> WholeOptions(const QByteArray& text)
{
    const std::optional<OptionValues> o = ParseOptionsText(text);
    if (!o)
        return std::nullopt;
    const SaveId id{o->QuestionHours, o->QuestionMinutes + 60 * o->QuestionSeconds};
    if (id.save < 1 || text != FormatOptionsText(OptionsOf(id)))
        return std::nullopt;
    return id;
}

std::string Name(SaveId id)
{
    return std::to_string(id.writer) + "/" + std::to_string(id.save);
}

// A candidate's program in a child process, reporting through a pipe.
class Candidate {
public:
    explicit Candidate(const std::function<void(const std::function<void(const std::string&)>& fail)>& work)
    {
        int report[2];
        if (::pipe(report) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            const auto fail = [&](const std::string& what) { (void)!::write(report[1], what.data(), what.size()); };
            try {
                work(fail);
            } catch (const std::exception& e) {
                fail(std::string("unexpected exception: ") + e.what() + "\n");
            }
            ::_exit(0);
        }
        ::close(report[1]);
        fd_ = report[0];
    }
    ~Candidate()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0 && fd_ >= 0; }
    bool Running()
    {
        if (!done_ && ::waitpid(pid_, &status_, WNOHANG) == pid_)
            done_ = true;
        return !done_;
    }
    // What the child reported, once it has ended: empty when every check held.
    std::string Report()
    {
        while (Running())
            ::usleep(1000);
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0)
            text += "ended with status " + std::to_string(status_) + "\n";
        return text;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    bool done_ = false;
};

class SharedTreeTest : public ::testing::Test {
protected:
    SharedTreeTest()
    {
        tree.Install(platform);
        // Readers here must see the slots in turn; never give up waiting.
        FolderLock::SetWaits({std::chrono::seconds(20), std::chrono::seconds(20)});
    }
    ~SharedTreeTest() override { FolderLock::SetWaits({}); }

    QString User() const { return tree.UserFolder(); }
    QString Progress() const { return ProgressFilePath(User(), kBank); }

    // The score slots as a program listing them sees them (in turn with the
    // savers, unless another program keeps the lock): whose score each holds,
    // oldest first. A slot that is not a whole score fails the test.
    std::vector<SaveId> Slots(bool inTurn = true)
    {
        const FolderLock lock = FolderLock::ForReading(User());
        EXPECT_EQ(lock.Held(), inTurn);
        std::vector<SaveId> scores;
        const std::vector<QFileInfo> kept = KeptScoreFiles(Progress());
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].fileName().toStdString(),
                      ScoreFilePath(kBank + QStringLiteral(".usr"), int(i + 1)).toStdString())
                << "a gap among the slots";
            const std::optional<SaveId> id = WholeRun(TestDataTree::Read(kept[i].filePath()));
            EXPECT_TRUE(id) << kept[i].fileName().toStdString() << " is torn";
            if (id)
                scores.push_back(*id);
        }
        return scores;
    }

    TestDataTree tree;
    qav::test::FakePlatform platform;
};

TEST_F(SharedTreeTest, CandidatesSavingTheSameBankAtOnceLoseNothingAndKeepTheNewestFiveScores)
{
    constexpr int kCandidates = 3;
    constexpr int kRounds = 40;
    const DataPaths paths = tree.Paths();
    // The lock file is there from the first change on; a reader before it
    // has nothing to take turns with.
    FolderLock::ForChange(User());
    std::vector<std::unique_ptr<Candidate>> candidates;
    for (int w = 0; w < kCandidates; ++w) {
        candidates.push_back(std::make_unique<Candidate>([&, w](const auto& fail) {
            qav::test::FakePlatform own;
            tree.Install(own);
            qav::test::Routines data(own, paths);
            ExamRun run;
            SavedWork saves(run, data.log, data.files, data.paths);
            for (int s = 1; s <= kRounds; ++s) {
                const SaveId id{w, s};
                run = RunOf(id);
                if (!saves.SaveProgress())
                    fail("progress " + Name(id) + " not saved\n");
                if (!ScoreStored(saves))
                    fail("score " + Name(id) + " not saved\n");
                if (const int err = SaveOptions(paths.UserFolder, OptionsOf(id)); err != 0)
                    fail("options " + Name(id) + " not saved: " + std::to_string(err) + "\n");
            }
            for (const auto& m : own.messages)
                if (!m.text.contains(QStringLiteral(" has been saved. ")))
                    fail("told: " + m.text.toStdString() + "\n");
            if (!own.questions.empty())
                fail("asked: " + own.questions[0].text.toStdString() + "\n");
        }));
        ASSERT_TRUE(candidates.back()->Started());
    }

    // While they save, the slots are watched as the score menu reads them:
    // each look shows the newest scores in the order they were saved, so from
    // one look to the next scores only leave at the old end and only come in
    // at the new end, and a score that left never comes back.
    std::vector<SaveId> last;
    std::set<SaveId> gone;
    int looks = 0;
    const auto look = [&] {
        const std::vector<SaveId> now = Slots();
        ++looks;
        EXPECT_LE(now.size(), size_t(kScoreSlots));
        for (const SaveId& id : now)
            EXPECT_FALSE(gone.count(id)) << "score " << Name(id) << " came back";
        const auto stays = std::find_if(last.begin(), last.end(),
                                        [&](const SaveId& id) { return std::count(now.begin(), now.end(), id) > 0; });
        gone.insert(last.begin(), stays);
        const std::vector<SaveId> kept(stays, last.end());
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), now.begin(),
                               now.begin() + qsizetype(std::min(kept.size(), now.size()))))
            << "the slots kept the older scores in another order, or dropped one that was newer than a kept one";
        for (auto id = now.begin() + qsizetype(std::min(kept.size(), now.size())); id != now.end(); ++id)
            EXPECT_FALSE(std::count(last.begin(), last.end(), *id)) << "score " << Name(*id) << " moved up";
        // The progress and options are always one candidate's whole save.
        const QByteArray progress = TestDataTree::Read(Progress());
        EXPECT_TRUE(progress.isEmpty() || WholeRun(progress)) << "progress torn";
        const QByteArray options = TestDataTree::Read(OptionsFilePath(User()));
        EXPECT_TRUE(options.isEmpty() || WholeOptions(options)) << "options torn";
        last = now;
    };
    while (std::any_of(candidates.begin(), candidates.end(), [](auto& c) { return c->Running(); })) {
        look();
        if (::testing::Test::HasFailure())
            break;
        // Give the savers room between looks, as menus are rebuilt now and then.
        ::usleep(3000);
    }
    for (auto& c : candidates)
        EXPECT_EQ(c->Report(), "") << "a candidate's save failed";
    look();

    // Every save went through at the first go: no rotation step failed.
    EXPECT_EQ(TestDataTree::Read(tree.ErrorLog()), "");
    // The newest five: the last save of all is in the top slot, and a
    // candidate's kept scores are its last ones.
    ASSERT_EQ(last.size(), size_t(kScoreSlots));
    EXPECT_EQ(last.back().save, kRounds);
    for (const SaveId& id : last)
        for (int later = id.save + 1; later <= kRounds; ++later)
            EXPECT_TRUE(std::count(last.begin(), last.end(), SaveId{id.writer, later}))
                << "score " << Name(id) << " kept, the newer " << Name({id.writer, later}) << " not";
    // The progress and options hold the last save of one of the candidates.
    const std::optional<SaveId> progress = WholeRun(TestDataTree::Read(Progress()));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->save, kRounds);
    const std::optional<SaveId> options = WholeOptions(TestDataTree::Read(OptionsFilePath(User())));
    ASSERT_TRUE(options);
    EXPECT_EQ(options->save, kRounds);
    EXPECT_TRUE(QFileInfo(User() + QStringLiteral("/usrdata.usr")).isFile());
    EXPECT_EQ(TestDataTree::Read(User() + QStringLiteral("/usrdata.usr")), "");
    // Nothing else is left in the folder: no temporary file, only the lock.
    QStringList names = QDir(User()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    EXPECT_EQ(names.join(u' '),
              QStringLiteral(".lock exam.qst.usr exam.qst.usr.flags exam.qst.usr.score1 exam.qst.usr.score2 "
                             "exam.qst.usr.score3 exam.qst.usr.score4 exam.qst.usr.score5 "
                             "option.usr passmark.cfg usrdata.usr"));
    std::printf("%d candidates x %d rounds of progress, score and options saves; the slots looked at %d times\n",
                kCandidates, kRounds, looks);
}

// Another program holds the lock of the User folder until it is killed.
class LockHolder {
public:
    explicit LockHolder(const QString& folder)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release_) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const FolderLock lock = FolderLock::TryForChange(folder);
            const char held = lock.Held() ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            char c;
            (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char held = 'n';
        holding_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { Kill(); }
    bool Holding() const { return holding_; }
    // Killed while holding it: the lock goes with the process.
    void Kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(release_[1]);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool holding_ = false;
};

TEST_F(SharedTreeTest, AProgramKeepingTheSavedWorkBusyMakesSavesFailAfterTheWaitAndNothingIsLost)
{
    const DataPaths paths = tree.Paths();
    qav::test::Routines data(platform, paths);
    const ExamRun run = RunOf({0, 7});
    SavedWork saves(run, data.log, data.files, data.paths);

    // What was saved before: a progress file, five scores, the options.
    WriteSavedFile(Progress(), TextOf({0, 1}));
    for (int s = 1; s <= kScoreSlots; ++s)
        StoreScore(data.files, Progress(), TextOf({0, s}));
    ASSERT_EQ(SaveOptions(User(), OptionsOf({0, 1})), 0);
    const auto unchanged = [&] {
        EXPECT_EQ(TestDataTree::Read(Progress()), TextOf({0, 1}));
        EXPECT_EQ(Slots(false), (std::vector<SaveId>{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
        EXPECT_EQ(TestDataTree::Read(OptionsFilePath(User())), FormatOptionsText(OptionsOf({0, 1})));
        // No temporary file is left behind.
        EXPECT_EQ(QDir(User()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 9);
    };

    LockHolder other(User());
    ASSERT_TRUE(other.Holding());
    FolderLock::SetWaits({std::chrono::milliseconds(60), std::chrono::milliseconds(10)});
    const int busy = EWOULDBLOCK;
    const QString why =
        QStringLiteral("Another QAV Demo program on this computer kept the saved work busy for more than 0.06 seconds");

    // The core saves fail with the reason; nothing changes.
    const auto failure = [](const auto& save) { return FailureOf(save).value_or(ErrorInfo{}); };
    EXPECT_EQ(failure([&] { WriteSavedFile(Progress(), TextOf({0, 6})); }).Number, busy);
    const ErrorInfo score = failure([&] { StoreScore(data.files, Progress(), TextOf({0, 6})); });
    EXPECT_EQ(score.Number, busy);
    EXPECT_EQ(score.Description, why);
    EXPECT_EQ(SaveOptions(User(), OptionsOf({0, 6})), busy);
    unchanged();

    // The candidate is told, the log names the save, the run stays.
    EXPECT_FALSE(saves.SaveProgress());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Your current progress could not be saved: ") + why
                  + QStringLiteral(".\r\n\r\nNothing was lost: the run goes on as it was, "
                                   "and you can save it again once the cause is put right."));
    platform.yesNoAnswers = {true, false};
    EXPECT_FALSE(ScoreStored(saves));
    ASSERT_EQ(platform.questions.size(), 2u);
    EXPECT_TRUE(platform.questions[0].text.startsWith(QStringLiteral("Your score could not be saved: ") + why));
    const QByteArray log = TestDataTree::Read(tree.ErrorLog());
    EXPECT_TRUE(log.contains("Location: Form1.Save_Progress_Click()"));
    EXPECT_TRUE(log.contains("Location: Form1.Save_Score_Click()"));
    EXPECT_TRUE(log.contains("Description of Error: " + why.toUtf8() + " [" + QByteArray::number(busy) + "]"));
    unchanged();

    // Restoring the defaults over a corrupt options file waits in turn too:
    // the defaults hold in memory, the file stays for the next try.
    TestDataTree::Write(OptionsFilePath(User()), "corrupt");
    const ReadOptionsResult read = ReadOptionsRestoringDefaults(User(), [] {});
    EXPECT_EQ(read.RestoreError, busy);
    EXPECT_EQ(FormatOptionsText(read.Values), kDefaultOptionsText.toByteArray());
    EXPECT_EQ(TestDataTree::Read(OptionsFilePath(User())), "corrupt");
    ASSERT_EQ(SaveOptions(User(), OptionsOf({0, 1})), busy);

    // The menus are still built: readers go on without the lock.
    CatalogueLists lists;
    lists.ExamList[0] = {kBank, QStringLiteral("Exam"), 0};
    lists.ExamCount = 1;
    EXPECT_EQ(ScoreEntries(lists, User()).size(), size_t(kScoreSlots));

    // Once the other program is gone, whatever way it went, saves go through.
    other.Kill();
    platform.messages.clear();
    EXPECT_TRUE(saves.SaveProgress());
    EXPECT_TRUE(ScoreStored(saves));
    EXPECT_EQ(TestDataTree::Read(Progress()), TextOf({0, 7}));
    EXPECT_EQ(Slots(), (std::vector<SaveId>{{0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 7}}));
}

// Two accounts on a tree shared by their group (its folders setgid and
// group-writable, as the installation makes them). The first, with umask
// 077, saves progress, a score, the options and a practise run's answers; its
// program logs and writes the page. Every file it leaves in the tree stays
// readable and writable by the group and writable by no one else, so the
// second account reads the options, opens the score, stores its own answers
// beside the first's and logs. (Run as root, the second account is a real
// other user of the group; else the modes alone are checked.)
TEST_F(SharedTreeTest, FilesAnAccountCreatesStayOpenToTheTreesGroupWhateverItsUmask)
{
    for (const QString& folder : {tree.LogFolder(), User()})
        ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 02770), 0);
    struct stat folder {};
    ASSERT_EQ(::stat(User().toLocal8Bit().constData(), &folder), 0);
    const DataPaths paths = tree.Paths();
    const QString otherBank = ProgressFilePath(User(), QStringLiteral("quiz.qst"));
    const QDateTime at(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
    Candidate first([&](const auto& fail) {
        ::umask(077);
        qav::test::FakePlatform own;
        tree.Install(own);
        qav::test::Routines data(own, paths);
        const ExamRun run = RunOf({0, 1});
        SavedWork saves(run, data.log, data.files, data.paths);
        if (!saves.SaveProgress() || !ScoreStored(saves))
            fail("progress or score not saved\n");
        if (SaveOptions(User(), OptionsOf({0, 1})) != 0)
            fail("options not saved\n");
        StorePracticeAnswers(PracticeFilePath(Progress()), {{1, {true, at}}});
        EnsureProgressFile(otherBank);  // an empty one: nothing saved for that bank
        data.log.Append(logsite::FormLoad, SystemError(EIO));
        if (!data.pages.Write(QStringLiteral("<p>a page</p>"), 0))
            fail("page not written\n");
    });
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.Report(), "");

    QStringList names;
    QDirIterator files(tree.DataRoot(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        names << files.fileName();
        struct stat st {};
        ASSERT_EQ(::lstat(path.toLocal8Bit().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0062, 0060u) << path.toStdString() << " has mode " << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(st.st_gid, folder.st_gid) << path.toStdString();
    }
    names.sort();
    EXPECT_EQ(names.join(u' '),
              QStringLiteral(".lock ErrorLog.log exam.qst.usr exam.qst.usr.flags exam.qst.usr.practice "
                             "exam.qst.usr.score1 option.usr passmark.cfg qtmp.htm quiz.qst.usr usrdata.usr"));

    if (::geteuid() != 0)
        return;
    // The second account: nobody, a member of the tree's group alone. The
    // folders above the tree let it through, as an installation's do.
    const QString base = tree.appData.chopped(QStringLiteral("/appdata/").size());
    ASSERT_EQ(::chmod(base.toLocal8Bit().constData(), 0755), 0);
    Candidate second([&](const auto& fail) {
        const gid_t group = folder.st_gid;
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(65534) != 0) {
            fail("cannot become another account\n");
            return;
        }
        ::umask(077);
        bool corrupt = false;
        const ReadOptionsResult options = ReadOptionsRestoringDefaults(User(), [&] { corrupt = true; });
        if (corrupt || options.Values != OptionsOf({0, 1}))
            fail("the options were lost\n");
        if (ReadSavedRunBytes(ScoreFilePath(Progress(), 1)) != TextOf({0, 1}))
            fail("the score cannot be opened\n");
        if (StorePracticeAnswers(PracticeFilePath(Progress()), {{2, {false, at}}}).Error != 0)
            fail("the first account's practice answers were not read\n");
        if (ReadPracticeFile(PracticeFilePath(Progress())).Record.size() != 2)
            fail("the answers were not stored beside the first account's\n");
        if (safefile::AppendNoFollow(paths.ErrorLogFile(), "an entry\r\n") != 0)
            fail("the log takes no entry\n");
        if (SaveOptions(User(), OptionsOf({0, 2})) != 0)
            fail("the options cannot be saved\n");
    });
    ASSERT_TRUE(second.Started());
    EXPECT_EQ(second.Report(), "");
}

}  // namespace
