// Finishing a run, the results window and its closing paths, saving progress,
// taking a saved run up again and reopening a stored score, through the main
// window with real banks.
#include "SavedWorkFixture.h"

#include "app/ui/ExitConfirmation.h"
#include "exam/ui/EndExamDialog.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ResultsWindow.h"
#include "Routines.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ui/ScoreMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <set>
#include <span>

using namespace qav;
using qav::test::Ends;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

using qav::test::SavedWorkTest;

TEST_F(SavedWorkTest, FinishingStoresTheScoreAndOpensTheResultsScoredFromTheRun)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    RunBank(BankKind::Exam, 4, {2});

    // The score file must hold exactly what SavedRunText makes of the finished run's snapshot, so
    // any change to the score format shows up here.
    EXPECT_EQ(TestDataTree::Read(Score(1)), SavedRunText(Run().Snapshot()));
    EXPECT_TRUE(QFileInfo(tree.UserFolder() + QStringLiteral("/usrdata.usr")).isFile());
    EXPECT_EQ(QFileInfo(tree.UserFolder() + QStringLiteral("/usrdata.usr")).size(), 0);
    // The last message must be the "Save Score" notice, which points the candidate at 'View
    // Previous Scores'.
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Save Score"));
    EXPECT_EQ(platform.messages.back().text,
              QStringLiteral("Your current progress and score has been saved. \r\n\r\nIf you would like to open it at "
                             "any time, go to the file menu, select 'View Previous Scores', then choose the "
                             "appropriate Exam or Domain Quiz."));
    // The results window replaces the main window: the main window is hidden, not closed.
    EXPECT_FALSE(f.isVisible());
    ResultsWindow* r = f.Results();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Results"));
    EXPECT_EQ(Ui(*r).scoreValue->text(), QStringLiteral("75%"));
    // The explanation line counts a single entry, which matches the one wrong position passed to
    // RunBank.
    EXPECT_EQ(Ui(*r).questionNumber->text(), QStringLiteral("Sample QAV Demo | Question 1 of 1"));
    EXPECT_TRUE(Ui(*r).pane->toPlainText().contains(QStringLiteral("Your answer: ")));
    EXPECT_EQ(Visible(Ui(*r).exitButton->text()), QStringLiteral("Exit QAV Demo"));
    // Printing is neither shown nor enabled in the results window, and with only one explanation
    // there is nothing to page through, so Next and Previous stay hidden.
    EXPECT_FALSE(Ui(*r).printButton->isVisible());
    EXPECT_FALSE(Ui(*r).printButton->isEnabled());
    EXPECT_FALSE(Ui(*r).nextButton->isVisible());
    EXPECT_FALSE(Ui(*r).previousButton->isVisible());
    // The score kept in the results fields is the same 75 that the label shows as text.
    EXPECT_EQ(f.Results()->Fields().TestScore, 75);
    EXPECT_TRUE(Run().Started());  // finishing does not clear it
    // The score menu lists the new score.
    ASSERT_GE(f.Scores().Entries().size(), 2u);
    EXPECT_TRUE(f.Scores().Entries()[0]->text().startsWith(QStringLiteral("Sample QAV Demo (Saved on: ")));
    EXPECT_TRUE(f.Scores().Entries()[0]->isEnabled());
    EXPECT_FALSE(f.Scores().Entries()[1]->isVisible());
}

TEST_F(SavedWorkTest, APerfectScoreShowsTheMessageAndNoExplanation)
{
    // Every position is answered right here, so the score is 100%. The explanation pane then shows
    // only the congratulation page, set as an about: location, and no question line.
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 3);
    RunBank(BankKind::Exam, 3);
    ResultsWindow* r = f.Results();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Ui(*r).scoreValue->text(), QStringLiteral("100%"));
    EXPECT_EQ(Ui(*r).pane->LocationURL(), QStringLiteral("about:CONGRATULATIONS! You've got a Perfect Score!"));
    EXPECT_TRUE(Ui(*r).questionNumber->text().isEmpty());
    EXPECT_FALSE(Ui(*r).nextButton->isVisible());
    EXPECT_FALSE(Ui(*r).previousButton->isVisible());
}

