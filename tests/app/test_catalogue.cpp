/*
 * Drives the main window's bank catalogue through the fixture. Each test writes its banks and User
 * files, calls Start(), and checks which select and load entries show, what the session's
 * catalogue lists, and how choosing a bank loads it with option.usr's time. It also checks how
 * unreadable banks, pipes, links and names that are not UTF-8 are handled.
 */
#include "MainWindowFixture.h"
#include "BankFixture.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class CatalogueTest : public qav::test::MainWindowFixture {
protected:
    // A bank with the given title and n questions, in the Questions folder.
    void AddBank(const QString& fileName, const QString& title, int questions = 1)
    {
        QList<QByteArray> lines = qavtest::Header(title);
        // Question i's answer is the letter at i % 4 of "abcd", so question 1 answers b and
        // question 4 answers a.
        for (int i = 1; i <= questions; ++i)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(i), QStringLiteral("E%1").arg(i),
                                       QStringLiteral("abcd").mid(i % 4, 1));
        ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QLatin1Char('/') + fileName, qavtest::Join(lines)));
    }

    // Only non-null visible entries count, so hidden slots drop out of the comparison.
    static QStringList Captions(std::span<QAction* const> entries)
    {
        QStringList shown;
        for (QAction* a : entries)
            if (a && a->isVisible())
                shown << a->text();
        return shown;
    }
};

// "QAV Demo" in any case marks an exam and "Domain Demo" a quiz; a title with both is in both
// lists and a title with neither is in none. Each list keeps file-name order, so d-both.qst is
// third among the exams (a, b, d) and second among the quizzes (c, d).
TEST_F(CatalogueTest, BanksAreListedByTheirTitleMarkersInNameOrder)
{
    AddBank(QStringLiteral("b-exam.qst"), QStringLiteral("Second QAV Demo exam"));
    AddBank(QStringLiteral("a-exam.qst"), QStringLiteral("First QAV DEMO Exam"));  // marker in capitals
    AddBank(QStringLiteral("c-quiz.qst"), QStringLiteral("Domain Demo quiz"));
    AddBank(QStringLiteral("d-both.qst"), QStringLiteral("qav demo and domain demo"));
    AddBank(QStringLiteral("e-none.qst"), QStringLiteral("Unmarked bank"));
    MainWindow& f = Start();

    const QStringList exams = {QStringLiteral("First QAV DEMO Exam"), QStringLiteral("Second QAV Demo exam"),
                               QStringLiteral("qav demo and domain demo")};
    const QStringList quizzes = {QStringLiteral("Domain Demo quiz"), QStringLiteral("qav demo and domain demo")};
    EXPECT_EQ(Captions(f.Catalogue().SelectEntries(BankKind::Exam)), exams);
    EXPECT_EQ(Captions(f.Catalogue().LoadEntries(BankKind::Exam)), exams);
    EXPECT_EQ(Captions(f.Catalogue().SelectEntries(BankKind::Quiz)), quizzes);
    EXPECT_EQ(Captions(f.Catalogue().LoadEntries(BankKind::Quiz)), quizzes);
    EXPECT_EQ(session->Catalogue().ExamList[2].FileName, QStringLiteral("d-both.qst"));
    EXPECT_EQ(session->Catalogue().QuizList[1].FileName, QStringLiteral("d-both.qst"));
    EXPECT_EQ(session->Catalogue().ExamCount, 3);
    EXPECT_EQ(session->Catalogue().QuizCount, 2);
}

TEST_F(CatalogueTest, EveryListedBankGetsAProgressFileAndItsLoadEntryFollowsItsContent)
{
    AddBank(QStringLiteral("exam.qst"), QStringLiteral("QAV Demo exam"));
    AddBank(QStringLiteral("quiz.qst"), QStringLiteral("Domain Demo quiz"));
    MainWindow& f = Start();

    const QString progress = tree.UserFolder() + QStringLiteral("/exam.qst.usr");
    EXPECT_TRUE(QFileInfo(progress).isFile());
    // Each listed bank gets an empty progress file, and while it is empty its load entry stays
    // disabled.
    EXPECT_EQ(QFileInfo(progress).size(), 0);
    EXPECT_TRUE(QFileInfo(tree.UserFolder() + QStringLiteral("/quiz.qst.usr")).isFile());
    EXPECT_TRUE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isVisible());
    EXPECT_FALSE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
    EXPECT_FALSE(f.Catalogue().LoadEntries(BankKind::Quiz)[0]->isEnabled());
    EXPECT_TRUE(f.Catalogue().SelectEntries(BankKind::Exam)[0]->isEnabled());  // select entries are never disabled

    // Writing content and refreshing enables only the exam's load entry, because the quiz's file
    // is still empty.
    TestDataTree::Write(progress, "saved");
    session->RefreshSavedWork();
    EXPECT_TRUE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
    EXPECT_FALSE(f.Catalogue().LoadEntries(BankKind::Quiz)[0]->isEnabled());
}

