// The score history without windows: the five score slots of a bank, the
// entries of the score menu, and the bank a score file belongs to.
#include "savedwork/ProgressFiles.h"
#include "savedwork/ScoreHistory.h"

#include "common/DateText.h"
#include "FakePlatform.h"
#include "Routines.h"
#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace qav;
using qav::test::FakePlatform;
using qav::test::TestDataTree;

namespace {

// Each test gets a fresh data tree installed into a fake platform and routines built on both;
// progress is the saved-run path of exam.qst, whose score slots the tests fill and read.
class ScoreSlotsTest : public ::testing::Test {
protected:
    ScoreSlotsTest()
    {
        tree.Install(platform);
    }

    // Slot n of exam.qst, for example exam.qst.usr.score3 in the user folder.
    QString Slot(int n) const { return ScoreFilePath(progress, n); }

    // Slots 1..5 that hold a file, with what each holds.
    std::map<int, QByteArray> Slots() const
    {
        // Only regular files count, so a folder or pipe at a slot leaves that slot out of the map.
        std::map<int, QByteArray> inUse;
        for (int n = 1; n <= kScoreSlots; ++n)
            if (QFileInfo(Slot(n)).isFile())
                inUse[n] = TestDataTree::Read(Slot(n));
        return inUse;
    }

    void Fill(const std::set<int>& slotNumbers)
    {
        // Each file holds its own slot number, so a move shows as "score 4" turning up in slot 3.
        for (int n : slotNumbers)
            TestDataTree::Write(Slot(n), "score " + QByteArray::number(n));
    }

    TestDataTree tree;
    FakePlatform platform;
    // Members are built in the order declared, so tree and platform exist before routines takes
    // them.
    qav::test::Routines routines{platform, tree.Paths()};
    QString progress = ProgressFilePath(tree.UserFolder(), QStringLiteral("exam.qst"));
};

TEST_F(ScoreSlotsTest, TheNextScoreGoesAboveTheHighestSlotInUse)
{
    EXPECT_EQ(Slot(3), tree.UserFolder() + QStringLiteral("/exam.qst.usr.score3"));
    const struct {
        std::set<int> present;
        int next;
    } cases[] = {{{}, 1}, {{1}, 2}, {{1, 2}, 3}, {{3}, 4}, {{1, 2, 3, 4}, 5}, {{2, 4}, 5}};
    for (const auto& c : cases) {
        // Slots are cleared between cases, since all cases share one fixture.
        for (int n = 1; n <= kScoreSlots; ++n)
            QFile::remove(Slot(n));
        Fill(c.present);
        // The next slot is one above the highest in use, even past a gap: {2, 4} gives 5.
        EXPECT_EQ(NextScoreFile(routines.files, progress), Slot(c.next)) << c.next;
        std::map<int, QByteArray> expected;  // nothing moved
        for (int n : c.present)
            expected[n] = "score " + QByteArray::number(n);
        EXPECT_EQ(Slots(), expected) << c.next;
    }
}

TEST_F(ScoreSlotsTest, ASixthScoreMovesTheOthersDownAndDropsTheOldest)
{
    Fill({1, 2, 3, 4, 5});
    // With all five slots full, the four newest move down one, score 1 goes, and slot 5 is
    // returned empty.
    const QString next = NextScoreFile(routines.files, progress);
    EXPECT_EQ(next, Slot(5));
    const std::map<int, QByteArray> moved = {{1, "score 2"}, {2, "score 3"}, {3, "score 4"}, {4, "score 5"}};
    EXPECT_EQ(Slots(), moved);

    TestDataTree::Write(next, "score 6");
    // Writing the new score fills five slots again.
    EXPECT_EQ(Slots().size(), 5u);
    // The move must leave the fake platform reporting no end.
    EXPECT_FALSE(platform.Ended());
}

TEST_F(ScoreSlotsTest, AGapIsClosedBeforeAnyScoreIsDropped)
{
    // The shapes a save killed half-way through its move leaves behind.
    const struct {
        std::set<int> present;
        std::map<int, QByteArray> after;
    } cases[] = {
        {{1, 2, 4, 5}, {{1, "score 1"}, {2, "score 2"}, {3, "score 4"}, {4, "score 5"}}},
        {{1, 2, 3, 5}, {{1, "score 1"}, {2, "score 2"}, {3, "score 3"}, {4, "score 5"}}},
        {{2, 3, 4, 5}, {{1, "score 2"}, {2, "score 3"}, {3, "score 4"}, {4, "score 5"}}},
        {{1, 5}, {{1, "score 1"}, {4, "score 5"}}},
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= kScoreSlots; ++n)
            QFile::remove(Slot(n));
        Fill(c.present);
        // Each file above the lowest empty slot moves down one, so slot 5 comes free without
        // dropping a score; {1, 5} moves only score 5, to slot 4.
        EXPECT_EQ(NextScoreFile(routines.files, progress), Slot(5));
        EXPECT_EQ(Slots(), c.after) << *c.present.begin();
    }
    EXPECT_FALSE(platform.Ended());
}