// Both kinds of bank must raise the same close question, differing only in the word for the run.
// Each case rebuilds the main window from nothing.
TEST_F(SavedWorkTest, ClosingTheExplanationsAsksByKindAndYesReturnsToTheIdleWindow)
{
    const struct {
        const char* title;
        BankKind kind;
        const char* question;
    } cases[] = {
        {"Sample QAV Demo", BankKind::Exam,
         "Are you sure you wish to close the Explanation window? This will reset the Exam"},
        {"Sample Domain Demo", BankKind::Quiz,
         "Are you sure you wish to close the Explanation window? This will reset the Domain Quiz."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Dropping the previous case's main window and its bank file makes StartWith build the
        // next title's bank from scratch.
        form.reset();
        QFile::remove(tree.QuestionsFolder() + QStringLiteral("/bank.qst"));
        MainWindow& f = StartWith(QString::fromLatin1(c.title), 3);
        RunBank(c.kind, 3, {1, 3});
        // QPointer lets the end of the case check that the results window was actually deleted,
        // not just hidden.
        QPointer<ResultsWindow> r = f.Results();
        ASSERT_TRUE(r);
        // The cursor is kept so the No path can be shown to leave the explanation position where
        // it was.
        const ExplanationCursor before = r->Cursor();

        Ui(*r).closeButton->click();
        ASSERT_TRUE(r->ClosingQuestion());
        CloseExplanationDialog* d = r->ClosingQuestion();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Exit Explanation Dialog"));
        EXPECT_EQ(Ui(*d).question->text(), QString::fromLatin1(c.question));
        // The close question is not modal, so a second click on Close can still reach the results
        // window.
        EXPECT_FALSE(d->isModal());
        // A second click must reuse the dialog already open and not stack a new one.
        Ui(*r).closeButton->click();  // the same window again
        EXPECT_EQ(r->ClosingQuestion(), d);

        Ui(*d).noButton->click();
        // The dialogs delete themselves later, so pending deletions have to run before anything
        // about them is checked.
        DeleteClosedWindows();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(r->Cursor().Position, before.Position);
        EXPECT_FALSE(r->ClosingQuestion());

        // The frame's close button takes the same path.
        r->close();
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->ClosingQuestion());
        Ui(*r->ClosingQuestion()).yesButton->click();
        DeleteClosedWindows();

        // Yes deletes the results window. It also resets the run and the bank to nothing and
        // rewrites the page file with the idle prompt.
        EXPECT_FALSE(r);
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(Run().Started());
        EXPECT_EQ(Bank().Count(), 0);
        EXPECT_EQ(TestDataTree::Read(tree.PageFile()),
                  "Select a new Domain Quiz or Exam from the file menu to begin\r\n");
    }
}

TEST_F(SavedWorkTest, TheExitConfirmationOffersToSaveAStartedRunThenEndsTheProgram)
{
    // The main window's close only opens the exit question. No must leave the countdown running
    // and the program alive.
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    RunBank(BankKind::Exam, 2);

    // Closing the main window only asks.
    f.close();
    ASSERT_NE(f.ExitQuestion(), nullptr);
    ExitConfirmation* ask = f.ExitQuestion();
    EXPECT_EQ(ask->windowTitle(), QStringLiteral("Exit QAV Demo"));
    EXPECT_EQ(Ui(*ask).question->text(), QStringLiteral("Are you sure you wish to exit QAV Demo?"));
    // The tooltip text is checked as it stands, even though it differs from the window title.
    EXPECT_EQ(Ui(*ask).yesButton->toolTip(), QStringLiteral("Click here to exit MERIX Examinarium"));
    Ui(*ask).noButton->click();
    DeleteClosedWindows();
    EXPECT_EQ(f.ExitQuestion(), nullptr);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());
    EXPECT_FALSE(platform.Ended());

    // The queued true answers the "Save Progress" question that a started run raises once exit is
    // confirmed.
    platform.yesNoAnswers = {true};
    f.AskToExit();
    // Ends expects the wrapped call to end the program. It must first write the progress and then
    // end with status 0.
    EXPECT_TRUE(Ends([&] { f.ExitQuestion()->Confirm(); }));

    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text, QStringLiteral("Would you like to save your progress before continuing?"));
    EXPECT_EQ(platform.questions[0].title, QStringLiteral("Save Progress"));
    // The progress file must match the run as it stood when exit was confirmed.
    EXPECT_EQ(TestDataTree::Read(Progress()), SavedRunText(Run().Snapshot()));
    EXPECT_EQ(platform.endStatuses, std::vector<int>{0});
}

TEST_F(SavedWorkTest, WithoutARunTheExitConfirmationEndsAtOnce)
{
    // With no run started there is nothing to save, so confirming ends at once with status 0 and
    // asks no question.
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    Ui(f).exitAction->trigger();
    ASSERT_NE(f.ExitQuestion(), nullptr);
    EXPECT_TRUE(Ends([&] { f.ExitQuestion()->Confirm(); }));
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(platform.endStatuses, std::vector<int>{0});
}

