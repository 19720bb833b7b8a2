// Fixed names in the shared data folders: whatever another account plants at
// one is never followed, never waited on and never written through.
#include "common/SafeFile.h"

#include "FakePlatform.h"
#include "Routines.h"
#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

enum class Planted { Link, DanglingLink, Pipe, Folder };

class SafeFileTest : public ::testing::Test {
protected:
    SafeFileTest() { TestDataTree::Write(victim, "keep me"); }

    // Plants what at path; the link points at the victim file.
    void Plant(Planted what, const QString& path) const
    {
        const QByteArray native = path.toLocal8Bit();
        switch (what) {
        case Planted::Link:
            ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), native.constData()), 0);
            break;
        case Planted::DanglingLink:
            ASSERT_EQ(::symlink((tree.appData + QStringLiteral("nowhere")).toLocal8Bit().constData(), native.constData()),
                      0);
            break;
        case Planted::Pipe:
            ASSERT_EQ(::mkfifo(native.constData(), 0666), 0);
            break;
        case Planted::Folder:
            ASSERT_TRUE(QDir().mkdir(path));
            break;
        }
    }

    TestDataTree tree;
    const QString victim = tree.appData + QStringLiteral("victim.txt");
};

const struct {
    const char* name;
    Planted what;
    int readError;
} kPlanted[] = {
    {"link", Planted::Link, ELOOP},
    {"dangling link", Planted::DanglingLink, ELOOP},
    {"named pipe", Planted::Pipe, EINVAL},
    {"folder", Planted::Folder, EISDIR},
};

TEST_F(SafeFileTest, ReadingAnythingButARegularFileFailsAtOnce)
{
    for (const auto& c : kPlanted) {
        const QString path = tree.UserFolder() + QStringLiteral("/%1.usr").arg(QString::fromLatin1(c.name));
        Plant(c.what, path);
        const safefile::ReadResult read = safefile::ReadRegularFile(path, 100);
        EXPECT_EQ(read.error, c.readError) << c.name;
        EXPECT_TRUE(read.bytes.isEmpty()) << c.name;
        EXPECT_EQ(safefile::CreateEmptyExclusively(path), EEXIST) << c.name;
        EXPECT_NE(safefile::AppendNoFollow(path, "appended"), 0) << c.name;
    }
    // A second name of the victim, a hard link, is not appended to either.
    const QString hard = tree.UserFolder() + QStringLiteral("/hard.usr");
    ASSERT_EQ(::link(victim.toLocal8Bit().constData(), hard.toLocal8Bit().constData()), 0);
    EXPECT_EQ(safefile::AppendNoFollow(hard, "appended"), EMLINK);
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
    EXPECT_FALSE(QFileInfo::exists(tree.appData + QStringLiteral("nowhere")));
}

