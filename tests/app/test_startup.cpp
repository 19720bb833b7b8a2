/*
 * Checks how the main window's session starts up over a fake platform and a temporary data tree.
 * With every folder present, it waits idle on the welcome page. With any folder missing, or an
 * unusable data root, it ends with one message and leaves the disk as it was. A page it cannot
 * write is still shown, and leftover temporary files of cut-short saves are removed. Start()
 * builds the whole window from the fixture's platform, tree and session, while the failure tests
 * build a Session directly so the ending of StartUp can be caught.
 */
#include "MainWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace qav;
using qav::test::Ends;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class StartupTest : public qav::test::MainWindowFixture {};

// Lists every entry under root, hidden ones and all nested levels included. The list is sorted so
// two listings can be compared whole; a failed start-up is shown to create nothing this way.
QStringList Listing(const QString& root)
{
    QStringList all;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        all << it.next();
    all.sort();
    return all;
}

TEST_F(StartupTest, WithAllFoldersTheWindowWaitsIdleOnTheWelcomePage)
{
    MainWindow& f = Start();

    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("QAV Demo"));
    EXPECT_EQ(Visible(Ui(f).exitAction->text()), QStringLiteral("Exit QAV Demo"));
    EXPECT_EQ(Visible(Ui(f).aboutAction->text()), QStringLiteral("About QAV Demo"));
    EXPECT_EQ(session->Paths().DataRoot, tree.DataRoot());
    EXPECT_EQ(session->Paths().LogFolder, tree.LogFolder());
    EXPECT_EQ(session->Paths().UserFolder, tree.UserFolder());

    // The welcome page, written before the options are read: no font tag.
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), "Select a new Domain Quiz or Exam from the file menu to begin\r\n");
    // The pane is pointed at the page file itself, so what it shows is what was written there.
    EXPECT_EQ((*Ui(f).pane).LocationURL(), tree.PageFile());
    EXPECT_TRUE((*Ui(f).pane).toPlainText().contains(QStringLiteral("Select a new Domain Quiz")));

    // None of the question controls, choices or countdown show before a run starts. The failure
    // message names the widget's class and text, so a failing one can be told apart.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Ui(f).startButton, Ui(f).nextButton, Ui(f).previousButton, Ui(f).finishButton, Ui(f).endButton,
             Ui(f).viewAnswerButton, Ui(f).choices[0], Ui(f).choices[1], Ui(f).choices[2], Ui(f).choices[3],
             Ui(f).choosePrompt, Ui(f).questionLine, Ui(f).timeLeftLabel, Ui(f).timeLeft})
        EXPECT_FALSE(Shown(w)) << w->metaObject()->className() << " " << w->property("text").toString().toStdString();
    EXPECT_EQ(Visible(Ui(f).nextButton->text()), QStringLiteral("Next Question"));
    EXPECT_EQ(Ui(f).timeLeft->text(), QString());
    EXPECT_FALSE(Ui(f).countdownTimer->isActive());
    EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
    // The countdown ticks once a second and the finish delay waits three seconds, though neither
    // is running yet.
    EXPECT_EQ(Ui(f).countdownTimer->interval(), 1000);
    EXPECT_EQ(Ui(f).finishDelayTimer->interval(), 3000);
    EXPECT_FALSE(Ui(f).saveProgressAction->isEnabled());
    EXPECT_FALSE(Run().Started());
    EXPECT_EQ(Bank().Count(), 0);
    // The current position starts at 1 even though no questions are loaded.
    EXPECT_EQ(Run().CurrentPosition(), 1);

    EXPECT_EQ(f.StatusBar().PanelText(2), QStringLiteral("Ready"));
    // Start-up shows the empty progress bar in the second panel after the reset hid it.
    EXPECT_TRUE(Shown(Ui(f).progressBar));
    EXPECT_EQ(Ui(f).progressBar->value(), 0);
    // A clean start writes no error log at all.
    EXPECT_FALSE(QFileInfo::exists(tree.ErrorLog()));
}