TEST_F(SavedWorkTest, SavingProgressWritesTheRunAndEnablesItsLoadEntry)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    RunBank(BankKind::Exam, 2);
    // The load entry stays disabled while the bank's progress file is empty, as it is after
    // start-up.
    EXPECT_FALSE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());

    Ui(f).saveProgressAction->trigger();

    EXPECT_EQ(TestDataTree::Read(Progress()), SavedRunText(Run().Snapshot()));
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Save Progress"));
    EXPECT_EQ(platform.messages.back().text,
              QStringLiteral("Your current progress has been saved. \r\n\r\nIf you would like to open it at any time, "
                             "go to the file menu, select 'Load Previous Exam or Domain Quiz', then choose the "
                             "appropriate chapter."));
    // A successful save turns the bank's load entry on at once, without the catalogue being
    // rebuilt.
    EXPECT_TRUE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());  // a save does not stop the countdown
}

TEST_F(SavedWorkTest, EndingAStartedRunOffersTheSavePromptFirst)
{
    // Yes in the End Exam window, with yes queued for the save question, saves the progress,
    // enables the load entry and then resets the run and bank.
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    RunBank(BankKind::Exam, 1);
    platform.yesNoAnswers = {true};
    f.Exam().AskToEndRun();
    Ui(*f.Exam().EndExamWindow()).yesButton->click();
    DeleteClosedWindows();

    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(TestDataTree::Read(Progress()).left(12), "000700200230");  // 0:7:30 left, at 2 of 2
    EXPECT_TRUE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
    EXPECT_FALSE(Run().Started());
    EXPECT_EQ(Bank().Count(), 0);
}

TEST_F(SavedWorkTest, TimeRunningOutUnderTheSavePromptHandsTheRunOverWithoutSavingProgress)
{
    // Time runs out while the End Exam window is open. The save question's hook then runs the
    // delayed finish tick, so the finish hand-over happens while the question is still being
    // asked.
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    RunBank(BankKind::Exam, 1);
    f.Exam().AskToEndRun();
    QPointer<EndExamDialog> endDialog = f.Exam().EndExamWindow();
    RunOutOfTime();
    platform.yesNoAnswers = {true};
    platform.onQuestion = [&](const auto&) {
        f.Exam().Controller().DelayedFinishTick();
        DeleteClosedWindows();
    };

    // Once the hand-over has taken place, the yes answer must not write progress: the run has
    // become a score and a results window.
    Ui(*endDialog).yesButton->click();

    // The End Exam window is deleted as part of the hand-over.
    EXPECT_FALSE(endDialog);
    EXPECT_EQ(TestDataTree::Read(Progress()), QByteArray());  // the empty file the menus left
    EXPECT_TRUE(QFileInfo(Score(1)).isFile());
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_TRUE(f.Results()->isVisible());
    EXPECT_FALSE(f.isVisible());
    // The run is not reset after the hand-over because the results window still reads it.
    EXPECT_TRUE(Run().Started());  // the run stays for the results, not reset
}

TEST_F(SavedWorkTest, TheCountdownGoesOnUnderAnOpenSavePromptAndTheTimeUpClosesIt)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    RunBank(BankKind::Exam, 1);
    f.Exam().AskToEndRun();
    QPointer<EndExamDialog> endDialog = f.Exam().EndExamWindow();
    // holdQuestions leaves the save question open and unanswered, so the countdown can be driven
    // while it is on screen.
    platform.holdQuestions = true;
    Ui(*endDialog).yesButton->click();

    // Open, and nothing waits for it: the End Exam window stays under it and
    // the run goes on until its time is up.
    ASSERT_EQ(platform.openQuestions.size(), 1u);
    EXPECT_TRUE(endDialog);
    EXPECT_TRUE(Run().Started());
    RunOutOfTime();
    // The time-up finish closes the open save question and the End Exam window, and stores the
    // score.
    f.Exam().Controller().DelayedFinishTick();
    DeleteClosedWindows();
    EXPECT_TRUE(platform.openQuestions.empty());
    EXPECT_FALSE(endDialog);
    ASSERT_NE(f.Results(), nullptr);

    // Its close is told once the hand-over is done, and ends nothing more.
    QCoreApplication::processEvents();
    EXPECT_EQ(TestDataTree::Read(Progress()), QByteArray());
    EXPECT_TRUE(QFileInfo(Score(1)).isFile());
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_TRUE(f.Results()->isVisible());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(Run().Started());
}

