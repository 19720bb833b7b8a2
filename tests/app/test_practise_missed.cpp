// "Practise Missed Questions": a quiz of the questions of a bank whose most
// recent answer, in a saved score or in practice, was wrong, run as any other;
// its answers go to the bank's practice record, never to its scores.
#include "SavedWorkFixture.h"

#include "app/ui/ExitConfirmation.h"
#include "exam/ui/EndExamDialog.h"
#include "common/ui/HtmlPane.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ResultsWindow.h"
#include "Routines.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ui/MissedQuestionsMenu.h"
#include "savedwork/ui/ProgressWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace qav;
using qav::test::Ends;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class PractiseMissedTest : public qav::test::SavedWorkTest {
protected:
    // Finishes a run of the bank with the listed positions wrong and returns
    // to the idle window; the question numbers missed, in position order.
    std::vector<int> FinishRun(int count, std::set<int> wrong)
    {
        RunBank(BankKind::Exam, count, wrong);
        std::vector<int> missed;
        for (int p : wrong)
            missed.push_back(Run().QuestionAt(p));
        CloseResults();
        return missed;
    }

    void CloseResults()
    {
        Ui(*form->Results()).closeButton->click();
        Ui(*form->Results()->ClosingQuestion()).yesButton->click();
        DeleteClosedWindows();
    }

    QString Practice() const { return PracticeFilePath(Progress()); }
    QString PractiseCaption() const { return form->MissedMenu().Entries().at(0)->text(); }

    // The score in the slot given, as if saved the given seconds ago (ahead
    // of now for a negative number).
    void Backdate(int slot, int seconds)
    {
        QFile file(Score(slot));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFile::FileModificationTime));
    }
};

TEST_F(PractiseMissedTest, TheQuizHoldsTheQuestionsLastAnsweredWrongAndLeavesTheScoresAlone)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 6);
    EXPECT_TRUE(f.MissedMenu().Entries().empty());
    EXPECT_TRUE(Ui(f).practiseMenu->actions().contains(f.MissedMenu().NoneEntry()));

    // Every question asked in both: the newer answers count, so the older
    // misses answered right since are not practised.
    FinishRun(6, {2, 5});
    const std::vector<int> expected = FinishRun(6, {3, 6});
    const QByteArray score1 = TestDataTree::Read(Score(1));
    const QByteArray score2 = TestDataTree::Read(Score(2));

    ASSERT_EQ(f.MissedMenu().Entries().size(), 1u);
    EXPECT_EQ(f.MissedMenu().Entries()[0]->text(), QStringLiteral("Sample QAV Demo (2 missed)"));
    EXPECT_FALSE(Ui(f).practiseMenu->actions().contains(f.MissedMenu().NoneEntry()));
    platform.messages.clear();
    f.MissedMenu().Entries()[0]->trigger();

    // The bank cut down to the misses, in that order, with its own intro and
    // a time allowance for its size (1 min 30 s a question).
    ASSERT_EQ(Bank().Count(), qint16(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Bank().Question(int(i) + 1).Question, QStringLiteral("Q%1").arg(expected[i]));
    EXPECT_TRUE((*Ui(f).pane).toHtml().contains(QStringLiteral("Missed questions: Sample QAV Demo")));
    EXPECT_EQ(Run().Time().Minutes.count() * 60 + Run().Time().Seconds.count(), 90 * int(expected.size()));

    f.Exam().StartRun();
    EXPECT_FALSE(Ui(f).saveProgressAction->isEnabled());
    EXPECT_TRUE(Ui(f).questionLine->text().startsWith(QStringLiteral("Missed questions: Sample QAV Demo | ")));
    Answer(int(expected.size()));

    // Results at once, no "Save Score", the kept scores as they were.
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("100%"));
    for (const auto& m : platform.messages)
        EXPECT_NE(m.title, QStringLiteral("Save Score"));
    EXPECT_EQ(TestDataTree::Read(Score(1)), score1);
    EXPECT_EQ(TestDataTree::Read(Score(2)), score2);
    EXPECT_FALSE(QFileInfo::exists(Score(3)));
    EXPECT_EQ(TestDataTree::Read(Progress()), QByteArray());
}

TEST_F(PractiseMissedTest, ScoresWithoutMissesSaySoAndLeaveTheWindowIdle)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 3);
    FinishRun(3, {});
    platform.messages.clear();

    ASSERT_EQ(f.MissedMenu().Entries().size(), 1u);
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (0 missed)"));
    f.MissedMenu().Entries()[0]->trigger();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Your saved scores of Sample QAV Demo missed no question, so "
                                                        "there is nothing to practise."));
    EXPECT_FALSE(Run().PractisingMissed());
    EXPECT_EQ(Bank().Count(), 0);
    EXPECT_TRUE(Ui(f).startButton->isHidden());
}

