// What the candidate marks along a run (flags for review, answers looked at),
// going back to a position reached, the overview of the positions reached and
// the time the run used; without windows.
#include "exam/Countdown.h"
#include "exam/ExamOrder.h"
#include "exam/ExamRun.h"
#include "exam/RunControls.h"
#include "exam/RunOverview.h"

#include <gtest/gtest.h>

using namespace qav;
using namespace std::chrono_literals;

namespace {

// A started run of n questions in the order 1..n, a minute per question.
ExamRun Started(int n)
{
    ExamRun run;
    run.ResetForBank(QStringLiteral("Sample QAV Demo Exam"), QStringLiteral("sample.qst"), BankKind::Exam, n, 1min);
    RunSnapshot saved;
    saved.Time = run.Time();
    saved.CurrentPosition = 1;
    for (int p = 1; p <= n; ++p)
        saved.Order.push_back(p);
    run.Resume(saved);
    return run;
}

// Answers the position on screen with a and moves on, times times.
void AnswerAndAdvance(ExamRun& run, int times)
{
    for (int i = 0; i < times; ++i) {
        run.RecordChoice(Choice::A);
        run.Advance([] { return 0.0; });
    }
}

TEST(RunMarksTest, FlagsAndViewedAnswersBelongToThePositionOnScreen)
{
    ExamRun run = Started(5);
    AnswerAndAdvance(run, 2);  // on 3, furthest 3
    EXPECT_TRUE(run.ToggleFlag());
    run.MarkAnswerViewed();
    run.StepBack();  // on 2
    EXPECT_TRUE(run.ToggleFlag());
    EXPECT_TRUE(run.IsFlagged(2));
    EXPECT_TRUE(run.ToggleFlag());  // and off again
    EXPECT_FALSE(run.IsFlagged(2));
    run.StepBack();  // on 1
    run.ToggleFlag();
    EXPECT_EQ(run.FlaggedCount(), 2);
    EXPECT_EQ(run.Marks(), (RunMarks{{1, 3}, {3}}));

    // A new start forgets them all.
    run.Begin(SeededUniform(7));
    EXPECT_EQ(run.Marks(), RunMarks{});
}

TEST(RunMarksTest, NothingIsMarkedOutsideTheQuestionsOrOutsideARunUnderWay)
{
    ExamRun run = Started(2);
    AnswerAndAdvance(run, 2);  // past the last question
    ASSERT_TRUE(run.PastLastQuestion());
    EXPECT_FALSE(run.ToggleFlag());
    run.MarkAnswerViewed();
    EXPECT_EQ(run.Marks(), RunMarks{});

    // Out of time: the answer can still be looked at, nothing flagged.
    ExamRun timedOut = Started(1);
    while (!timedOut.CountdownStep()) {
    }
    EXPECT_FALSE(timedOut.ToggleFlag());
    timedOut.MarkAnswerViewed();
    EXPECT_EQ(timedOut.Marks(), (RunMarks{{}, {1}}));

    ExamRun loaded;
    loaded.ResetForBank(QStringLiteral("t"), QStringLiteral("t.qst"), BankKind::Quiz, 3, 1min);
    EXPECT_FALSE(loaded.ToggleFlag());
    EXPECT_FALSE(loaded.IsFlagged(0));
    EXPECT_FALSE(loaded.IsFlagged(4));
}

TEST(RunMarksTest, RestoredMarksKeepOnlyPositionsTheRunReached)
{
    ExamRun run = Started(6);
    AnswerAndAdvance(run, 3);  // on 4, furthest 4
    run.StepBack();            // on 3: reached is still 4
    ASSERT_EQ(run.ReachedPositions(), 4);
    // Positions past the furthest (of a flags file of longer progress) and
    // outside the bank are dropped; the rest stand.
    run.RestoreMarks({{1, 4, 5, 7}, {0, 2, 6}});
    EXPECT_EQ(run.Marks(), (RunMarks{{1, 4}, {2}}));
    // Restoring replaces, never adds.
    run.RestoreMarks({{3}, {}});
    EXPECT_EQ(run.Marks(), (RunMarks{{3}, {}}));
}

TEST(RunMarksTest, GoToReachesOnlyPositionsAlreadyReachedAndKeepsTheFurthest)
{
    ExamRun run = Started(5);
    AnswerAndAdvance(run, 3);  // on 4, furthest 4
    const struct {
        int position;
        bool goes;
    } cases[] = {{0, false}, {1, true}, {4, true}, {5, false}, {6, false}, {-1, false}};
    for (const auto& c : cases) {
        ExamRun r = run;
        EXPECT_EQ(r.GoTo(c.position), c.goes) << c.position;
        EXPECT_EQ(r.CurrentPosition(), c.goes ? c.position : 4) << c.position;
        EXPECT_EQ(r.Snapshot().FurthestPosition, 4) << c.position;
    }

    // Back at 1, Next walks the placed order again and draws nothing.
    ASSERT_TRUE(run.GoTo(1));
    run.Advance([]() -> double { throw std::logic_error("no draw expected"); });
    EXPECT_EQ(run.CurrentPosition(), 2);

    // From past the last question, every question is reachable again.
    ExamRun done = Started(3);
    AnswerAndAdvance(done, 3);
    EXPECT_EQ(done.ReachedPositions(), 3);
    EXPECT_TRUE(done.GoTo(3));
    EXPECT_FALSE(done.PastLastQuestion());

    // Not once the run is over.
    done.Finish();
    EXPECT_FALSE(done.GoTo(1));
}

TEST(RunOverviewTest, OneRowPerPositionReachedWithWhatWasDoneThere)
{
    ExamRun run = Started(5);
    AnswerAndAdvance(run, 1);  // 1 answered, on 2
    run.ToggleFlag();
    run.MarkAnswerViewed();  // 2 unanswered, flagged, viewed
    run.StepBack();
    run.MarkAnswerViewed();  // 1 answered, viewed

    const std::vector<OverviewRow> rows = OverviewRows(run, QuestionBank());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (OverviewRow{1, true, false, true}));
    EXPECT_EQ(rows[1], (OverviewRow{2, false, true, true}));