TEST_F(SavedWorkTest, AProgressSaveThatFailsEndsNothingAndKeepsTheRun)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    RunBank(BankKind::Exam, 2);
    // A folder where the progress file belongs: it can be neither replaced nor
    // followed, whoever runs the test.
    ASSERT_TRUE(QFile::remove(Progress()) && QDir().mkdir(Progress()));
    platform.messages.clear();
    const QString failed = QStringLiteral("Your current progress could not be saved: Is a directory.");
    // This lambda checks that each failed save leaves everything as it was: the program running,
    // the window shown, the run at position 3 after two answers, and the countdown going.
    const auto stillRunning = [&] {
        EXPECT_FALSE(platform.Ended());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(Run().Started());
        EXPECT_EQ(Run().CurrentPosition(), 3);
        EXPECT_TRUE(Ui(f).countdownTimer->isActive());
    };

    Ui(f).saveProgressAction->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(failed)) << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Save Progress"));
    const QString log = QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()));
    // The error log names the save routine as the place where the failure happened.
    EXPECT_TRUE(log.contains(QStringLiteral("Location: Form1.Save_Progress_Click()"))) << log.toStdString();
    stillRunning();

    // Asked to save on the way out, the run stays when the save fails.
    platform.yesNoAnswers = {true};
    // Both the End Exam path and the exit path try to save first. When the save fails, neither may
    // go on to reset the run or end the program.
    f.Exam().AskToEndRun();
    Ui(*f.Exam().EndExamWindow()).yesButton->click();
    DeleteClosedWindows();
    EXPECT_EQ(f.Exam().EndExamWindow(), nullptr);
    stillRunning();
    platform.yesNoAnswers = {true};
    f.AskToExit();
    Ui(*f.ExitQuestion()).yesButton->click();
    DeleteClosedWindows();
    EXPECT_EQ(f.ExitQuestion(), nullptr);
    stillRunning();
    // Every message raised along these paths must be the failure notice; no success notice may
    // slip in between.
    for (const auto& m : platform.messages)
        EXPECT_TRUE(m.text.startsWith(failed)) << m.text.toStdString();

    // Once the cause is gone, the same run saves.
    ASSERT_TRUE(QDir().rmdir(Progress()));
    Ui(f).saveProgressAction->trigger();
    EXPECT_EQ(TestDataTree::Read(Progress()), SavedRunText(Run().Snapshot()));
}

TEST_F(SavedWorkTest, WhatOnlyFollowsASavedProgressFileIsLoggedAndTheSaveStands)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    RunBank(BankKind::Exam, 1);
    // A directory in place of usrdata.usr makes a step after the progress write fail. That failure
    // is logged, but the progress save and its success message still stand.
    ASSERT_TRUE(QDir().mkdir(tree.UserFolder() + QStringLiteral("/usrdata.usr")));
    platform.messages.clear();

    Ui(f).saveProgressAction->trigger();

    EXPECT_EQ(TestDataTree::Read(Progress()), SavedRunText(Run().Snapshot()));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("Your current progress has been saved.")));
    EXPECT_TRUE(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()))
                    .contains(QStringLiteral("Location: Form1.Save_Progress_Click()")));
    EXPECT_FALSE(platform.Ended());
    // The load entry is enabled because the progress file itself was written.
    EXPECT_TRUE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
}