TEST_F(ScoreSlotsTest, WhatIsPlantedAtASlotIsNeverFollowedAndHoldsNoScore)
{
    // A regular file outside the slots, which a link at slot 3 points to.
    const QString victim = tree.appData + QStringLiteral("victim");
    TestDataTree::Write(victim, "not a score");
    const QByteArray at = Slot(3).toLocal8Bit();
    const struct {
        const char* what;
        std::function<void()> plant;
        std::map<int, QByteArray> after;
        bool slotFree;  // the planted thing is gone
    } cases[] = {
        {"link", [&] { ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), at.constData()), 0); },
         {{1, "score 1"}, {2, "score 2"}, {3, "score 4"}, {4, "score 5"}}, true},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(at.constData(), 0666), 0); },
         {{1, "score 1"}, {2, "score 2"}, {3, "score 4"}, {4, "score 5"}}, true},
        {"empty folder", [&] { ASSERT_TRUE(QDir().mkdir(Slot(3))); },
         {{1, "score 1"}, {2, "score 2"}, {3, "score 4"}, {4, "score 5"}}, true},
        // A folder that cannot be taken away keeps its slot out of use: four
        // slots are left, full, so the oldest goes, and only the oldest.
        {"folder with a file", [&] { ASSERT_TRUE(QDir().mkpath(Slot(3) + QStringLiteral("/inside"))); },
         {{1, "score 2"}, {2, "score 4"}, {4, "score 5"}}, false},
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= kScoreSlots; ++n)
            QFile::remove(Slot(n));
        Fill({1, 2, 4, 5});
        c.plant();
        // KeptScoreFiles counts only the four regular files, not what was planted.
        ASSERT_EQ(KeptScoreFiles(progress).size(), 4u) << c.what;
        // The log's size before the call, so each case must add to it.
        const qint64 logged = QFile(tree.ErrorLog()).size();

        // Link, pipe and empty folder are taken away and slot 3 treated as a gap; a folder with
        // contents stays, so scores in slots 2, 4 and 5 shift down past it and score 1 is dropped.
        EXPECT_EQ(NextScoreFile(routines.files, progress), Slot(5)) << c.what;
        EXPECT_EQ(Slots(), c.after) << c.what;
        // The slot is still held by a non-file exactly when the plant could not be removed.
        EXPECT_EQ(QFileInfo::exists(Slot(3)) && !QFileInfo(Slot(3)).isFile(), !c.slotFree) << c.what;
        EXPECT_GT(QFile(tree.ErrorLog()).size(), logged) << c.what;
        // Removes whatever is left at slot 3 before the next case.
        QDir(Slot(3)).removeRecursively();
    }
    // The link was removed, not followed: its target keeps its text.
    EXPECT_EQ(TestDataTree::Read(victim), "not a score");
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    // The log names the slot path and the location of the check.
    EXPECT_TRUE(log.contains(QStringLiteral("Not a regular file: ") + Slot(3))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Program_Data.File_Exists"))) << log.toStdString();
    EXPECT_FALSE(platform.Ended());
}

class ScoreMenuTest : public ::testing::Test {
protected:
    void Score(const char* bankFile, int slot)
    {
        // Writes a score file at the given slot of a bank, on the path Path builds.
        TestDataTree::Write(Path(bankFile, slot), "score");
    }
    QString Path(const char* bankFile, int slot) const
    {
        return ScoreFilePath(ProgressFilePath(tree.UserFolder(), QString::fromLatin1(bankFile)), slot);
    }

    TestDataTree tree;
};

TEST_F(ScoreMenuTest, EntriesFollowTheFolderListingThenTheSlots)
{
    // Folder listing: a.qst (quiz), b.qst (exam), c.qst (exam, no scores),
    // d.qst (exam and quiz).
    CatalogueLists lists;
    lists.ExamList[0] = {QStringLiteral("d.qst"), QStringLiteral("D as exam"), 3};
    lists.ExamList[1] = {QStringLiteral("b.qst"), QStringLiteral("B"), 1};
    lists.ExamList[2] = {QStringLiteral("c.qst"), QStringLiteral("C"), 2};
    lists.ExamCount = 3;
    lists.QuizList[0] = {QStringLiteral("d.qst"), QStringLiteral("D as quiz"), 3};
    lists.QuizList[1] = {QStringLiteral("a.qst"), QStringLiteral("A"), 0};
    lists.QuizCount = 2;
    // Past QuizCount, so e.qst is not listed even though it has a score.
    lists.QuizList[2] = {QStringLiteral("e.qst"), QStringLiteral("Beyond the count"), 4};
    Score("a.qst", 4);
    Score("a.qst", 2);
    Score("b.qst", 1);
    Score("d.qst", 5);
    Score("e.qst", 1);
    QDir().mkdir(Path("c.qst", 1));  // not a score file

    const std::vector<ScoreEntry> entries = ScoreEntries(lists, tree.UserFolder());

    // Entries come a, b, d although the exam list puts d first; within a bank slots run upward,
    // and a bank listed as exam and quiz gets an entry under each title with the same path.
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("A"), Path("a.qst", 2)},         {QStringLiteral("A"), Path("a.qst", 4)},
        {QStringLiteral("B"), Path("b.qst", 1)},         {QStringLiteral("D as exam"), Path("d.qst", 5)},
        {QStringLiteral("D as quiz"), Path("d.qst", 5)},
    };
    std::vector<std::pair<QString, QString>> got;
    for (const ScoreEntry& e : entries)
        got.emplace_back(e.Title, e.Path);
    EXPECT_EQ(got, expected);
}