TEST_F(SafeFileTest, AReplacedNameGetsANewFileAndTheLinkTargetStaysUntouched)
{
    for (const Planted what : {Planted::Link, Planted::Pipe}) {
        const QString path = tree.UserFolder() + QStringLiteral("/option.usr");
        QFile::remove(path);
        Plant(what, path);
        ASSERT_EQ(safefile::ReplaceAtomically(path, "1\r\n0"), 0);
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(TestDataTree::Read(path), "1\r\n0");
    }
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(tree.UserFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

TEST_F(SafeFileTest, ReadsStopAtTheMaximum)
{
    const QString path = tree.UserFolder() + QStringLiteral("/big");
    TestDataTree::Write(path, QByteArray(5000, 'x'));
    const struct {
        qsizetype max;
        qsizetype got;
        bool truncated;
    } cases[] = {{5000, 5000, false}, {4999, 4999, true}, {1, 1, true}, {100000, 5000, false}};
    for (const auto& c : cases) {
        const safefile::ReadResult read = safefile::ReadRegularFile(path, c.max);
        EXPECT_EQ(read.error, 0);
        EXPECT_EQ(read.bytes.size(), c.got) << c.max;
        EXPECT_EQ(read.truncated, c.truncated) << c.max;
    }
}

TEST_F(SafeFileTest, APipeAtTheLogNameNeitherHangsNorKeepsAFatalErrorFromEndingTheProgram)
{
    qav::test::FakePlatform platform;
    tree.Install(platform);
    qav::test::Routines routines(platform, tree.Paths());
    Plant(Planted::Pipe, tree.ErrorLog());

    EXPECT_TRUE(qav::test::Ends([&] { routines.log.Fatal(logsite::FormLoad, SystemError(EIO)); }));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Drovanel Error"));
}

TEST_F(SafeFileTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole)
{
    const QString path = tree.UserFolder() + QStringLiteral("/exam.qst.usr.score1");
    const QByteArray oldText = QByteArray(3000, 'o');
    // The writer alternates two texts of different lengths, so a torn file
    // shows as a length or a mixture that neither has.
    const QByteArray texts[] = {QByteArray(4000, 'n'), QByteArray(2500, 'm')};
    std::mt19937 random(20261213);
    for (int kill = 0; kill < 60; ++kill) {
        ASSERT_EQ(safefile::ReplaceAtomically(path, oldText), 0);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            for (int n = 0;; ++n) {
                safefile::ReplaceAtomically(path, texts[n % 2]);
                if (n == 0)
                    (void)!::write(ready[1], "1", 1);
            }
        }
        ::close(ready[1]);
        // Half the kills come while the first replacement may still be under
        // way, half once it is done and later ones are.
        if (kill % 2 == 1) {
            char done;
            ASSERT_EQ(::read(ready[0], &done, 1), 1);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);

        const QByteArray now = TestDataTree::Read(path);
        const bool whole = now == texts[0] || now == texts[1] || (kill % 2 == 0 && now == oldText);
        ASSERT_TRUE(whole) << "torn after kill " << kill << ": " << now.size() << " bytes";
    }
}

// Backdates the file at path by seconds.
void Age(const QString& path, int seconds)
{
    struct timespec times[2] {};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST_F(SafeFileTest, LeftoversOfCutShortSavesGoAndNothingElseDoes)
{
    const QString user = tree.UserFolder();
    const QString progress = user + QStringLiteral("/exam.qst.usr");
    // A writer that is gone: a child that has ended and been waited for.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QString running = QString::number(::getppid());
    const QString ended = QString::number(gone);
    const struct {
        QString name;
        int age;  // seconds
        bool leftover;
    } files[] = {
        {QStringLiteral("exam.qst.usr.tmp") + ended + QStringLiteral(".a1B2c3"), 0, true},
        {QStringLiteral("exam.qst.usr.tmp") + running + QStringLiteral(".a1B2c3"), 0, false},  // still being saved
        {QStringLiteral("exam.qst.usr.tmp") + running + QStringLiteral(".x9Y8z7"), 2 * 3600, true},
        {QStringLiteral("exam.qst.usr.Xy12Zw"), 2 * 3600, true},  // of an earlier version
        {QStringLiteral("exam.qst.usr.Xy12Zq"), 60, false},       // perhaps being saved by one
        {QStringLiteral("exam.qst.usr.score.new"), 2 * 3600, true},
        {QStringLiteral("exam.qst.usr.score3"), 2 * 3600, false},
        {QStringLiteral("exam.qst.usr"), 2 * 3600, false},
        {QStringLiteral("notes.txt.Ab12Cd"), 2 * 3600, false},  // not a name of ours
    };
    for (const auto& f : files) {
        TestDataTree::Write(user + QLatin1Char('/') + f.name, "x");
        Age(user + QLatin1Char('/') + f.name, f.age);
    }
    // Only regular files are removed; a link is never followed.
    const QString link = progress + QStringLiteral(".tmp") + ended + QStringLiteral(".L1nk00");
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);

    // A save removes the leftovers of its own name; start-up those of every name.
    EXPECT_EQ(safefile::ReplaceAtomically(progress, "new"), 0);
    EXPECT_FALSE(QFileInfo::exists(progress + QStringLiteral(".tmp") + ended + QStringLiteral(".a1B2c3")));
    EXPECT_TRUE(QFileInfo::exists(progress + QStringLiteral(".score.new")));
    safefile::RemoveLeftoversIn(user);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(user + QLatin1Char('/') + f.name), !f.leftover) << f.name.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
    EXPECT_EQ(TestDataTree::Read(progress), "new");
}

// A file of the data tree stays readable and writable by the group that
// shares the tree whatever the umask of the account that created it, and is
// never writable by others; a file saved elsewhere takes what the umask leaves.
TEST_F(SafeFileTest, NewFilesOfASharedTreeStayOpenToItsGroupWhateverTheUmask)
{
    using safefile::Mode;
    const struct {
        mode_t umask;
        mode_t folder;
        Mode kind;
        mode_t expected;
    } cases[] = {
        // A tree shared by a group: its folders setgid and group-writable.
        {077, 02770, Mode::DataTree, 0660},
        {022, 02775, Mode::DataTree, 0664},
        {000, 02775, Mode::DataTree, 0664},
        // A tree of one user.
        {077, 0755, Mode::DataTree, 0600},
        {022, 0755, Mode::DataTree, 0644},
        {002, 0755, Mode::DataTree, 0664},
        {000, 0777, Mode::DataTree, 0664},
        // Saved elsewhere: the umask alone.
        {077, 02770, Mode::Umask, 0600},
        {022, 02775, Mode::Umask, 0644},
        {000, 0755, Mode::Umask, 0666},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString dir = tree.UserFolder() + QStringLiteral("/m") + QString::number(++n);
        ASSERT_TRUE(QDir().mkdir(dir));
        ASSERT_EQ(::chmod(dir.toLocal8Bit().constData(), c.folder), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::umask(c.umask);
            bool ok = safefile::ReplaceAtomically(dir + QStringLiteral("/replaced"), "x", c.kind) == 0;
            QStringList made{QStringLiteral("/replaced")};
            if (c.kind == Mode::DataTree) {
                ok = ok && safefile::AppendNoFollow(dir + QStringLiteral("/appended"), "x") == 0;
                ok = ok && safefile::CreateEmptyExclusively(dir + QStringLiteral("/created")) == 0;
                const int lock = safefile::OpenLockFile(dir + QStringLiteral("/.lock"), true);
                ok = ok && lock >= 0 && ::close(lock) == 0;
                made << QStringLiteral("/appended") << QStringLiteral("/created") << QStringLiteral("/.lock");
            }
            for (const QString& name : made) {
                struct stat st {};
                ok = ok && ::stat((dir + name).toLocal8Bit().constData(), &st) == 0
                    && (st.st_mode & 07777) == c.expected;
            }
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "umask " << std::oct << c.umask << ", folder " << c.folder << ", "
            << (c.kind == Mode::DataTree ? "data tree" : "elsewhere");
    }
}

}  // namespace