TEST_F(SavedWorkTest, AScoreThatCannotBeStoredIsOfferedAgainAndTheResultsOpenEitherWay)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 2);
    // Folders that cannot be taken away at every slot: no score can be stored.
    const auto block = [&](bool blocked) {
        for (int n = 1; n <= kScoreSlots; ++n) {
            QFile::remove(Score(n));
            ASSERT_TRUE(blocked ? QDir().mkpath(Score(n) + QStringLiteral("/x")) : QDir(Score(n)).removeRecursively());
        }
    };
    block(true);
    // Try again once the cause is gone, then the score is stored.
    platform.yesNoAnswers = {true};
    // When the "Save Score" question is asked, the hook clears the block. The queued yes then
    // retries, and this time the score is stored in slot 1.
    platform.onQuestion = [&](const auto& q) {
        if (q.title == QStringLiteral("Save Score"))
            block(false);
    };
    RunBank(BankKind::Exam, 2);
    ASSERT_EQ(platform.questions.size(), 1u);
    // The retry question carries the failure reason after the fixed prefix.
    EXPECT_TRUE(platform.questions[0].text.startsWith(QStringLiteral("Your score could not be saved: ")));
    EXPECT_TRUE(QFileInfo(Score(1)).isFile());
    EXPECT_TRUE(platform.messages.back().text.startsWith(QStringLiteral("Your current progress and score has been saved.")));
    ASSERT_NE(f.Results(), nullptr);

    // Declined: the results open all the same, nothing ends.
    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    // For the second run the slots are blocked again and no hook clears them, so the retry is not
    // taken. No "Save Score" success message appears, yet the results still open.
    block(true);
    platform.onQuestion = nullptr;
    platform.messages.clear();
    RunBank(BankKind::Exam, 2);
    EXPECT_FALSE(platform.Ended());
    for (const QString& title : MessageTitles())
        EXPECT_NE(title, QStringLiteral("Save Score"));
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_TRUE(f.Results()->isVisible());
    EXPECT_TRUE(Run().Started());  // the exit from the results still offers to save it
}

TEST_F(SavedWorkTest, ALinkPlantedAtAScoreSlotNeitherEndsNorCostsAScore)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 1);
    // The victim file lies outside the score slots. A symlink to it is planted at slot 2, and six
    // runs are made so that the store reaches that slot.
    const QString victim = tree.appData + QStringLiteral("victim");
    TestDataTree::Write(victim, "keep me");
    ASSERT_TRUE(QFile::link(victim, Score(2)));
    for (int run = 1; run <= 6; ++run) {
        RunBank(BankKind::Exam, 1);
        ASSERT_NE(f.Results(), nullptr) << run;
        // Each run is closed back to idle through the close question so that the next RunBank
        // starts fresh.
        Ui(*f.Results()).closeButton->click();
        Ui(*f.Results()->ClosingQuestion()).yesButton->click();
        DeleteClosedWindows();
    }
    EXPECT_FALSE(platform.Ended());
    // The file the link pointed to keeps its text, and every slot ends up as a regular file, not a
    // link.
    EXPECT_EQ(TestDataTree::Read(victim), "keep me");
    for (int n = 1; n <= kScoreSlots; ++n)
        EXPECT_TRUE(QFileInfo(Score(n)).isFile() && !QFileInfo(Score(n)).isSymLink()) << n;
    EXPECT_EQ(f.Scores().Entries().size(), 6u);  // and the hidden placeholder
}

TEST_F(SavedWorkTest, AnotherBankReplacesAStartedRunOnlyAfterTheSaveQuestion)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 5);
    // A second bank, a quiz, is added. ReturnToIdle makes the catalogue pick it up before the exam
    // run starts.
    AddBank(QStringLiteral("quiz.qst"), QStringLiteral("Sample Domain Demo"), 3);
    session->ReturnToIdle();
    RunBank(BankKind::Exam, 2);

    // No: the other bank replaces the run, unsaved.
    platform.yesNoAnswers = {false};
    f.Catalogue().SelectEntries(BankKind::Quiz)[0]->trigger();
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text, QStringLiteral("Would you like to save your progress before continuing?"));
    EXPECT_EQ(platform.questions[0].title, QStringLiteral("Save Progress"));
    EXPECT_EQ(Run().Title(), QStringLiteral("Sample Domain Demo"));
    EXPECT_EQ(TestDataTree::Read(Progress()), QByteArray());

    // Yes: saved first, from the load entry and the score entry alike.
    f.Exam().StartRun();
    Answer(1);
    platform.yesNoAnswers = {true};
    f.Catalogue().SelectEntries(BankKind::Exam)[0]->trigger();
    EXPECT_EQ(TestDataTree::Read(tree.UserFolder() + QStringLiteral("/quiz.qst.usr")).left(12), "000400200230");
    EXPECT_EQ(Run().Title(), QStringLiteral("Sample QAV Demo"));

    // A save that fails keeps the run where it was.
    f.Exam().StartRun();
    Answer(1);
    // The exam run is at position 2 when its progress path is blocked by a directory. The failed
    // save must leave that run in place instead of loading the quiz.
    ASSERT_TRUE(QFile::remove(Progress()) && QDir().mkdir(Progress()));
    platform.yesNoAnswers = {true};
    f.Catalogue().SelectEntries(BankKind::Quiz)[0]->trigger();
    EXPECT_EQ(Run().Title(), QStringLiteral("Sample QAV Demo"));
    EXPECT_TRUE(Run().Started());
    EXPECT_EQ(Run().CurrentPosition(), 2);
    EXPECT_FALSE(platform.Ended());

    // A bank that is loaded but not started is replaced without a question.
    ASSERT_TRUE(QDir().rmdir(Progress()));
    platform.questions.clear();
    platform.yesNoAnswers = {false};
    f.Catalogue().SelectEntries(BankKind::Quiz)[0]->trigger();
    f.Catalogue().SelectEntries(BankKind::Exam)[0]->trigger();
    EXPECT_EQ(platform.questions.size(), 1u);
}

