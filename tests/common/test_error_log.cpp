/*
 * Tests the error log, page writer, file routines and date text on a temporary data tree and a
 * fake platform that records messages and ends instead of showing or quitting. Append writes a
 * fixed-format entry and the program goes on. Fatal and Trap append, then show one critical report
 * and end with status 1. Page writes and file routines that fail only log. The tests also pin down
 * the data root rules, show that names taken over by links are replaced rather than written
 * through, and show that moving a file onto itself keeps it.
 */
#include "common/DateText.h"
#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/PageWriter.h"

#include "FakePlatform.h"
#include "TestDataTree.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace qav;
using qav::test::FakePlatform;
using qav::test::TestDataTree;

namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    ErrorLogTest()
    {
        tree.Install(platform);
        paths = tree.Paths();
    }

    // The date exactly as the log writes it, taken from the fake platform's clock, so expected
    // entries can be matched byte for byte.
    QString Date() const { return GeneralDateTime(platform.now); }

    TestDataTree tree;
    FakePlatform platform;
    DataPaths paths;
    // The file routines and page writer below report their failures through this same log.
    ErrorLog log{platform, paths};
    FileRoutines files{log};
    PageWriter pages{log, paths};
};

using qav::test::Ends;

TEST_F(ErrorLogTest, TheDataRootEndsInOneSeparatorAndIsEmptyUnlessAbsolute)
{
    // A missing trailing separator is added. An empty or relative lookup gives an empty root, so
    // no tree is ever placed relative to wherever the program starts.
    const std::pair<const char*, const char*> cases[] = {
        {"/var/lib", "/var/lib/"},
        {"/var/lib/", "/var/lib/"},
        {"", ""},              // failed lookup
        {"var/lib/", ""},      // relative: would put the tree wherever the program starts
        {"./", ""},
    };
    for (const auto& [lookup, expected] : cases) {
        platform.appData = QString::fromUtf8(lookup);
        EXPECT_EQ(CommonAppDataPath(platform), QString::fromUtf8(expected)) << lookup;
    }
}

TEST_F(ErrorLogTest, LogErrorWritesTheEntryByteForByte)
{
    // The system text for 53 is read the same way the log is expected to read it, so the cases
    // hold in any locale.
    const QString text53 = QString::fromLocal8Bit(std::strerror(53)) + QStringLiteral("\r\n");
    // Details and the system text are joined by a space only when details are given. For 99999 no
    // system text is expected, leaving either "[FILE]x.qst. " with its trailing space or an empty
    // line.
    struct Case {
        qint32 number;
        QString details;
        QString detailsLine;  // what follows "Details: " up to "Source: "
    } cases[] = {
        {53, QString(), text53 + QStringLiteral("\r\n")},
        {53, QStringLiteral("[FILE]x.qst."), QStringLiteral("[FILE]x.qst. ") + text53 + QStringLiteral("\r\n")},
        {99999, QStringLiteral("[FILE]x.qst."), QStringLiteral("[FILE]x.qst. \r\n")},
        {99999, QString(), QStringLiteral("\r\n")},
    };
    for (const Case& c : cases) {
        // Removed each round so the file holds only this case's entry.
        QFile::remove(tree.ErrorLog());
        log.Append(logsite::SelectExam, ErrorInfo{c.number, QStringLiteral("File not found"), QStringLiteral("QAV_Demo")},
                   c.details);
        // Every line ends in CR LF, and the entry closes with a blank line, three asterisks and
        // three more line ends. The logsite SelectExam appears as its own fixed location text.
        const QString expected = QStringLiteral("Date: ") + Date() + QStringLiteral("\r\n")
            + QStringLiteral("Description of Error: File not found [") + QString::number(c.number)
            + QStringLiteral("]\r\n") + QStringLiteral("Details: ") + c.detailsLine
            + QStringLiteral("Source: QAV_Demo\r\nLocation: Form1.Chapter1_Click()\r\n\r\n***\r\n\r\n\r\n");
        EXPECT_EQ(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog())), expected) << c.number;
    }
    // Not fatal: nothing shown, the program goes on.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.Ended());
}