TEST_F(CatalogueTest, BanksBeyondTheMenuEntriesAreLeftOutWithoutFailing)
{
    // Zero-padded names exam00 to exam32 keep file-name order equal to number order, so the 31
    // menu entries end at bank 30 while the catalogue still holds all 33.
    for (int i = 0; i < 33; ++i)
        AddBank(QStringLiteral("exam%1.qst").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("QAV Demo %1").arg(i));
    MainWindow& f = Start();
    EXPECT_FALSE(platform.Ended());
    EXPECT_EQ(Captions(f.Catalogue().SelectEntries(BankKind::Exam)).size(), 31);
    EXPECT_EQ(Captions(f.Catalogue().SelectEntries(BankKind::Exam)).last(), QStringLiteral("QAV Demo 30"));
    EXPECT_EQ(session->Catalogue().ExamCount, 33);
    EXPECT_EQ(session->Catalogue().ExamList[32].FileName, QStringLiteral("exam32.qst"));
}

TEST_F(CatalogueTest, ChoosingAnExamLoadsItWithItsTimeAllowance)
{
    AddBank(QStringLiteral("exam.qst"), QStringLiteral("QAV Demo exam"), 20);
    // Entries 3 to 6 give 0 hours, 1 minute, 30 seconds and font size 0; 20 questions at 90
    // seconds make 1800 seconds, expected as 0 h 30 min 0 s.
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
    MainWindow& f = Start();
    session->SelectBank(BankKind::Exam, 0);

    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(Bank().Count(), 20);
    EXPECT_EQ(Run().Title(), QStringLiteral("QAV Demo exam"));
    EXPECT_EQ(Run().FileName(), QStringLiteral("exam.qst"));
    EXPECT_EQ(Run().Time().Hours.count(), 0);
    EXPECT_EQ(Run().Time().Minutes.count(), 30);
    EXPECT_EQ(Run().Time().Seconds.count(), 0);
    EXPECT_EQ(Visible(Ui(f).startButton->text()), QStringLiteral("Start Exam"));
    EXPECT_EQ(Visible(Ui(f).endButton->text()), QStringLiteral("End Exam"));
    EXPECT_FALSE(Ui(f).startButton->isHidden());
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), "i1\r\n\r\ni2\r\n\r\ni3\r\n");
    EXPECT_EQ((*Ui(f).pane).LocationURL(), tree.PageFile());
    EXPECT_EQ(f.StatusBar().PanelText(2), QStringLiteral("Ready"));
    EXPECT_TRUE(Ui(f).progressBar->isHidden());
}

TEST_F(CatalogueTest, ChoosingAQuizOnFirstUseRestoresTheDefaultOptions)
{
    AddBank(QStringLiteral("quiz.qst"), QStringLiteral("Domain Demo quiz"), 4);
    MainWindow& f = Start();
    session->SelectBank(BankKind::Quiz, 0);

    // No option.usr exists, so reading it shows the corrupt message once and restores the default
    // file.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The options file appears to be corrupt. Default settings will be restored."));
    // 90 seconds a question, and the intro page carries the default font size.
    EXPECT_EQ(Run().Time().Minutes.count(), 6);
    EXPECT_TRUE(TestDataTree::Read(tree.PageFile()).startsWith("<font size=5>\r\n"));
    EXPECT_EQ(Visible(Ui(f).startButton->text()), QStringLiteral("Start Domain Quiz"));
    EXPECT_EQ(Visible(Ui(f).endButton->text()), QStringLiteral("End Domain Quiz"));
}

