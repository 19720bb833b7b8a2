// Reading and writing option.usr, and the options window's list rules, without windows.
#include "settings/OptionsStore.h"
#include "settings/OptionsFile.h"
#include "settings/PassMarkFile.h"

#include "common/QavError.h"
#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

using Entries = std::array<qint16, 6>;

// The defaults as stored on disk: six CRLF-separated lines with no line end after the last.
const QByteArray kDefaultFile = "1\r\n0\r\n0\r\n1\r\n30\r\n5";

Entries EntriesOf(const OptionValues& v)
{
    return v.Lines();
}

class OptionsStoreTest : public ::testing::Test {
protected:
    // Every test here reads and writes option.usr in the test tree's user folder.
    QString OptionsPath() const { return tree.UserFolder() + QStringLiteral("/option.usr"); }

    // Reads the options, counting the corrupt-file messages.
    OptionValues Read()
    {
        // The callback counts the corrupt-file messages the read would show. RestoreError holds
        // the system error from writing the defaults back, and the tests below expect 0 when
        // nothing went wrong.
        const ReadOptionsResult read = ReadOptionsRestoringDefaults(tree.UserFolder(), [this] { ++corruptMessages; });
        restoreError = read.RestoreError;
        return read.Values;
    }

    // gtest builds a fresh fixture for each TEST_F, so the tree and both counters start anew per
    // test.
    TestDataTree tree;
    int corruptMessages = 0;
    int restoreError = 0;
};

TEST_F(OptionsStoreTest, AFileThatCannotBeReadIsReplacedByTheDefaultsOnce)
{
    // restored marks a file that is missing or does not parse. The defaults are then returned,
    // written over the file and announced exactly once. A valid file, even one with a seventh
    // line, is read and left byte for byte.
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // nullopt: no file
        bool restored;
        Entries expected;
    } cases[] = {
        {"default file", kDefaultFile, false, {1, 0, 0, 1, 30, 5}},
        {"own values", "0\r\n0\r\n2\r\n15\r\n0\r\n12", false, {0, 0, 2, 15, 0, 12}},
        {"seventh line", "0\r\n0\r\n0\r\n2\r\n0\r\n3\r\nextra", false, {0, 0, 0, 2, 0, 3}},
        {"missing file", std::nullopt, true, {1, 0, 0, 1, 30, 5}},
        {"empty file", "", true, {1, 0, 0, 1, 30, 5}},
        {"abc on line 4", "0\r\n0\r\n2\r\nabc\r\n0\r\n3", true, {1, 0, 0, 1, 30, 5}},
        {"five lines", "0\r\n0\r\n2\r\n15\r\n0\r\n", true, {1, 0, 0, 1, 30, 5}},
    };
    for (const Case& c : cases) {
        // Removing the file first keeps earlier cases from leaking into this one, and a nullopt
        // case then really has no file.
        QFile::remove(OptionsPath());
        if (c.file)
            TestDataTree::Write(OptionsPath(), *c.file);
        corruptMessages = 0;

        EXPECT_EQ(EntriesOf(Read()), c.expected) << c.name;
        // Afterwards the file holds kDefaultFile when restored, otherwise exactly the bytes
        // written for the case.
        EXPECT_EQ(TestDataTree::Read(OptionsPath()), c.restored ? kDefaultFile : *c.file) << c.name;
        EXPECT_EQ(corruptMessages, c.restored ? 1 : 0) << c.name;
    }
}

TEST_F(OptionsStoreTest, ALinkOrPipeAtTheOptionsNameIsReplacedWithoutBeingFollowed)
{
    // A valid options file outside the user folder that the planted link points to; its contents
    // must survive both rounds unchanged.
    const QString victim = tree.appData + QStringLiteral("victim");
    TestDataTree::Write(victim, "0\r\n0\r\n2\r\n15\r\n0\r\n12");
    // Round 0 plants a symbolic link and round 1 a named pipe. Following the link would yield the
    // other file's valid values, and opening a FIFO with no writer blocks. The read must instead
    // treat both as corrupt and return the defaults.
    for (int planted = 0; planted < 2; ++planted) {
        QFile::remove(OptionsPath());
        const QByteArray path = OptionsPath().toLocal8Bit();
        ASSERT_EQ(planted == 0 ? ::symlink(victim.toLocal8Bit().constData(), path.constData())
                               : ::mkfifo(path.constData(), 0666),
                  0);
        corruptMessages = 0;

        EXPECT_EQ(EntriesOf(Read()), (Entries{1, 0, 0, 1, 30, 5})) << planted;
        EXPECT_EQ(corruptMessages, 1);
        // The name ends up as a regular file holding the defaults: the link itself is replaced and
        // its target is never written.
        EXPECT_TRUE(QFileInfo(OptionsPath()).isFile());
        EXPECT_FALSE(QFileInfo(OptionsPath()).isSymLink());
    }
    EXPECT_EQ(TestDataTree::Read(victim), "0\r\n0\r\n2\r\n15\r\n0\r\n12");
}