TEST_F(ErrorLogTest, FatalLogErrorAppendsThenShowsTheReportAndEndsTheProgram)
{
    // An earlier entry in the file shows that Fatal appends rather than replaces.
    TestDataTree::Write(tree.ErrorLog(), "earlier entry\r\n");
    EXPECT_TRUE(Ends([&] {
        log.Fatal(logsite::ReadFile, ErrorInfo{99999, QStringLiteral("Bad message"), QStringLiteral("QAV_Demo")});
    }));

    // The report shown to the user repeats the entry's first four lines, up to and including the
    // Source line.
    const QString report = QStringLiteral("Date: ") + Date()
        + QStringLiteral("\r\nDescription of Error: Bad message [99999]\r\nDetails: \r\nSource: QAV_Demo\r\n");
    EXPECT_TRUE(TestDataTree::Read(tree.ErrorLog()).startsWith("earlier entry\r\nDate: "));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Drovanel Error"));
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("An error has occured and Marquell needs to shut down.\r\n") + report);
    EXPECT_EQ(platform.messages[0].icon, PlatformServices::Icon::Critical);
    // Exactly one end, with status 1.
    EXPECT_EQ(platform.endStatuses, std::vector<int>{1});
}

TEST_F(ErrorLogTest, FatalLogErrorStillEndsWhenTheLogCannotBeWritten)
{
    // A log folder that does not exist, so the append itself must fail.
    paths.LogFolder = tree.LogFolder() + QStringLiteral("/missing");
    EXPECT_TRUE(Ends([&] {
        log.Fatal(logsite::FormLoad, ErrorInfo{5, QStringLiteral("I/O error"), QStringLiteral("QAV_Demo")});
    }));
    // Ending does not depend on the log write succeeding.
    EXPECT_TRUE(platform.Ended());
}

TEST_F(ErrorLogTest, TrapTurnsAThrownErrorIntoALogEntry)
{
    // The thrown number and text become the entry's description, and Trap then ends the program as
    // Fatal does.
    EXPECT_TRUE(Ends([&] { log.Trap(logsite::StartTest, [] { throw QavError(74, QStringLiteral("Bad cipher text")); }); }));
    EXPECT_EQ(platform.endStatuses, std::vector<int>{1});
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    EXPECT_TRUE(log.contains(QStringLiteral("Description of Error: Bad cipher text [74]")));
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Form1.Start_Test_Click()")));
}

TEST_F(ErrorLogTest, WriteHtmlWrapsTheFragmentByFontSize)
{
    // Size 0 writes the fragment alone. Any other size wraps it in a font element, with each part
    // on its own CR LF line. Text is written as UTF-8, shown by the accented e becoming two bytes.
    struct Case {
        qint16 fontSize;
        QString fragment;
        QByteArray file;
    } cases[] = {
        {0, QStringLiteral("abc"), "abc\r\n"},
        {3, QStringLiteral("abc"), "<font size=3>\r\nabc\r\n</font>\r\n"},
        {0, QString(), "\r\n"},
        {5, QString(), "<font size=5>\r\n\r\n</font>\r\n"},
        {0, QStringLiteral("caf\u00e9 <b>x</b>"), "caf\xc3\xa9 <b>x</b>\r\n"},
    };
    for (const Case& c : cases) {
        // Each write replaces the page, so the file holds only this case's output.
        pages.Write(c.fragment, c.fontSize);
        EXPECT_EQ(TestDataTree::Read(tree.PageFile()), c.file) << c.fontSize << " " << c.fragment.toStdString();
    }
}