TEST_F(CatalogueTest, TheDesignEntryWithoutABankDoesNotEndTheProgram)
{
    MainWindow& f = Start();
    ASSERT_TRUE(f.Catalogue().SelectEntries(BankKind::Exam)[0]->isVisible());
    // With no bank the first exam entry still shows a caption, and choosing either kind leaves an
    // empty bank instead of ending the program.
    EXPECT_EQ(f.Catalogue().SelectEntries(BankKind::Exam)[0]->text(), QStringLiteral("Exam 1"));
    session->SelectBank(BankKind::Exam, 0);
    session->SelectBank(BankKind::Quiz, 0);
    EXPECT_FALSE(platform.Ended());
    EXPECT_EQ(Bank().Count(), 0);
}

TEST_F(CatalogueTest, AnUnreadableBankIsFatalAndNamesTheFile)
{
    AddBank(QStringLiteral("exam.qst"), QStringLiteral("QAV Demo exam"));
    // A file in the Questions folder that is not a bank makes Start end the program, and the error
    // log names it after "[FILE]".
    TestDataTree::Write(tree.QuestionsFolder() + QStringLiteral("/notes.txt"), "not a bank\r\n");
    Start();
    EXPECT_TRUE(platform.Ended());
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    EXPECT_TRUE(log.contains(QStringLiteral("Details: [FILE]notes.txt. "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Form1.DecryptString()"))) << log.toStdString();
}

TEST_F(CatalogueTest, PipesAndLinksAtTheFixedNamesNeitherHangNorRedirectTheProgram)
{
    AddBank(QStringLiteral("exam.qst"), QStringLiteral("QAV Demo exam"), 2);
    const QString victim = tree.appData + QStringLiteral("victim");
    TestDataTree::Write(victim, "keep me");
    // Pipes sit at the progress file, option.usr and the page file, and a symlink sits at the
    // error log; the test checks that none of them blocks the program or is written through.
    for (const QString& name : {tree.UserFolder() + QStringLiteral("/exam.qst.usr"),
                                tree.UserFolder() + QStringLiteral("/option.usr"), tree.PageFile()})
        ASSERT_EQ(::mkfifo(name.toLocal8Bit().constData(), 0666), 0);
    ASSERT_EQ(::symlink(victim.toLocal8Bit().constData(), tree.ErrorLog().toLocal8Bit().constData()), 0);

    MainWindow& f = Start();
    // A pipe at the progress file counts as no saved work.
    EXPECT_FALSE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
    session->SelectBank(BankKind::Exam, 0);

    EXPECT_FALSE(platform.Ended());
    // option.usr as a pipe gives the one corrupt-file message, and the victim keeping its text
    // shows the log link was not followed.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("The options file appears to be corrupt. Default settings will be restored."));
    EXPECT_EQ(Bank().Count(), 2);
    EXPECT_TRUE((*Ui(f).pane).toPlainText().contains(QStringLiteral("i1")));
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
}

TEST_F(CatalogueTest, ANamedPipeInTheQuestionsFolderIsLeftOutOfTheMenusWithoutAWord)
{
    AddBank(QStringLiteral("exam.qst"), QStringLiteral("QAV Demo exam"), 2);
    // A FIFO with the bank suffix is skipped silently, and only exam.qst is listed.
    ASSERT_EQ(::mkfifo((tree.QuestionsFolder() + QStringLiteral("/a-pipe.qst")).toLocal8Bit().constData(), 0666), 0);
    Start();
    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_EQ(session->Catalogue().ExamCount, 1);
    EXPECT_EQ(session->Catalogue().ExamList[0].FileName, QStringLiteral("exam.qst"));
}

TEST_F(CatalogueTest, ABankWhoseNameIsNotUtf8IsListedAndLoads)
{
    AddBank(QStringLiteral("plain.qst"), QStringLiteral("QAV Demo plain"), 2);
    // Raw bytes appended to the locally encoded folder make a file name that is not valid UTF-8,
    // and QFile::decodeName gives the QString the rename takes.
    const QByteArray odd = tree.QuestionsFolder().toLocal8Bit() + "/caf\xe9-\xff.qst";
    ASSERT_TRUE(QFile::rename(tree.QuestionsFolder() + QStringLiteral("/plain.qst"), QFile::decodeName(odd)));
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n5");
    Start();
    EXPECT_FALSE(platform.Ended());
    ASSERT_EQ(session->Catalogue().ExamCount, 1);
    session->SelectBank(BankKind::Exam, 0);
    EXPECT_FALSE(platform.Ended());
    EXPECT_EQ(Bank().Count(), 2);
}

}  // namespace