TEST_F(OptionsStoreTest, DefaultsThatCannotBeWrittenHoldInMemoryWithTheSystemError)
{
    // A directory at the name cannot be read as a file or replaced, whatever user runs the test,
    // so writing the defaults back fails.
    ASSERT_TRUE(QDir().mkdir(OptionsPath()));  // neither readable as a file nor replaceable
    EXPECT_EQ(EntriesOf(Read()), (Entries{1, 0, 0, 1, 30, 5}));
    // The defaults still hold in memory; the write failure comes back as the errno rather than
    // ending the read.
    EXPECT_EQ(restoreError, EISDIR);
    EXPECT_EQ(corruptMessages, 1);
    EXPECT_TRUE(QFileInfo(OptionsPath()).isDir());
}

TEST_F(OptionsStoreTest, SavedOptionsReadBackAndReplaceTheWholeFile)
{
    // The old file has a seventh line, which must not survive: a save writes exactly six lines.
    TestDataTree::Write(OptionsPath(), "9\r\n9\r\n9\r\n9\r\n9\r\n9\r\nextra line");
    // Fields left unset stay zero, as the expected text shows for the first two entries and the
    // seconds.
    OptionValues options;
    options.QuestionHours = 2;
    options.QuestionMinutes = 15;
    options.QuestionFontSize = 12;
    // SaveOptions returns 0 on success and a system error number otherwise.
    ASSERT_EQ(SaveOptions(tree.UserFolder(), options), 0);
    EXPECT_EQ(TestDataTree::Read(OptionsPath()), "0\r\n0\r\n2\r\n15\r\n0\r\n12");
    EXPECT_EQ(EntriesOf(Read()), (Entries{0, 0, 2, 15, 0, 12}));
}

TEST(PassMarkFileTest, TheTextIsReadLenientlyAndAnythingElseIsTheDefault)
{
    // Accepted texts are 1 to 100, with blanks or a line end around the number and an optional
    // percent sign, spaced or not. Every other text gives 70. That covers empty, 0, 101, a
    // negative, a blank inside the number, letters, a fraction, and a second line after the
    // number. It also covers a 102-character text even though its digits read 80.
    const struct {
        QByteArray text;
        qint16 percent;
    } cases[] = {
        {"85", 85},   {"1", 1},     {"100", 100}, {" 60 \r\n", 60}, {"75%", 75}, {"75 %\r\n", 75},
        {"", 70},     {"0", 70},    {"101", 70},  {"-5", 70},       {"7 0", 70}, {"abc", 70},
        {"70.5", 70}, {"85\r\nx", 70}, {QByteArray(100, '0') + "80", 70},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePassMarkText(c.text), c.percent) << c.text.constData();
}

TEST_F(OptionsStoreTest, ThePassMarkIsSavedInAFileOfItsOwnAndReadBack)
{
    const QString passMarkPath = tree.UserFolder() + QStringLiteral("/passmark.cfg");
    // Only option.usr is written, so the first read finds no pass mark file at all.
    TestDataTree::Write(OptionsPath(), kDefaultFile);
    // Missing or damaged: the default, nothing said and nothing written.
    EXPECT_EQ(Read().PassMarkPercent, 70);
    EXPECT_FALSE(QFileInfo::exists(passMarkPath));
    TestDataTree::Write(passMarkPath, "lots");
    EXPECT_EQ(Read().PassMarkPercent, 70);
    // A damaged pass mark file, unlike option.usr, is neither rewritten nor reported.
    EXPECT_EQ(TestDataTree::Read(passMarkPath), "lots");
    EXPECT_EQ(corruptMessages, 0);

    OptionValues options = Read();
    options.PassMarkPercent = 85;
    ASSERT_EQ(SaveOptions(tree.UserFolder(), options), 0);
    // The pass mark is stored as bare digits with no line end.
    EXPECT_EQ(TestDataTree::Read(passMarkPath), "85");
    // option.usr keeps its six lines, byte for byte.
    EXPECT_EQ(TestDataTree::Read(OptionsPath()), kDefaultFile);
    EXPECT_EQ(Read().PassMarkPercent, 85);
}