TEST_F(ErrorLogTest, WriteHtmlFailureIsLoggedWithoutAMessage)
{
    // A folder at the page's name cannot be opened as a file, which forces the write to fail.
    QDir(tree.LogFolder()).mkdir(QStringLiteral("qtmp.htm"));  // a folder where the page should go
    // Write reports the failure through its return value as well as through the log.
    EXPECT_FALSE(pages.Write(QStringLiteral("abc"), 0));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()))
                    .contains(QStringLiteral("Location: Program_Data.Write_HTML\r\n")));
}

TEST_F(ErrorLogTest, LinksPlantedAtThePageAndLogNamesAreNotFollowed)
{
    const QString victim = tree.UserFolder() + QStringLiteral("/victim.txt");
    TestDataTree::Write(victim, "keep me");
    // Links planted at both the page name and the log name point at a file in the user folder.
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), tree.PageFile().toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), tree.ErrorLog().toLocal8Bit().constData()), 0);

    pages.Write(QStringLiteral("page"), 0);
    // The page name now holds a regular file with the new text, not the link.
    EXPECT_FALSE(QFileInfo(tree.PageFile()).isSymLink());
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), "page\r\n");

    log.Append(logsite::FormLoad, ErrorInfo{5, QStringLiteral("x"), QStringLiteral("QAV_Demo")});
    // Appending to the log left the linked file as it was.
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
}

// Another account can plant a link at the log's name to a file it wants the
// entries appended to: a symbolic link, or a second name of that file (a hard
// link). Neither is written through; a fresh log takes the name.
TEST_F(ErrorLogTest, ALinkAtTheLogNameGetsAFreshLogAndTheFileBehindItStaysUntouched)
{
    // Each kind of link is tried in turn; the old log is removed first so the link can take its
    // name.
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        // Outside the data tree.
        const QString victim = tree.programFolder + (hard ? QStringLiteral("/hard.txt") : QStringLiteral("/soft.txt"));
        TestDataTree::Write(victim, "keep me");
        QFile::remove(tree.ErrorLog());
        const QByteArray from = victim.toLocal8Bit();
        const QByteArray to = tree.ErrorLog().toLocal8Bit();
        ASSERT_EQ(hard ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData()), 0);

        log.Append(logsite::FormLoad, ErrorInfo{5, QStringLiteral("x"), QStringLiteral("QAV_Demo")});

        EXPECT_EQ(TestDataTree::Read(victim), "keep me");
        // lstat looks at the name itself: a regular file with a single link means a fresh log
        // replaced the link rather than writing through it.
        struct stat st {};
        ASSERT_EQ(::lstat(to.constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_nlink, 1u);
        const QByteArray entry = TestDataTree::Read(tree.ErrorLog());
        EXPECT_TRUE(entry.startsWith("Date: ") && entry.contains("Location: Form1.Form_Load()")) << entry.constData();
        // Later entries are appended to the fresh log.
        log.Append(logsite::FormLoad, ErrorInfo{6, QStringLiteral("y"), QStringLiteral("QAV_Demo")});
        EXPECT_EQ(TestDataTree::Read(tree.ErrorLog()).count("Location: Form1.Form_Load()"), 2);
    }
}

