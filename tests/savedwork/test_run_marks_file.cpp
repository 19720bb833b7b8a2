// The marks file beside a progress file: written and read back, tied to the
// progress it was saved with, and every damaged form read as an error.
#include "savedwork/RunMarksFile.h"

#include "common/QavError.h"
#include "savedwork/SavedRun.h"
#include "ErrorOf.h"
#include "TestDataTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

using namespace qav;
using qav::test::ErrorOf;
using qav::test::TestDataTree;

namespace {

// The progress text of a run of four questions, as the program writes it.
QByteArray Progress(int current)
{
    // Progress sets both positions to current, so Progress(3) and Progress(2) give different
    // progress texts, which the stale check below relies on.
    RunSnapshot run;
    run.CurrentPosition = current;
    run.FurthestPosition = current;
    run.Order = {3, 1, 4, 2};
    run.Answers = {Choice::A, Choice::B, Choice::None, Choice::None};
    return SavedRunText(run);
}

TEST(RunMarksFileTest, MarksRoundTripTiedToTheirProgress)
{
    const QByteArray progress = Progress(3);
    // Each set of marks, the empty one included, must read back equal when checked against the
    // same progress it was written with.
    for (const RunMarks& marks : {RunMarks{}, RunMarks{{2}, {}}, RunMarks{{1, 3}, {1, 2, 3}}}) {
        const QByteArray text = RunMarksText(marks, progress);
        EXPECT_EQ(ReadRunMarks(text, progress), marks);
    }
    // The text begins with a progress check line, then a flagged line and a viewed line in that
    // order, each position list ascending and each line ending in CR LF.
    const QByteArray text = RunMarksText({{1, 3}, {2}}, progress);
    EXPECT_TRUE(text.startsWith("progress "));
    EXPECT_TRUE(text.endsWith("\r\nflagged 1 3\r\nviewed 2\r\n"));

    // Saved with other progress: they do not apply.
    const std::optional<QavError> stale = ErrorOf([&] { ReadRunMarks(text, Progress(2)); });
    // A mismatch gives EBADMSG, the same number a damaged file gives, and only the description
    // tells the two apart.
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->info().Number, EBADMSG);
    EXPECT_TRUE(stale->info().Description.contains(QStringLiteral("other saved progress")));
}

TEST(RunMarksFileTest, EveryDamagedFormIsABadMessage)
{
    const QByteArray progress = Progress(3);
    const QByteArray good = RunMarksText({{1, 3}, {2}}, progress);
    // head is the first line with its CR LF, so each case built on it damages only the lines after
    // the check and still carries matching progress.
    const QByteArray head = good.left(good.indexOf("\r\n") + 2);
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut after the first line", head},
        {"cut inside the flagged line", head + "flagged 1 3"},
        {"a line too many", good + "viewed 2\r\n"},
        {"lines swapped", head + "viewed 2\r\nflagged 1 3\r\n"},
        {"a key run into its list", head + "flagged1 3\r\nviewed 2\r\n"},
        {"position 0", head + "flagged 0 3\r\nviewed 2\r\n"},
        {"out of order", head + "flagged 3 1\r\nviewed 2\r\n"},
        {"twice", head + "flagged 1 1\r\nviewed 2\r\n"},
        {"not a number", head + "flagged 1 x\r\nviewed 2\r\n"},
        {"negative", head + "flagged -1\r\nviewed 2\r\n"},
        {"too wide", head + "flagged 99999999999\r\nviewed 2\r\n"},
        {"no check", "flagged 1 3\r\nviewed 2\r\n\r\n"},
        {"binary", QByteArray("\0\xff\r\n\x01\r\n\x02", 7)},
    };
    // Every case, from empty text to binary bytes, must raise an error numbered EBADMSG; the
    // case's name is printed when one does not.
    for (const auto& c : cases) {
        const std::optional<QavError> e = ErrorOf([&] { ReadRunMarks(c.text, progress); });
        ASSERT_TRUE(e) << c.what;
        EXPECT_EQ(e->info().Number, EBADMSG) << c.what;
    }
    // Line ends of LF alone and extra blanks between positions read the same.
    QByteArray lf = good;
    lf.replace("\r\n", "\n");
    EXPECT_EQ(ReadRunMarks(lf, progress), (RunMarks{{1, 3}, {2}}));
    QByteArray spaced = good;
    spaced.replace("flagged 1 3", "flagged  1   3 ");
    EXPECT_EQ(ReadRunMarks(spaced, progress), (RunMarks{{1, 3}, {2}}));
}

TEST(RunMarksFileTest, TheFileBesideTheProgressFileAndWhatCannotBeRead)
{
    TestDataTree tree;
    const QString progressFile = tree.UserFolder() + QStringLiteral("/sample.qst.usr");
    // The marks path is built from the progress file's path alone, so the marks always sit in the
    // same folder as their progress.
    const QString path = RunMarksFilePath(progressFile);
    EXPECT_EQ(path, tree.UserFolder() + QStringLiteral("/sample.qst.usr.flags"));

    const QByteArray progress = Progress(3);
    // A missing file is an error with ENOENT, not empty marks, so a caller can tell a file never
    // written from a damaged one.
    const std::optional<QavError> missing = ErrorOf([&] { ReadRunMarksFile(path, progress); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->info().Number, ENOENT);

    // Written and read through the file, the marks must match what RunMarksText was given when
    // checked against the same progress.
    WriteSavedFile(path, RunMarksText({{2}, {1}}, progress));
    EXPECT_EQ(ReadRunMarksFile(path, progress), (RunMarks{{2}, {1}}));

    // Larger than any marks file: not read to its end.
    TestDataTree::Write(path, QByteArray(256 * 1024, '1'));
    // A file of 256 KiB of digits must give EBADMSG rather than marks or a different error number.
    const std::optional<QavError> huge = ErrorOf([&] { ReadRunMarksFile(path, progress); });
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->info().Number, EBADMSG);
}

}  // namespace
