// The progress file every listed bank gets: created empty when missing, and
// holding progress once a run is saved; whatever else is at its name is left alone.
#include "savedwork/ProgressFiles.h"

#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class ProgressFileTest : public ::testing::Test {
protected:
    // Joins a file name onto the tree's user folder, where progress files live.
    QString Path(const char* name) const { return tree.UserFolder() + QLatin1Char('/') + QString::fromLatin1(name); }
    TestDataTree tree;
};

TEST_F(ProgressFileTest, AMissingProgressFileIsCreatedEmptyAndHoldsNoProgress)
{
    const QString path = ProgressFilePath(tree.UserFolder(), QStringLiteral("exam.qst"));
    EXPECT_EQ(path, tree.UserFolder() + QStringLiteral("/exam.qst.usr"));
    // False means no progress: the file was just created, zero bytes long.
    EXPECT_FALSE(EnsureProgressFile(path));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);

    TestDataTree::Write(path, "0");
    // A file already holding data reports progress and is left as it was.
    EXPECT_TRUE(EnsureProgressFile(path));
    EXPECT_EQ(TestDataTree::Read(path), "0");
}

TEST_F(ProgressFileTest, WhatIsPlantedAtAProgressNameIsNeitherFollowedNorWaitedOn)
{
    // Both targets lie outside the user folder; outside is never created, so a dangling link that
    // were followed would make it exist.
    const QString outside = tree.appData + QStringLiteral("outside");
    const QString victim = tree.appData + QStringLiteral("victim");
    TestDataTree::Write(victim, "keep me");
    // Mode 0200 leaves the victim writable but unreadable.
    ASSERT_EQ(::chmod(victim.toLocal8Bit().constData(), 0200), 0);  // writable, not readable
    ASSERT_EQ(::symlink(outside.toLocal8Bit().constData(), Path("dangling.usr").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), Path("victim.usr").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.usr").toLocal8Bit().constData(), 0666), 0);
    ASSERT_TRUE(QDir().mkdir(Path("folder.usr")));

    // Each planted thing reports no progress and stays in place; the pipe must not block the call
    // waiting for a writer.
    for (const char* name : {"dangling.usr", "victim.usr", "pipe.usr", "folder.usr"})
        EXPECT_FALSE(EnsureProgressFile(Path(name))) << name;

    EXPECT_FALSE(QFileInfo::exists(outside));
    // Readable again, so its contents can be checked for any write made through the link.
    ASSERT_EQ(::chmod(victim.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
}

TEST_F(ProgressFileTest, EveryListedBankOfAKindIsCheckedInListOrder)
{
    CatalogueLists lists;
    lists.QuizList[0] = {QStringLiteral("q0.qst"), QStringLiteral("Domain Demo 0")};
    lists.QuizList[1] = {QStringLiteral("q1.qst"), QStringLiteral("Domain Demo 1")};
    // QuizCount limits the check to the first two entries, so slot 2 reports false and no file is
    // made for it.
    lists.QuizCount = 2;
    TestDataTree::Write(Path("q1.qst.usr"), "saved");

    // The result is indexed by list position: q0 gets a new empty file and reports false, while
    // q1's existing saved file reports true.
    const auto hasProgress = EnsureProgressFiles(lists, BankKind::Quiz, tree.UserFolder());

    EXPECT_FALSE(hasProgress[0]);
    EXPECT_TRUE(hasProgress[1]);
    EXPECT_FALSE(hasProgress[2]);
    EXPECT_TRUE(QFileInfo(Path("q0.qst.usr")).isFile());
    EXPECT_FALSE(QFileInfo::exists(Path("q2.qst.usr")));
}

}  // namespace