TEST_F(PractiseMissedTest, EndingAPractiseRunOffersNoSaveAndAnotherBankEndsThePractise)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    FinishRun(4, {1, 2});
    f.MissedMenu().Entries()[0]->trigger();
    f.Exam().StartRun();

    platform.questions.clear();
    f.AskToExit();
    EXPECT_TRUE(Ends([&] { f.ExitQuestion()->Confirm(); }));
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_EQ(platform.endStatuses, std::vector<int>{0});

    // A plain select entry afterwards is an ordinary run again.
    session->SelectBank(BankKind::Exam, 0);
    EXPECT_FALSE(Run().PractisingMissed());
    EXPECT_EQ(Bank().Count(), 4);
}

TEST_F(PractiseMissedTest, ARunUnderWayIsLeftAloneWithNothingToPractiseAndOfferedForSavingOtherwise)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    FinishRun(4, {});
    RunBank(BankKind::Exam, 2);
    platform.messages.clear();
    platform.questions.clear();

    // Nothing missed: said, and the run goes on untouched, unasked.
    f.MissedMenu().Entries()[0]->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.endsWith(QStringLiteral("so there is nothing to practise.")));
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_TRUE(Run().Started());
    EXPECT_EQ(Run().CurrentPosition(), 3);
    EXPECT_EQ(Bank().Count(), 4);
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());

    // With misses to practise, the run is offered for saving before it goes.
    platform.yesNoAnswers = {false};
    f.Exam().AskToEndRun();
    Ui(*f.Exam().EndExamWindow()).yesButton->click();
    DeleteClosedWindows();
    FinishRun(4, {2});
    RunBank(BankKind::Exam, 1);
    platform.questions.clear();
    platform.yesNoAnswers = {true};
    f.MissedMenu().Entries()[0]->trigger();
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].title, QStringLiteral("Save Progress"));
    EXPECT_EQ(TestDataTree::Read(Progress()).left(12), "000600200200");  // 0:6:0 left, at 2
    EXPECT_TRUE(Run().PractisingMissed());
    EXPECT_EQ(Bank().Count(), 1);
}

// A finished practise run: its answers in the bank's practice record under the
// bank's numbers, the results, and the entry's count of what is still missed.
TEST_F(PractiseMissedTest, AFinishedPractiseRunIsKeptInTheRecordAndTheEntryCountsWhatIsStillMissed)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 4);
    const std::vector<int> missed = FinishRun(4, {1, 3});
    // The score was saved two hours ago, the practice follows an hour ago.
    Backdate(1, 7200);
    platform.now = QDateTime::currentDateTime().addSecs(-3600);
    session->RefreshSavedWork();
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (2 missed)"));

    // The first question asked answered right, the second wrong.
    f.MissedMenu().Entries()[0]->trigger();
    f.Exam().StartRun();
    ASSERT_EQ(Bank().Count(), 2);
    const int right = session->PractisedQuestions()[size_t(Run().QuestionAt(1) - 1)];
    const int wrong = session->PractisedQuestions()[size_t(Run().QuestionAt(2) - 1)];
    EXPECT_EQ(std::set<int>({right, wrong}), std::set<int>(missed.begin(), missed.end()));
    platform.messages.clear();
    Answer(2, {2});
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("50%"));
    EXPECT_TRUE(platform.messages.empty());  // stored without a word; the results follow
    EXPECT_FALSE(QFileInfo::exists(Score(2)));
    const PracticeRecord record = ReadPracticeFile(Practice()).Record;
    EXPECT_EQ(record, (PracticeRecord{{right, {true, platform.now}}, {wrong, {false, platform.now}}}));
    CloseResults();
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (1 missed)"));
}

// A score saved while the clock ran a day ahead is dated in the future: the
// practise answers after it still count, so its miss answered right is no
// longer offered.
TEST_F(PractiseMissedTest, AScoreDatedInTheFutureDoesNotOutlastTheAnswersPractisedAfterIt)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 3);
    FinishRun(3, {2});
    Backdate(1, -86400);
    platform.now = QDateTime::currentDateTime();
    session->RefreshSavedWork();
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (1 missed)"));

    f.MissedMenu().Entries()[0]->trigger();
    f.Exam().StartRun();
    Answer(1);
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("100%"));
    CloseResults();
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (0 missed)"));
}

