// Fixed names in the shared data folders: whatever another account plants at
// one is never followed, never waited on and never written through.
#include "common/ProgramData.h"
#include "common/SafeFile.h"

#include "FakePlatform.h"
#include "TestDataTree.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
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
    DataPaths paths = tree.Paths();
    qint16 fontSize = 0;
    ProgramData data(platform, paths, fontSize);
    Plant(Planted::Pipe, tree.ErrorLog());

    data.Err = ErrorInfo{EIO, QStringLiteral("I/O error"), kOwnErrorSource};
    data.LogError(kMainWindowLogName, QStringLiteral("Form_Load()"), true, QString());

    EXPECT_TRUE(platform.Ended());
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

}  // namespace