TEST_F(SavedWorkTest, ALoadEntryTakesTheSavedRunUpWhereItWas)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 6);
    // Saved at position 5 with the order 3,1,5,2,6,4 (record 6 at position 5).
    TestDataTree::Write(Progress(), "00 10 005 005 30\r\n003001005002006004\r\nabcd");
    // The progress file is written behind the session's back, so RefreshSavedWork is needed before
    // the load entry turns on.
    session->RefreshSavedWork();
    ASSERT_TRUE(f.Catalogue().LoadEntries(BankKind::Exam)[0]->isEnabled());
    platform.messages.clear();

    f.Catalogue().LoadEntries(BankKind::Exam)[0]->trigger();

    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Load Existing Exam"));
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Your previous Exam has been loaded.\r\nPress OK to continue."));
    EXPECT_EQ(Run().Snapshot().Order, (std::vector<int>{3, 1, 5, 2, 6, 4}));
    EXPECT_EQ(Run().CurrentPosition(), 5);
    // The answers line "abcd" gives one letter per position in order, so position 4 reads "d".
    EXPECT_EQ(LettersOf(Run().AnswerAt(4)), QStringLiteral("d"));
    EXPECT_TRUE(Run().Started());
    EXPECT_EQ(Ui(f).questionLine->text(), QStringLiteral("Sample QAV Demo | Question 5 of 6"));
    // Position 5 holds record 6 in the saved order, so the pane shows Q6.
    EXPECT_EQ((*Ui(f).pane).toPlainText().trimmed(), QStringLiteral("Q6"));
    EXPECT_TRUE(!Ui(f).previousButton->isHidden());
    EXPECT_TRUE(!Ui(f).nextButton->isHidden());
    EXPECT_TRUE(Ui(f).startButton->isHidden());
    // Position 5 has no saved answer, so no choice is selected.
    EXPECT_EQ(f.Exam().SelectedChoice(), 0);
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());
    // A single countdown tick takes one second off the restored time.
    f.Exam().Controller().CountdownTick();
    EXPECT_EQ(Ui(f).timeLeft->text(), QStringLiteral("0:10:29"));
}

TEST_F(SavedWorkTest, ARunSavedAfterItsLastAnswerRestoresReadyToFinish)
{
    MainWindow& f = StartWith(QStringLiteral("Sample Domain Demo"), 3);
    // The saved position lies past the last of the three questions, so the load adds a second
    // message that asks for Finish instead of showing a question.
    TestDataTree::Write(Progress(), "000004004000\r\n002003001\r\ncda");
    session->RefreshSavedWork();
    platform.messages.clear();

    session->LoadSavedRun(BankKind::Quiz, 0);

    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, QStringLiteral("Press the 'Finish' button to end and score your Domain Quiz."));
    // Finish replaces Next, and the question line is empty because no question is on screen.
    EXPECT_TRUE(!Ui(f).finishButton->isHidden());
    EXPECT_TRUE(Ui(f).nextButton->isHidden());
    EXPECT_TRUE(Ui(f).questionLine->text().isEmpty());
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()),
              "Click 'Finish' to end and score your Domain Quiz, or click the 'Previous' button to go back and "
              "re-check your test\r\n");

    // Finish scores the restored answers: 2 of 3 right rounds to 67%.
    Ui(f).finishButton->click();
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("67%"));  // questions 2, 3, 1 answered c, d, a
}

