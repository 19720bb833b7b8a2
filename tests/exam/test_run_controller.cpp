// The run's flow on its controller alone, without a window: the countdown to
// the time-up and the delayed finish, the steps of Next and Previous, and the
// question asked before a run with flags is finished. The timers are driven
// through their tick handlers.
#include "FakePlatform.h"

#include "common/DataPaths.h"
#include "common/ErrorLog.h"
#include "exam/RunController.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace qav;
using namespace std::chrono_literals;

namespace {

class RunControllerTest : public ::testing::Test {
protected:
    // A bank of count questions chosen, perQuestion each, and the controller's
    // signals counted.
    void Load(int count, std::chrono::seconds perQuestion)
    {
        run.ResetForBank(QStringLiteral("Sample Bank"), QStringLiteral("sample.qst"), BankKind::Exam, count,
                         perQuestion);
        QObject::connect(&controller, &RunController::finishRequested, [this] { ++handOvers; });
        QObject::connect(&controller, &RunController::delayedFinishDue, [this] { ++delayedFinishes; });
        QObject::connect(&controller, &RunController::timeRanOut, [this] { ++timeUps; });
    }

    test::FakePlatform platform;
    DataPaths paths;
    ErrorLog log{platform, paths};
    ExamRun run;
    RunController controller{run, log};
    int handOvers = 0;
    int delayedFinishes = 0;
    int timeUps = 0;
};

TEST_F(RunControllerTest, TheCountdownRunsOutOneTickAfterZeroAndTheDelayedFinishFollowsOnce)
{
    Load(2, 1s);
    controller.Start();
    ASSERT_EQ(run.Phase(), RunPhase::Running);
    EXPECT_TRUE(controller.Counting());

    controller.CountdownTick();
    controller.CountdownTick();
    EXPECT_EQ(run.Time().Caption(), QStringLiteral("0:0:0"));
    EXPECT_EQ(timeUps, 0);
    EXPECT_EQ(platform.beeps, 0);

    controller.CountdownTick();
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(run.Phase(), RunPhase::TimeUp);
    EXPECT_FALSE(controller.Counting());
    EXPECT_TRUE(controller.FinishPending());
    EXPECT_EQ(delayedFinishes, 0);

    controller.DelayedFinishTick();
    EXPECT_EQ(delayedFinishes, 1);
    EXPECT_FALSE(controller.FinishPending());
    EXPECT_EQ(handOvers, 0);  // the session hands the run over after closing the windows
}

TEST_F(RunControllerTest, NextWithoutAChoiceTellsTheCandidateAndStays)
{
    Load(3, 60s);
    controller.Start();
    platform.messages.clear();
    int moved = -1;
    QObject::connect(&controller, &RunController::steppedOn, [&](bool m, Answer) { moved = m; });

    controller.Next(Choice::None);

    ASSERT_EQ(platform.messages.size(), 1U);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Please choose an answer from the choices below"));
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(run.CurrentPosition(), 1);
}

TEST_F(RunControllerTest, PreviousAndNextRecordTheStoredAnswerAgain)
{
    Load(3, 60s);
    controller.Start();
    controller.Choose(Choice::B);
    controller.Next(Choice::B);
    ASSERT_EQ(run.CurrentPosition(), 2);
    Answer shown;
    QObject::connect(&controller, &RunController::steppedBack, [&](Answer stored) { shown = stored; });
    QObject::connect(&controller, &RunController::steppedOn, [&](bool, Answer stored) { shown = stored; });

    controller.Previous();
    EXPECT_EQ(run.CurrentPosition(), 1);
    EXPECT_EQ(shown, Choice::B);
    controller.Next(Choice::B);
    EXPECT_EQ(run.CurrentPosition(), 2);
    EXPECT_EQ(shown, Choice::None);  // nothing answered there yet
    EXPECT_EQ(run.AnswerAt(1), Choice::B);
    EXPECT_EQ(handOvers, 0);
}

// The last answer confirmed with a question flagged: asked first; "No"
// leaves the last question as it was, "Yes" hands the run over once.
TEST_F(RunControllerTest, TheLastAnswerWithFlagsIsConfirmedOnlyOnYes)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Load(2, 60s);
        handOvers = 0;
        controller.Start();
        ASSERT_TRUE(controller.ToggleFlag());
        controller.Choose(Choice::A);
        controller.Next(Choice::A);
        controller.Choose(Choice::C);
        platform.questions.clear();
        platform.yesNoAnswers = {yes};

        controller.Next(Choice::C);

        ASSERT_EQ(platform.questions.size(), 1U);
        EXPECT_EQ(platform.questions[0].text, FinishWithFlagsQuestion(1));
        EXPECT_EQ(handOvers, yes ? 1 : 0);
        EXPECT_EQ(run.PastLastQuestion(), yes);
        EXPECT_EQ(run.AnswerAt(2), Choice::C);
        EXPECT_EQ(controller.Counting(), !yes);
        QObject::disconnect(&controller, nullptr, nullptr, nullptr);
    }
}

}  // namespace

namespace {

// Studying, an answer once complete is kept and tells that it is to be
// shown; going back to it tells again; a question of several choices is
// complete with as many as are right.
TEST_F(RunControllerTest, StudyKeepsAnAnswerOnceCompleteAndShowsItAgainWhenBack)
{
    QuestionRecord one;
    one.Answer = QStringLiteral("b");
    QuestionRecord several;
    several.Answer = QStringLiteral("ac");
    several.ChoiceCount = 5;
    several.Kind = QuestionKind::SeveralRight;
    const QuestionBank bank(QString(), {one, several});
    Load(2, 60s);
    controller.SetStudyBank(&bank);
    std::vector<int> shown;
    QObject::connect(&controller, &RunController::studyAnswerShown, [&](int position) { shown.push_back(position); });
    controller.Start();

    const auto answerHere = [&](bool several) {
        if (several) {
            controller.Toggle(Choice::A);
            EXPECT_TRUE(shown.empty() || shown.back() != run.CurrentPosition());  // one of two: not complete
            controller.Toggle(Choice::D);
        } else {
            controller.Choose(Choice::D);
        }
    };
    const bool firstSeveral = run.QuestionAt(1) == 2;
    answerHere(firstSeveral);
    ASSERT_EQ(shown, std::vector<int>{1});
    EXPECT_TRUE(controller.AnswerKept(1));
    const Answer kept = run.AnswerAt(1);
    controller.Choose(Choice::A);
    controller.Toggle(Choice::B);
    EXPECT_EQ(run.AnswerAt(1), kept);  // kept: further choices change nothing

    controller.Next(run.AnswerAt(1));
    EXPECT_FALSE(controller.AnswerKept(2));
    EXPECT_EQ(shown, std::vector<int>{1});
    controller.Previous();
    EXPECT_EQ(shown, (std::vector<int>{1, 1}));

    // Without study nothing is kept.
    controller.SetStudyBank(nullptr);
    EXPECT_FALSE(controller.AnswerKept(1));
}

}  // namespace