TEST_F(StartupTest, AnyMissingDataFolderEndsTheProgramWithOneMessageAndCreatesNothing)
{
    // Each level of the tree in turn, from the root down. Removing a parent also removes the
    // folders under it, so each case leaves a different set missing.
    const char* folders[] = {"QORVA", "QORVA/MERIX", "QORVA/MERIX/All", "QORVA/MERIX/All/Log",
                             "QORVA/MERIX/All/User"};
    const QString expected = QStringLiteral(
        "One or more required QAV Demo data directories are missing. A re-installation of QAV Demo is necessary.");
    for (const char* missing : folders) {
        // A fresh tree for every case, so a folder removed in one case never carries into the
        // next.
        TestDataTree fresh;
        QDir(fresh.appData + QString::fromLatin1(missing)).removeRecursively();
        const QStringList before = Listing(fresh.appData);
        // Resets the platform so the counted messages and ends belong to this case alone.
        platform = qav::test::FakePlatform{};
        fresh.Install(platform);

        // Built directly rather than through Start(), so that Ends can catch StartUp ending the
        // program.
        Session s(platform, QString());
        EXPECT_TRUE(Ends([&] { s.StartUp(); })) << missing;

        ASSERT_EQ(platform.messages.size(), 1u) << missing;
        EXPECT_EQ(platform.messages[0].text, expected);
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
        EXPECT_EQ(platform.endStatuses.size(), 1u);
        // Equal sorted listings show that start-up neither recreated the removed folder nor wrote
        // any other file before ending.
        EXPECT_EQ(Listing(fresh.appData), before) << missing;
    }
}

TEST_F(StartupTest, AFailedOrRelativeLookupEndsLikeAMissingFolderWhateverTheCurrentFolderHolds)
{
    // The current folder holds a complete tree, which a relative root would find.
    const QString before = QDir::currentPath();
    // The current folder now holds a complete tree, so a lookup resolved relative to it would
    // succeed; each case must still end.
    ASSERT_TRUE(QDir::setCurrent(tree.appData));
    // The empty lookup stands for a failed one; "QORVA/.." and "./" are relative and both resolve
    // to the current folder.
    for (const char* lookup : {"", "QORVA/..", "./"}) {
        platform = qav::test::FakePlatform{};
        platform.appData = QString::fromLatin1(lookup);
        // Only the data root lookup is broken; the program folder stays valid.
        platform.programFolder = tree.programFolder;
        Session s(platform, QString());
        EXPECT_TRUE(Ends([&] { s.StartUp(); })) << lookup;
        ASSERT_EQ(platform.messages.size(), 1u) << lookup;
        EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("One or more required"))) << lookup;
        EXPECT_TRUE(platform.Ended()) << lookup;
    }
    // Restores the current folder so later tests are not affected.
    QDir::setCurrent(before);
    // No welcome page was written into the tree the relative lookups pointed at.
    EXPECT_FALSE(QFileInfo::exists(tree.PageFile()));
}

}  // namespace

namespace {

TEST_F(StartupTest, AFailedPageWriteIsLoggedSilentlyAndThePaneShowsThePageAllTheSame)
{
    // A folder standing at the page file's name makes the page write fail.
    QDir(tree.LogFolder()).mkdir(QStringLiteral("qtmp.htm"));  // nothing can be written there
    MainWindow& f = Start();
    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ((*Ui(f).pane).LocationURL(), tree.PageFile());
    EXPECT_EQ((*Ui(f).pane).toPlainText().trimmed(),
              QStringLiteral("Select a new Domain Quiz or Exam from the file menu to begin"));
    // The failure goes only to the error log, under the page writer's location, with no message
    // shown.
    EXPECT_TRUE(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()))
                    .contains(QStringLiteral("Location: Program_Data.Write_HTML\r\n")));
}

}  // namespace

namespace {

TEST_F(StartupTest, StartUpClearsAwayTheTemporaryFilesOfSavesThatWereCutShort)
{
    // Written by a writer that is gone: this test's own process id is never
    // the id of a save still under way.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // Each leftover is a target name, then the temporary marker, this process's id and a random
    // tail. Two sit in the user folder and one in the log folder.
    const QString leftovers[] = {tree.UserFolder() + QStringLiteral("/exam.qst.usr.score.tmp") + pid + QStringLiteral(".aB3dE5"),
                                 tree.UserFolder() + QStringLiteral("/option.usr.tmp") + pid + QStringLiteral(".Zz9Yy8"),
                                 tree.LogFolder() + QStringLiteral("/qtmp.htm.tmp") + pid + QStringLiteral(".q1W2e3")};
    for (const QString& file : leftovers)
        TestDataTree::Write(file, "cut short");
    // A real saved score beside them shows that start-up removes only the temporary files.
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/exam.qst.usr.score1"), "kept");

    Start();
    for (const QString& file : leftovers)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(TestDataTree::Read(tree.UserFolder() + QStringLiteral("/exam.qst.usr.score1")), "kept");
}

}  // namespace