TEST_F(SavedWorkTest, ARunTakenUpPastItsLastQuestionOffersNoAnswerUntilAQuestionIsBackOnScreen)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 3);
    // Finished with the third answer wrong, then the program left from the
    // results with the progress saved: the run is saved past its last question.
    RunBank(BankKind::Exam, 3, {3});
    ASSERT_NE(f.Results(), nullptr);
    platform.yesNoAnswers = {true};
    Ui(*f.Results()).exitButton->click();
    ASSERT_NE(f.ExitQuestion(), nullptr);
    EXPECT_TRUE(Ends([&] { f.ExitQuestion()->Confirm(); }));
    ASSERT_EQ(TestDataTree::Read(Progress()), SavedRunText(Run().Snapshot()));
    ASSERT_EQ(Run().CurrentPosition(), 4);

    // The program started again takes the run up: Finish, and no question on screen.
    MainWindow& g = Start();
    g.show();
    g.Catalogue().LoadEntries(BankKind::Exam)[0]->trigger();
    ASSERT_TRUE(Run().PastLastQuestion());
    const std::vector<qav::Answer> saved = Run().Snapshot().Answers;
    EXPECT_TRUE(Shown(Ui(g).finishButton));
    EXPECT_TRUE(Ui(g).questionLine->text().isEmpty());

    // View Answer and the choices stay in their places but do not act; a
    // letter clicked or keyed there is no answer and shows as none.
    EXPECT_TRUE(Shown(Ui(g).viewAnswerButton));
    EXPECT_FALSE(Ui(g).viewAnswerButton->isEnabled());
    // Neither the button click nor a direct ShowAnswer call may open the answer window while no
    // question is shown.
    Ui(g).viewAnswerButton->click();
    g.Exam().ShowAnswer();
    EXPECT_EQ(g.Exam().ViewAnswerWindow(), nullptr);
    // The bank's questions offer four choices.
    const auto choices = Ui(g).choices;
    for (QRadioButton* choice : std::span(choices).first(4)) {
        EXPECT_TRUE(Shown(choice));
        EXPECT_FALSE(choice->isEnabled());
    }
    // A mouse click on a choice and the B key are both ignored here. Neither changes the saved
    // answers or records a viewed answer.
    Ui(g).choices[1]->click();
    QTest::keyClick(&g, Qt::Key_B);
    EXPECT_EQ(g.Exam().SelectedChoice(), 0);
    EXPECT_EQ(Run().Snapshot().Answers, saved);
    EXPECT_TRUE(Run().Marks().AnswerViewed.empty());

    // Back at the last question both act again: View Answer tells that
    // question, and a choice made there counts.
    Ui(g).previousButton->click();
    ASSERT_EQ(Run().CurrentPosition(), 3);
    // The right choice is the 1-based place of the stored answer letter, so 'c' gives 3. Because
    // the third answer was wrong, the selected choice must differ from it.
    const int right = Bank().Question(Run().QuestionAt(3)).Answer.at(0).unicode() - u'a' + 1;
    EXPECT_NE(g.Exam().SelectedChoice(), right);
    EXPECT_TRUE(Ui(g).viewAnswerButton->isEnabled());
    EXPECT_TRUE(Ui(g).choices[0]->isEnabled());
    Ui(g).viewAnswerButton->click();
    ASSERT_NE(g.Exam().ViewAnswerWindow(), nullptr);
    EXPECT_TRUE(Ui(*g.Exam().ViewAnswerWindow())
                    .pane->toPlainText()
                    .startsWith(QStringLiteral("Sample QAV Demo, Question 3 of 3")));
    Ui(*g.Exam().ViewAnswerWindow()).okButton->click();
    DeleteClosedWindows();
    // Choosing the right answer at the last question and pressing Next finishes the run again, now
    // with 3 of 3 right.
    Ui(g).choices[size_t(right - 1)]->click();
    Ui(g).nextButton->click();
    ASSERT_NE(g.Results(), nullptr);
    EXPECT_EQ(Ui(*g.Results()).scoreValue->text(), QStringLiteral("100%"));
}

TEST_F(SavedWorkTest, AScoreEntryReopensTheStoredResult)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    // One wrong answer out of four gives a score of 75%. The run is then closed to idle so that
    // the score menu opens it afresh.
    RunBank(BankKind::Exam, 4, {1});
    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    ASSERT_TRUE(f.isVisible());
    platform.messages.clear();

    // Opening a score hides the main window and stops the countdown, since no run is being taken.
    f.Scores().Entries()[0]->trigger();

    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Open Existing Exam"));
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Your previous Exam has been opened.\r\nPress OK to continue."));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(Ui(f).countdownTimer->isActive());
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("75%"));
}