    const struct {
        OverviewRow row;
        const char* text;
    } texts[] = {
        {{3, false, false, false}, "Question 3: not answered"},
        {{1, true, false, false}, "Question 1: answered"},
        {{12, true, true, false}, "Question 12: answered, flagged for review"},
        {{4, false, false, true}, "Question 4: not answered, answer viewed"},
        {{7, true, true, true}, "Question 7: answered, flagged for review, answer viewed"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(OverviewRowText(t.row), QString::fromLatin1(t.text));
}

TEST(RunOverviewTest, FlagAndOverviewGoWithTheChoices)
{
    ExamRun run = Started(2);
    RunControls c = ControlsFor(run);
    EXPECT_TRUE(c.Flag);
    EXPECT_TRUE(c.Overview);
    AnswerAndAdvance(run, 2);  // past the last: nothing left to flag, the overview still leads back
    c = ControlsFor(run);
    EXPECT_FALSE(c.Flag);
    EXPECT_TRUE(c.Overview);

    ExamRun timedOut = Started(1);
    while (!timedOut.CountdownStep()) {
    }
    c = ControlsFor(timedOut);
    EXPECT_FALSE(c.Flag);
    EXPECT_FALSE(c.Overview);

    ExamRun loaded;
    loaded.ResetForBank(QStringLiteral("t"), QStringLiteral("t.qst"), BankKind::Quiz, 3, 1min);
    c = ControlsFor(loaded);
    EXPECT_FALSE(c.Flag);
    EXPECT_FALSE(c.Overview);
}

TEST(RunMarksTest, QuestionLineShowsTheFlagAndTheFinishQuestionCountsFlags)
{
    const QString line = QuestionLine(QStringLiteral("Sample"), 2, 5);
    EXPECT_EQ(WithFlagMark(line, false), QStringLiteral("Sample | Question 2 of 5"));
    EXPECT_EQ(WithFlagMark(line, true), QStringLiteral("Sample | Question 2 of 5 [flagged]"));
    EXPECT_EQ(FinishWithFlagsQuestion(3), QStringLiteral("3 questions are flagged for review. Finish anyway?"));
    EXPECT_EQ(FinishWithFlagsQuestion(1), QStringLiteral("1 question is flagged for review. Finish anyway?"));
}

TEST(TimeUsedTest, TheAllowanceLessTheTimeLeftAcrossSittings)
{
    ExamRun run = Started(3);  // 0:3:0
    EXPECT_EQ(run.Allowance(), 180s);
    EXPECT_EQ(run.TimeUsed(), 0s);
    for (int i = 0; i < 75; ++i)
        run.CountdownStep();
    EXPECT_EQ(run.TimeUsed(), 75s);
    EXPECT_EQ(TimeSpan(*run.TimeUsed()).Caption(), QStringLiteral("0:1:15"));

    // Taken up again with the time saved: the allowance stays the bank's, so
    // the earlier sitting counts too.
    const RunSnapshot saved = run.Snapshot();
    ExamRun again = Started(3);
    again.Resume(saved);
    EXPECT_EQ(again.Allowance(), 180s);
    again.CountdownStep();
    EXPECT_EQ(again.TimeUsed(), 76s);

    // Out of time: the whole allowance. More time left than allowed (the
    // options changed since the save): none used, never less.
    while (!again.CountdownStep()) {
    }
    EXPECT_EQ(again.TimeUsed(), 180s);
    RunSnapshot generous = saved;
    generous.Time = TimeSpan(5h);
    ExamRun changed = Started(3);
    changed.Resume(generous);
    EXPECT_EQ(changed.TimeUsed(), 0s);
    // A score reopened for its results: its file does not hold the allowance
    // it ran under, so the time it used is not known.
    ExamRun reopened = Started(3);
    reopened.OpenScore(saved);
    EXPECT_EQ(reopened.TimeUsed(), std::nullopt);
    EXPECT_EQ(TimeSpan(3725s).Caption(), QStringLiteral("1:2:5"));
}

}  // namespace