TEST_F(ErrorLogTest, FileNameFromPathTakesThePartAfterTheLastSeparator)
{
    // An empty path or one ending in a separator gives an empty name, and a path with no separator
    // is returned whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/var/lib/QORVA/MERIX/All/User/x.usr.score1", "x.usr.score1"},
        {"x.usr.score1", "x.usr.score1"},
        {"/var/lib/", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FileRoutines::FileNameFromPath(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST_F(ErrorLogTest, MoveFileReplacesTheDestinationAndRemovesTheSource)
{
    const QString source = tree.UserFolder() + QStringLiteral("/a");
    const QString destination = tree.UserFolder() + QStringLiteral("/b");
    TestDataTree::Write(source, "new");
    // An old destination longer than the new content shows that it is replaced, not overwritten in
    // place.
    TestDataTree::Write(destination, "old and longer");
    files.MoveFile(source, destination);
    EXPECT_EQ(TestDataTree::Read(destination), "new");
    EXPECT_FALSE(QFileInfo::exists(source));
    // A successful move writes no log entry at all.
    EXPECT_FALSE(QFileInfo::exists(tree.ErrorLog()));
}

TEST_F(ErrorLogTest, MovingAFileOntoItselfKeepsItAndReportsAFailedCopy)
{
    const QString file = tree.UserFolder() + QStringLiteral("/x.usr.score2");
    TestDataTree::Write(file, "saved run");
    // Three names for the same file: the file itself, a path through "..", and a hard link.
    const QString sameByAnotherName = tree.UserFolder() + QStringLiteral("/../User/x.usr.score2");
    const QString hardLink = tree.UserFolder() + QStringLiteral("/x.usr.score1");
    ASSERT_EQ(::link(file.toLocal8Bit().constData(), hardLink.toLocal8Bit().constData()), 0);

    // Each attempt must leave the file whole and log one failed move, so three entries in all,
    // with no message shown.
    for (const QString& destination : {file, sameByAnotherName, hardLink}) {
        files.MoveFile(file, destination);
        EXPECT_EQ(TestDataTree::Read(file), "saved run") << destination.toStdString();
    }
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    EXPECT_EQ(log.count(QStringLiteral("Location: Program_Data.Move_File\r\n")), 3) << log.toStdString();
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ErrorLogTest, FailedFileRoutinesLogSilentlyAndReturn)
{
    // Both calls fail on a missing source. Each logs under its own location with the system error
    // number and returns, leaving the program running.
    files.DeleteFile(tree.UserFolder() + QStringLiteral("/missing"));
    files.MoveFile(tree.UserFolder() + QStringLiteral("/missing"), tree.UserFolder() + QStringLiteral("/b"));
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Program_Data.DeleteFile\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Program_Data.Move_File\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("[") + QString::number(ENOENT) + QStringLiteral("]")));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(platform.Ended());
    // The failed move created no destination file.
    EXPECT_FALSE(QFileInfo::exists(tree.UserFolder() + QStringLiteral("/b")));
}

TEST_F(ErrorLogTest, ExistenceTestsTellFilesFromFolders)
{
    // A folder counts only for DirExists and a file only for FileExists.
    EXPECT_TRUE(files.DirExists(tree.UserFolder()));
    EXPECT_FALSE(files.FileExists(tree.UserFolder()));
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/f"), "x");
    EXPECT_TRUE(files.FileExists(tree.UserFolder() + QStringLiteral("/f")));
    EXPECT_FALSE(files.DirExists(tree.UserFolder() + QStringLiteral("/f")));
}

}  // namespace

namespace {

TEST(DateTextTest, TheGeneralDateAndTimeKeepTheSeconds)
{
    // A fixed time with a nonzero seconds field, so the seconds can be looked for in the text.
    const QDateTime when(QDate(2026, 12, 12), QTime(9, 30, 5));
    // What marks the seconds in each locale: ":05" anywhere in the text, or the full time for
    // German.
    const std::pair<const char*, const char*> locales[] = {{"en_US", ":05"}, {"de_DE", "09:30:05"}, {"C", ":05"}};
    for (const auto& [name, seconds] : locales) {
        const QLocale locale(QString::fromLatin1(name));
        const QString text = GeneralDateTime(when, locale);
        EXPECT_TRUE(text.contains(QString::fromLatin1(seconds))) << name << ": " << text.toStdString();
        // The text begins with the locale's short date format.
        EXPECT_TRUE(text.startsWith(locale.toString(when.date(), QLocale::ShortFormat))) << text.toStdString();
        // Two entries a second apart read differently.
        EXPECT_NE(text, GeneralDateTime(when.addSecs(1), locale)) << name;
    }
}

}  // namespace