// Start-up reads no score file before the main window is painted: the menu
// lists the score files as they are once it is, or once it is opened, however
// they changed since the program started.
TEST_F(SavedWorkTest, TheScoreMenuReadsItsEntriesAfterTheFirstPaintOrWhenOpened)
{
    StartWith(QStringLiteral("Sample QAV Demo"), 4);
    RunBank(BankKind::Exam, 4, {1});
    Ui(*form->Results()).closeButton->click();
    Ui(*form->Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    const QByteArray stored = TestDataTree::Read(Score(1));
    // A second program instance works on the same platform and paths. It stores scores the first
    // window knows nothing about.
    test::Routines other(platform, tree.Paths());
    // Only entries that are both visible and enabled count, which leaves out the hidden
    // placeholder.
    const auto entryPaths = [&] {
        std::vector<QString> paths;
        for (QAction* entry : form->Scores().Entries())
            if (entry->isVisible() && entry->isEnabled())
                paths.push_back(entry->data().toString());
        return paths;
    };

    // The program started again over that history: nothing listed until the
    // window is painted; another program stores a score meanwhile.
    MainWindow& f = Start();
    // Events are processed without painting the window, so nothing has been read yet, though the
    // placeholder is already in the menu.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(entryPaths().empty());
    EXPECT_TRUE(Ui(f).scoresMenu->actions().contains(f.Scores().Entries()[0]));
    // A score is stored by the other instance before the paint. The paint then lists both files:
    // the earlier one and the new one.
    StoreScore(other.files, Progress(), stored);
    PaintAndSettle();
    EXPECT_EQ(entryPaths(), (std::vector<QString>{Score(1), Score(2)}));
    EXPECT_EQ(f.Scores().Entries().size(), 3u);  // and the hidden placeholder

    // Opened before the paint, the menu reads them at once.
    Start();
    StoreScore(other.files, Progress(), stored);
    EXPECT_TRUE(entryPaths().empty());
    emit Ui(*form).scoresMenu->aboutToShow();
    EXPECT_EQ(entryPaths(), (std::vector<QString>{Score(1), Score(2), Score(3)}));
    // The third entry opens the score stored by the other instance and shows its 75%.
    form->Scores().Entries()[2]->trigger();
    ASSERT_NE(form->Results(), nullptr);
    EXPECT_EQ(Ui(*form->Results()).scoreValue->text(), QStringLiteral("75%"));
}

TEST_F(SavedWorkTest, AScoreFileThatVanishedIsToldAndTheProgramGoesOn)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    RunBank(BankKind::Exam, 4);
    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    // The score file is deleted after the menu was built. Its entry stays, so triggering it must
    // report the failure and leave the session idle and the main window shown.
    QFile::remove(Score(1));
    platform.messages.clear();

    f.Scores().Entries()[0]->trigger();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QStringLiteral("The saved score cannot be opened.")));
    EXPECT_FALSE(platform.Ended());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Results(), nullptr);
    EXPECT_EQ(Bank().Count(), 0);
}

TEST_F(SavedWorkTest, ALoadEntryWithoutABankBehindItLoadsNothing)
{
    StartWith(QStringLiteral("Sample QAV Demo"), 4);
    // Exam index 3 and quiz index 0 have no bank behind them. Each call only raises a message, so
    // there are two messages and no run.
    session->LoadSavedRun(BankKind::Exam, 3);
    session->LoadSavedRun(BankKind::Quiz, 0);
    EXPECT_FALSE(platform.Ended());
    EXPECT_FALSE(Run().Started());
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(SavedWorkTest, ProgressOfAnotherBankOrWithLettersEndsInAnOrderlyWay)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 3);
    // Saved from a larger bank: question numbers this bank does not have.
    TestDataTree::Write(Progress(), "000100200200\r\n999998997\r\nab");
    session->RefreshSavedWork();
    session->LoadSavedRun(BankKind::Exam, 0);
    EXPECT_FALSE(platform.Ended());
    EXPECT_EQ((*Ui(f).pane).toPlainText().trimmed(), QString());  // no such question: an empty page
    Ui(f).finishButton->click();
    ASSERT_NE(f.Results(), nullptr);
    // Scored by the rule as it stands: the unanswered third position matches
    // the empty answer of a record with no question.
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("33%"));

    // Letters where digits belong: the restore's error, logged, and the end.
    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();
    // A letter in the digit header makes the restore throw. Its handler logs the routine's
    // location and ends the program.
    TestDataTree::Write(Progress(), "00x100200200\r\n001002003\r\nab");
    session->RefreshSavedWork();
    EXPECT_TRUE(Ends([&] { session->LoadSavedRun(BankKind::Exam, 0); }));
    EXPECT_TRUE(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()))
                    .contains(QStringLiteral("Location: Form1.Restore_PracticeExam()")));
}

}  // namespace