TEST_F(PractiseMissedTest, APractiseRunWhoseAnswersCannotBeStoredIsOfferedAgainAndTheResultsOpenEitherWay)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 3);
    FinishRun(3, {2});
    Backdate(1, 7200);
    platform.now = QDateTime::currentDateTime().addSecs(-3600);
    // A folder with something in it stands at the record's name.
    ASSERT_TRUE(QDir().mkpath(Practice() + QStringLiteral("/x")));

    f.MissedMenu().Entries()[0]->trigger();
    f.Exam().StartRun();
    platform.questions.clear();
    platform.yesNoAnswers = {false};
    Answer(1);
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].title, QStringLiteral("Save Practice"));
    EXPECT_EQ(platform.questions[0].text,
              QStringLiteral("Your practice answers could not be saved: Is a directory.\r\n\r\nWould you like to "
                             "try again? Choose No to see your results without keeping these answers; your missed "
                             "questions stay as they were."));
    EXPECT_TRUE(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog()))
                    .contains(QStringLiteral("Location: Form1.SavePractice()")));
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("100%"));
    EXPECT_FALSE(platform.Ended());
    CloseResults();
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (1 missed)"));

    // Tried again once the cause is gone: stored.
    f.MissedMenu().Entries()[0]->trigger();
    f.Exam().StartRun();
    platform.questions.clear();
    platform.yesNoAnswers = {true};
    platform.onQuestion = [&](const auto&) { QDir(Practice()).removeRecursively(); };
    Answer(1);
    EXPECT_EQ(platform.questions.size(), 1u);
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(ReadPracticeFile(Practice()).Record.size(), 1u);
    CloseResults();
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (0 missed)"));
}

// Start-up reads nothing of the history before the window is painted: the
// entry shows the bank's title alone until its count is in, and the count it
// then shows is that of the files as they are, never one worked out before.
// The counts and "View Progress" share one cache of answer keys.
TEST_F(PractiseMissedTest, TheCountsComeAfterTheFirstPaintAndNeverShowAnOldCount)
{
    const QString title = QStringLiteral("Sample QAV Demo");
    StartWith(title, 6);
    FinishRun(6, {2, 5});
    ASSERT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (2 missed)"));
    // A newer score of the bank, as another program saves it: every question
    // asked, those listed missed.
    test::Routines other(platform, tree.Paths());
    const auto storeScoreMissing = [&](std::set<int> wrong) {
        RunSnapshot run;
        for (int q = 1; q <= 6; ++q) {
            run.Order.push_back(q);
            const int right = q % 4 + 1;  // "abcd"[q % 4]
            run.Answers.push_back(ChoiceOfButton(wrong.count(q) ? right % 4 + 1 : right));
        }
        run.CurrentPosition = run.FurthestPosition = 7;
        StoreScore(other.files, Progress(), SavedRunText(run));
    };

    // The program started again over that history: nothing read, no entry
    // (so no count), until the window is painted.
    MainWindow& f = Start();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(session->AnswerKeys().BanksRead(), 0);
    EXPECT_TRUE(f.MissedMenu().Entries().empty());

    // Meanwhile the other program saves a score that misses three others.
    storeScoreMissing({1, 3, 4});
    EXPECT_TRUE(f.MissedMenu().Entries().empty());

    // Painted: the entry and then its count come in, from the files as they
    // are now.
    f.show();
    for (int i = 0; i < 100 && (f.MissedMenu().Entries().empty() || PractiseCaption() == title); ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(f.MissedMenu().Entries().size(), 1u);
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (3 missed)"));
    EXPECT_EQ(session->AnswerKeys().BanksRead(), 1);

    // "View Progress" scores against the same key.
    f.ShowProgress();
    ASSERT_NE(f.Progress(), nullptr);
    EXPECT_EQ(f.Progress()->Report().Banks.size(), 1u);
    EXPECT_EQ(session->AnswerKeys().BanksRead(), 1);

    // Opened before its counts are in, the menu waits for them.
    Start();
    storeScoreMissing({6});
    EXPECT_TRUE(form->MissedMenu().Entries().empty());
    emit Ui(*form).practiseMenu->aboutToShow();
    ASSERT_EQ(form->MissedMenu().Entries().size(), 1u);
    EXPECT_EQ(PractiseCaption(), QStringLiteral("Sample QAV Demo (1 missed)"));
}

}  // namespace
