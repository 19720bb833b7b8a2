// "Practise Missed Questions": a quiz of the questions the saved scores of a
// bank answered wrong, run as any other and kept out of the bank's scores.
#include "SavedWorkFixture.h"

#include "app/ui/ExitConfirmation.h"
#include "exam/ui/EndExamDialog.h"
#include "common/ui/HtmlPane.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ResultsWindow.h"
#include "savedwork/ui/MissedQuestionsMenu.h"

#include <QAction>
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
        Ui(*form->Results()).closeButton->click();
        Ui(*form->Results()->ClosingQuestion()).yesButton->click();
        DeleteClosedWindows();
        return missed;
    }
};

TEST_F(PractiseMissedTest, TheQuizHoldsEachMissOnceNewestFirstAndLeavesTheScoresAlone)
{
    MainWindow& f = StartWith(QStringLiteral("Sample QAV Demo"), 6);
    EXPECT_TRUE(f.MissedMenu().Entries().empty());
    EXPECT_TRUE(Ui(f).practiseMenu->actions().contains(f.MissedMenu().NoneEntry()));

    const std::vector<int> older = FinishRun(6, {2, 5});
    const std::vector<int> newer = FinishRun(6, {3});
    std::vector<int> expected = newer;
    for (int q : older)
        if (q != newer[0])
            expected.push_back(q);
    const QByteArray score1 = TestDataTree::Read(Score(1));
    const QByteArray score2 = TestDataTree::Read(Score(2));

    ASSERT_EQ(f.MissedMenu().Entries().size(), 1u);
    EXPECT_EQ(f.MissedMenu().Entries()[0]->text(), QStringLiteral("Sample QAV Demo"));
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

}  // namespace
