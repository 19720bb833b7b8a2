#include "MainWindowFixture.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class StartupTest : public qav::test::MainWindowFixture {};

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
    Form1& f = Start();

    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("QAV Demo"));
    EXPECT_EQ(f.quitMenuItem->text(), QStringLiteral("Exit QAV Demo"));
    EXPECT_EQ(f.AboutItem->text(), QStringLiteral("About QAV Demo"));
    EXPECT_EQ(state->Paths.DataRoot, tree.DataRoot());
    EXPECT_EQ(state->Paths.LogFolder, tree.LogFolder());
    EXPECT_EQ(state->Paths.UserFolder, tree.UserFolder());

    // The welcome page, written before the options are read: no font tag.
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), "Select a new Domain Quiz or Exam from the file menu to begin\r\n");
    EXPECT_EQ(f.WebBrowser1->LocationURL(), tree.PageFile());
    EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral("Select a new Domain Quiz")));

    for (QWidget* w : std::initializer_list<QWidget*>{f.Start_Test, f.Command2, f.Back_Command1, f.Finish, f.EndExam,
                                                      f.ViewAnswer, f.Option1, f.Option2, f.Option3, f.Option4,
                                                      f.Label3, f.Num_Label1, f.Time_Left, f.TimeLeft})
        EXPECT_FALSE(Shown(w)) << w->metaObject()->className() << " " << w->property("text").toString().toStdString();
    EXPECT_EQ(f.Command2->text(), QStringLiteral("Next Question"));
    EXPECT_EQ(f.TimeLeft->text(), QString());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
    EXPECT_EQ(f.Timer2->interval(), 3000);
    EXPECT_FALSE(f.Save_Progress->isEnabled());
    EXPECT_FALSE(state->Run.ExamStarted);
    EXPECT_EQ(state->Bank.QuestionCount, 0);
    EXPECT_EQ(state->Run.CurrentPosition, 1);

    EXPECT_EQ(f.StatusPanelText(2), QStringLiteral("Ready"));
    // Start-up shows the empty progress bar in the second panel after the reset hid it.
    EXPECT_TRUE(Shown(f.ProgressBar1));
    EXPECT_EQ(f.ProgressBar1->value(), 0);
    EXPECT_FALSE(QFileInfo::exists(tree.ErrorLog()));
}

TEST_F(StartupTest, AnyMissingDataFolderEndsTheProgramWithOneMessageAndCreatesNothing)
{
    const char* folders[] = {"QORVA", "QORVA/MERIX", "QORVA/MERIX/All", "QORVA/MERIX/All/Log",
                             "QORVA/MERIX/All/User"};
    const QString expected = QStringLiteral(
        "One or more required QAV Demo data directories are missing. A re-installation of QAV Demo is necessary.");
    for (const char* missing : folders) {
        TestDataTree fresh;
        QDir(fresh.appData + QString::fromLatin1(missing)).removeRecursively();
        const QStringList before = Listing(fresh.appData);
        platform = qav::test::FakePlatform{};
        fresh.Install(platform);

        AppState s(platform, QString());
        Form1 f(s);
        EXPECT_FALSE(f.Form_Load()) << missing;

        ASSERT_EQ(platform.messages.size(), 1u) << missing;
        EXPECT_EQ(platform.messages[0].text, expected);
        EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
        EXPECT_EQ(platform.endStatuses.size(), 1u);
        EXPECT_EQ(Listing(fresh.appData), before) << missing;
    }
}

TEST_F(StartupTest, AFailedFolderLookupEndsLikeAMissingFolder)
{
    platform.appData.clear();
    AppState s(platform, QString());
    Form1 f(s);
    EXPECT_FALSE(f.Form_Load());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("One or more required")));
    EXPECT_TRUE(platform.Ended());
}

}  // namespace

namespace {

TEST_F(StartupTest, AFailedPageWriteIsLoggedSilentlyAndThePaneStillNavigates)
{
    QDir(tree.LogFolder()).mkdir(QStringLiteral("qtmp.htm"));  // nothing can be written there
    Form1& f = Start();
    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(f.WebBrowser1->LocationURL(), tree.PageFile());
    EXPECT_TRUE(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()))
                    .contains(QStringLiteral("Location: Program_Data.Write_HTML\r\n")));
}

}  // namespace