TEST_F(OptionsStoreTest, ThePassMarkFileIsReplacedAtomicallyAndAFailedSaveChangesNeitherFile)
{
    const QString passMarkPath = tree.UserFolder() + QStringLiteral("/passmark.cfg");
    // Starting from the parsed defaults keeps option.usr's lines the same as on disk, so only the
    // pass mark changes.
    OptionValues options = *ParseOptionsText(kDefaultFile);
    options.PassMarkPercent = 90;

    // A link at the name is replaced, never written through.
    const QString victim = tree.appData + QStringLiteral("victim");
    TestDataTree::Write(victim, "55");
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), passMarkPath.toLocal8Bit().constData()), 0);
    // The link is not followed on read, so the 55 behind it is ignored and the default 70 comes
    // back.
    EXPECT_EQ(Read().PassMarkPercent, 70);
    ASSERT_EQ(SaveOptions(tree.UserFolder(), options), 0);
    EXPECT_FALSE(QFileInfo(passMarkPath).isSymLink());
    EXPECT_EQ(TestDataTree::Read(passMarkPath), "90");
    EXPECT_EQ(TestDataTree::Read(victim), "55");

    // option.usr cannot be written: the pass mark written before it is put
    // back, and no file is left half written beside them.
    QFile::remove(OptionsPath());
    ASSERT_TRUE(QDir().mkdir(OptionsPath()));
    options.PassMarkPercent = 40;
    // The pass mark file is written before option.usr. When option.usr then fails with EISDIR, the
    // pass mark file goes back to its earlier 90.
    EXPECT_EQ(SaveOptions(tree.UserFolder(), options), EISDIR);
    EXPECT_EQ(TestDataTree::Read(passMarkPath), "90");
    QFile::remove(passMarkPath);
    // With no pass mark file before the save, the rollback removes the one just written instead of
    // restoring it.
    EXPECT_EQ(SaveOptions(tree.UserFolder(), options), EISDIR);
    EXPECT_FALSE(QFileInfo::exists(passMarkPath));
    // No temporary or partial file is left. The option.usr directory is not counted because only
    // files are listed.
    EXPECT_EQ(QDir(tree.UserFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{});

    // A folder at the pass mark's name: the save fails before option.usr.
    ASSERT_TRUE(QDir().rmdir(OptionsPath()));
    TestDataTree::Write(OptionsPath(), kDefaultFile);
    ASSERT_TRUE(QDir().mkdir(passMarkPath));
    // Here the pass mark write fails first, so option.usr is never opened and keeps its bytes.
    EXPECT_NE(SaveOptions(tree.UserFolder(), options), 0);
    EXPECT_EQ(TestDataTree::Read(OptionsPath()), kDefaultFile);
}

TEST(OptionListsTest, ValuesOutsideAListShowAsItsNearestEntry)
{
    // ListPositionOf clamps a value into 0..highest, and in range the position equals the value.
    // For example, 30 in the hour list (0..24) sits at 24, -4 in the minute list at 0, and 20 in
    // the font size list (0..12) at 12.
    const struct {
        qint16 value;
        OptionList list;
        int position;
    } cases[] = {
        {0, kHourList, 0},      {24, kHourList, 24},    {30, kHourList, 24},     {-4, kMinuteList, 0},
        {75, kSecondList, 59},  {-1, kFontSizeList, 0}, {20, kFontSizeList, 12}, {32767, kMinuteList, 59},
        {-32768, kHourList, 0}, {5, kFontSizeList, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListPositionOf(c.value, c.list), c.position) << c.value << " in 0.." << c.list.highest;
}

TEST(OptionListsTest, TheChosenValuesAreTheListsNumbersWithTheFirstTwoEntriesZero)
{
    // The values the wizard opened with. Unused1 must not carry into the result, and QuestionHours
    // 30 shows as 24, so an empty hour text gives 24.
    OptionValues atOpening;
    atOpening.Unused1 = 7;
    atOpening.QuestionHours = 30;  // shown as 24
    atOpening.QuestionFontSize = 5;
    const struct {
        std::array<QString, 4> texts;
        Entries expected;
    } cases[] = {
        {{QStringLiteral("2"), QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("12")}, {0, 0, 2, 15, 0, 12}},
        // A list showing no number stands for what it showed at opening.
        {{QString(), QStringLiteral("1"), QStringLiteral("x"), QString()}, {0, 0, 24, 1, 0, 5}},
        {{QStringLiteral("25"), QStringLiteral("60"), QStringLiteral("-1"), QStringLiteral("13")}, {0, 0, 24, 0, 0, 5}},
    };
    // In the last case 25, 60, -1 and 13 lie outside their lists. Each falls back to what its list
    // showed at opening: hour 24, minute 0, second 0, font size 5.
    for (const auto& c : cases)
        EXPECT_EQ(EntriesOf(ChosenOptions(c.texts, atOpening)), c.expected) << c.texts[0].toStdString();
}

}  // namespace
