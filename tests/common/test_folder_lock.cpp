// The lock that programs sharing a data folder take turns with: opened as
// safely as every fixed name, held by one change at a time across processes
// and threads, nested freely within one, and never waited for by a reader of a
// folder that no change has touched.
#include "common/FolderLock.h"
#include "common/ErrorLog.h"
#include "common/SafeFile.h"

#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    FolderLockTest() { FolderLock::SetWaits({std::chrono::milliseconds(30), std::chrono::milliseconds(30)}); }
    ~FolderLockTest() override { FolderLock::SetWaits({}); }

    QString LockFile() const { return tree.UserFolder() + u'/' + kFolderLockName; }

    // Whether a change of folder in another process gets the lock at once.
    static bool AnotherProgramCanChange(const QString& folder)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            FolderLock::SetWaits({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
            ::_exit(FolderLock::TryForChange(folder).Held() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    TestDataTree tree;
};

TEST_F(FolderLockTest, AReaderCreatesNothingAndAChangeCreatesTheLockFileAsAnyOtherFile)
{
    const QString user = tree.UserFolder();
    {
        const FolderLock reading = FolderLock::ForReading(user);
        EXPECT_FALSE(reading.Held());
        EXPECT_FALSE(QFileInfo::exists(LockFile()));
    }
    const mode_t before = ::umask(027);
    {
        const FolderLock change = FolderLock::ForChange(user);
        EXPECT_TRUE(change.Held());
    }
    ASSERT_EQ(safefile::ReplaceAtomically(user + QStringLiteral("/option.usr"), "1"), 0);
    ::umask(before);
    struct stat lock {};
    struct stat options {};
    ASSERT_EQ(::lstat(LockFile().toLocal8Bit().constData(), &lock), 0);
    ASSERT_EQ(::lstat((user + QStringLiteral("/option.usr")).toLocal8Bit().constData(), &options), 0);
    EXPECT_TRUE(S_ISREG(lock.st_mode));
    EXPECT_EQ(lock.st_mode & 07777, 0640u);
    EXPECT_EQ(options.st_mode & 07777, lock.st_mode & 07777);
    EXPECT_EQ(lock.st_size, 0);
    // Now there is a lock to read in turn with.
    EXPECT_TRUE(FolderLock::ForReading(user).Held());
}

TEST_F(FolderLockTest, OneChangeAtATimeAcrossProgramsAndThreadsNestedFreelyWithinOne)
{
    const QString user = tree.UserFolder();
    ASSERT_TRUE(AnotherProgramCanChange(user));
    {
        const FolderLock outer = FolderLock::ForChange(user);
        {
            // The same folder by another spelling is the same lock.
            const FolderLock inner = FolderLock::ForChange(user + QStringLiteral("/../User/"));
            const FolderLock reading = FolderLock::ForReading(user);
            EXPECT_TRUE(inner.Held());
            EXPECT_TRUE(reading.Held());
        }
        // The inner ones gave nothing up.
        EXPECT_FALSE(AnotherProgramCanChange(user));
        bool otherThread = true;
        std::thread([&] { otherThread = FolderLock::TryForChange(user).Held(); }).join();
        EXPECT_FALSE(otherThread);
    }
    EXPECT_TRUE(AnotherProgramCanChange(user));

    // Readers share the lock with each other and keep changes out.
    {
        const FolderLock reading = FolderLock::ForReading(user);
        ASSERT_TRUE(reading.Held());
        bool otherReader = false;
        std::thread([&] { otherReader = FolderLock::ForReading(user).Held(); }).join();
        EXPECT_TRUE(otherReader);
        EXPECT_FALSE(AnotherProgramCanChange(user));
        // A change begun inside a reading of the same folder would wait for itself.
        const FolderLock change = FolderLock::TryForChange(user);
        EXPECT_FALSE(change.Held());
        EXPECT_EQ(change.Failure().Number, EDEADLK);
    }
    EXPECT_TRUE(AnotherProgramCanChange(user));
}

TEST_F(FolderLockTest, ALockFileRemovedByHandWhileAChangeWaitsIsNotLockedInVain)
{
    const QString user = tree.UserFolder();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Another program holds the lock, then removes its file and ends while
    // this one waits for it.
    const pid_t other = ::fork();
    if (other == 0) {
        const FolderLock held = FolderLock::ForChange(user);
        (void)!::write(ready[1], "y", 1);
        ::usleep(200 * 1000);
        ::unlink(LockFile().toLocal8Bit().constData());
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    FolderLock::SetWaits({std::chrono::seconds(20), std::chrono::milliseconds(30)});
    const FolderLock change = FolderLock::TryForChange(user);
    ::waitpid(other, nullptr, 0);
    ASSERT_TRUE(change.Held());
    // What it holds is the lock file that stands at the name now.
    EXPECT_TRUE(QFileInfo(LockFile()).isFile());
    EXPECT_FALSE(AnotherProgramCanChange(user));
}

TEST_F(FolderLockTest, AnythingButARegularFileAtTheLockNameFailsAChangeAndIsNeverFollowed)
{
    const QString victim = tree.appData + QStringLiteral("victim.txt");
    TestDataTree::Write(victim, "keep me");
    const QString saved = tree.UserFolder() + QStringLiteral("/exam.qst.usr");
    TestDataTree::Write(saved, "old progress");
    const struct {
        const char* name;
        int error;
    } cases[] = {{"link", ELOOP}, {"dangling link", ELOOP}, {"named pipe", EINVAL}, {"folder", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray native = LockFile().toLocal8Bit();
        const std::string what = c.name;
        if (what == "link")
            ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), native.constData()), 0);
        else if (what == "dangling link")
            ASSERT_EQ(
                ::symlink((tree.appData + QStringLiteral("nowhere")).toLocal8Bit().constData(), native.constData()), 0);
        else if (what == "named pipe")
            ASSERT_EQ(::mkfifo(native.constData(), 0666), 0);
        else
            ASSERT_TRUE(QDir().mkdir(LockFile()));

        const FolderLock change = FolderLock::TryForChange(tree.UserFolder());
        EXPECT_FALSE(change.Held());
        EXPECT_EQ(change.Failure().Number, c.error);
        EXPECT_TRUE(change.Failure().Description.startsWith(QStringLiteral("The lock file ") + LockFile()));
        // A save fails with it and keeps the old file; a reader goes on.
        const std::optional<ErrorInfo> failure = FailureOf([&] { ReplaceUnderFolderLock(saved, "new progress"); });
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Number, c.error);
        EXPECT_EQ(TestDataTree::Read(saved), "old progress");
        EXPECT_FALSE(FolderLock::ForReading(tree.UserFolder()).Held());
        // The new progress staged beside it is gone again.
        EXPECT_EQ(QDir(tree.UserFolder()).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden).size(), 0);

        if (what == "folder")
            QDir().rmdir(LockFile());
        else
            QFile::remove(LockFile());
    }
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
    EXPECT_FALSE(QFileInfo::exists(tree.appData + QStringLiteral("nowhere")));
}

}  // namespace