TEST_F(ScoreMenuTest, TheCaptionCarriesTheTimeTheScoreWasSaved)
{
    CatalogueLists lists;
    lists.ExamList[0] = {QStringLiteral("b.qst"), QStringLiteral("Sample QAV Demo Exam"), 0};
    lists.ExamCount = 1;
    Score("b.qst", 1);
    const QDateTime saved(QDate(2026, 3, 4), QTime(17, 8, 9));
    {
        // The file is closed when this block ends, before ScoreEntries reads its time.
        QFile file(Path("b.qst", 1));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(saved, QFileDevice::FileModificationTime));
    }

    const std::vector<ScoreEntry> entries = ScoreEntries(lists, tree.UserFolder());

    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].SavedAt, saved);
    // The caption is the title, then the saved time in GeneralDateTime form inside "(Saved on:
    // ...)".
    EXPECT_EQ(ScoreCaption(entries[0]),
              QStringLiteral("Sample QAV Demo Exam (Saved on: ") + GeneralDateTime(saved) + QLatin1Char(')'));
}

TEST(BankOfScoreFileTest, TheNameBeforeTheScoreSuffixFindsTheListedBank)
{
    CatalogueLists lists;
    lists.ExamList[0] = {QStringLiteral("x.qst"), QStringLiteral("X"), 0};
    lists.ExamList[1] = {QStringLiteral("dup.qst"), QStringLiteral("Dup 1"), 1};
    lists.ExamList[2] = {QStringLiteral("dup.qst"), QStringLiteral("Dup 2"), 2};
    lists.ExamList[3] = {QStringLiteral("both.qst"), QStringLiteral("Both"), 3};
    // A bank named just a, so a score file can be tried against it as well as against the quiz
    // named a.usr.score2.qst.
    lists.ExamList[4] = {QStringLiteral("a"), QStringLiteral("A"), 4};
    lists.ExamCount = 5;
    lists.QuizList[0] = {QStringLiteral("q.qst"), QStringLiteral("Q"), 5};
    lists.QuizList[1] = {QStringLiteral("both.qst"), QStringLiteral("Both"), 3};
    lists.QuizList[2] = {QStringLiteral("a.usr.score2.qst"), QStringLiteral("Odd name"), 6};
    lists.QuizCount = 3;

    // kind names the list and index the place in it, not the third field of the listed entry.
    struct Found {
        BankKind kind;
        int index;
    };
    // Only the file name counts and only its last .usr.scoreN, with N from 1 to 5; a name listed
    // twice finds the later entry, and one in both lists finds its exam entry.
    const struct {
        const char* path;
        std::optional<Found> bank;
    } cases[] = {
        {"/data/User/x.qst.usr.score1", Found{BankKind::Exam, 0}},
        {"dup.qst.usr.score5", Found{BankKind::Exam, 2}},
        {"both.qst.usr.score3", Found{BankKind::Exam, 3}},
        {"q.qst.usr.score2", Found{BankKind::Quiz, 0}},
        {"/data/old.usr.score1/q.qst.usr.score4", Found{BankKind::Quiz, 0}},
        {"a.usr.score2.qst.usr.score1", Found{BankKind::Quiz, 2}},
        {"a.usr.score2.qst.usr.score4", Found{BankKind::Quiz, 2}},
        {"gone.qst.usr.score1", std::nullopt},
        {"x.qst.usr", std::nullopt},
        {"x.qst.usr.score6", std::nullopt},
        {"x.qst.usr.score2.bak", std::nullopt},
        {"a.usr.score2.qst", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<ListedBank> bank = BankOfScoreFile(lists, QString::fromLatin1(c.path));
        EXPECT_EQ(bank.has_value(), c.bank.has_value()) << c.path;
        if (bank && c.bank) {
            EXPECT_EQ(bank->Kind, c.bank->kind) << c.path;
            EXPECT_EQ(bank->Index, c.bank->index) << c.path;
        }
    }
}

}  // namespace
