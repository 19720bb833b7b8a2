// The exam run's logic without windows: kind, order, navigation, countdown, answer page.
#include "exam/AnswerPage.h"
#include "exam/Countdown.h"
#include "exam/ExamKind.h"
#include "exam/ExamNavigation.h"
#include "exam/ExamOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

using namespace qav;

namespace {

// Draws that land on the given candidates of 1..n, in order, and fail the
// test when more are asked for than scripted.
UniformDraw Scripted(int n, std::vector<int> candidates, size_t* used = nullptr)
{
    auto next = std::make_shared<size_t>(0);
    return [=] {
        if (*next >= candidates.size())
            throw std::logic_error("more draws than scripted");
        if (used)
            *used = *next + 1;
        const int c = candidates[(*next)++];
        return (c - 1 + 0.5) / n;  // the middle of c's interval
    };
}

UniformDraw NeverDraws()
{
    return [] () -> double { throw std::logic_error("no draw expected"); };
}

bool IsPermutation(const std::vector<qint16>& order, int n)
{
    std::vector<int> got(order.begin() + 1, order.begin() + 1 + n);
    std::sort(got.begin(), got.end());
    for (int i = 0; i < n; ++i)
        if (got[static_cast<size_t>(i)] != i + 1)
            return false;
    return order[0] == 0 && std::all_of(order.begin() + 1 + n, order.end(), [](qint16 q) { return q == 0; });
}

TEST(ExamKindTest, ExamMarkerFirstThenQuizMarkerInAnyCase)
{
    const struct {
        const char* title;
        ExamKind kind;
    } cases[] = {
        {"Sample QAV Demo Exam", ExamKind::Exam},
        {"sample qav demo", ExamKind::Exam},
        {"Network DOMAIN DEMO 2", ExamKind::DomainQuiz},
        {"Domain Demo and QAV Demo", ExamKind::Exam},
        {"Sample Exam", ExamKind::None},
        {"qavdemo domaindemo", ExamKind::None},
        {"", ExamKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExamKindOf(QString::fromLatin1(c.title)), c.kind) << c.title;
}

TEST(ExamOrderTest, QuestionLineNamesTitlePositionAndCount)
{
    EXPECT_EQ(QuestionLine(QStringLiteral("Sample Exam"), 3, 40), QStringLiteral("Sample Exam | Question 3 of 40"));
    EXPECT_EQ(QuestionLine(QString(), 1001, 1000), QStringLiteral(" | Question 1001 of 1000"));
}

TEST(ExamOrderTest, CandidatesCoverOneToNFromTheWholeUnitInterval)
{
    const double belowOne = std::nextafter(1.0, 0.0);
    const struct {
        int n;
        double r;
        int candidate;
    } cases[] = {{40, 0.0, 1}, {40, 0.5, 21}, {40, belowOne, 40}, {1000, belowOne, 1000}, {1, 0.7, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DrawCandidate(c.n, [&] { return c.r; }), c.candidate) << c.n << " " << c.r;
}

TEST(ExamOrderTest, ShuffleRedrawsOnlyCandidatesAlreadyPlaced)
{
    std::vector<qint16> order(kPositionSlots, 7);  // leftovers of an earlier run
    size_t used = 0;
    ShuffleQuestionOrder(order, 3, Scripted(3, {2, 2, 2, 1, 1, 2, 3}, &used));
    EXPECT_EQ(std::vector<qint16>(order.begin(), order.begin() + 4), (std::vector<qint16>{0, 2, 1, 3}));
    EXPECT_EQ(used, 7u);
    EXPECT_TRUE(IsPermutation(order, 3));
}

TEST(ExamOrderTest, SeededShufflesArePermutationsAndSeedsGiveNewOrders)
{
    for (int n : {1, 2, 40, 999, 1000}) {
        std::set<std::vector<qint16>> orders;
        for (quint64 seed : {1u, 2u, 3u, 20261212u, 0xFFFFFFFFu}) {
            std::vector<qint16> order(kPositionSlots, 0);
            ShuffleQuestionOrder(order, n, SeededUniform(seed));
            EXPECT_TRUE(IsPermutation(order, n)) << "n " << n << " seed " << seed;
            orders.insert(order);
        }
        if (n >= 40) {
            EXPECT_EQ(orders.size(), 5u) << n;
        }
    }
}

TEST(ExamOrderTest, EmptyBankDrawsNothing)
{
    std::vector<qint16> order(kPositionSlots, 4);
    ShuffleQuestionOrder(order, 0, NeverDraws());
    EXPECT_TRUE(std::all_of(order.begin(), order.end(), [](qint16 q) { return q == 0; }));
}

TEST(ExamOrderTest, OnlyAnEmptyPositionWithinTheBankAtTheFrontNeedsADraw)
{
    const struct {
        const char* name;
        int current;
        int furthest;
        qint16 atCurrent;
        int count;
        bool needs;
    } cases[] = {
        {"empty front position", 4, 4, 0, 5, true},
        {"already drawn", 4, 4, 2, 5, false},
        {"behind the furthest", 4, 5, 0, 5, false},
        {"finishing step", 6, 6, 0, 5, false},
        {"finishing step of a full bank", 1001, 1001, 0, 1000, false},
    };
    for (const auto& c : cases) {
        ExamRun run;
        run.CurrentPosition = static_cast<qint16>(c.current);
        run.FurthestPosition = static_cast<qint16>(c.furthest);
        run.QuestionOrder[static_cast<size_t>(c.current)] = c.atCurrent;
        EXPECT_EQ(PositionNeedsDraw(run, c.count), c.needs) << c.name;
    }
}

TEST(ExamOrderTest, DrawAtTheFrontRejectsQuestionsOnEarlierPositions)
{
    ExamRun run;
    run.QuestionOrder[1] = 3;
    run.QuestionOrder[2] = 1;
    run.CurrentPosition = 3;
    run.FurthestPosition = 3;
    size_t used = 0;
    DrawForCurrentPosition(run, 5, Scripted(5, {3, 1, 5}, &used));
    EXPECT_EQ(run.QuestionOrder[3], 5);
    EXPECT_EQ(used, 3u);
}

TEST(ExamNavigationTest, AnswerKeysAndLettersMapToTheFourChoices)
{
    const std::pair<int, int> keys[] = {{'a', 1}, {'A', 1}, {'b', 2}, {'B', 2}, {'c', 3}, {'C', 3}, {'d', 4},
                                        {'D', 4}, {'e', 0}, {'1', 0}, {' ', 0}, {0x00E4, 0}};
    for (const auto& [key, choice] : keys)
        EXPECT_EQ(ChoiceOfKey(key), choice) << key;
    for (int choice = 1; choice <= 4; ++choice)
        EXPECT_EQ(ChoiceOfLetter(LetterOfChoice(choice)), choice);
    EXPECT_EQ(ChoiceOfLetter(QStringLiteral("A")), 0);  // stored answers are lower case
    EXPECT_EQ(ChoiceOfLetter(QString()), 0);
    EXPECT_EQ(LetterOfChoice(0), QString());
}

TEST(ExamNavigationTest, ARunBeginsAtTheFirstPositionWithoutAnswers)
{
    ExamRun run;
    run.CurrentPosition = 1;
    RecordChoice(run, 3);  // a key pressed before the start
    run.CurrentPosition = 4;
    run.FurthestPosition = 4;
    run.UserAnswers[2] = QStringLiteral("b");

    BeginRun(run, 5, SeededUniform(7));

    EXPECT_EQ(run.CurrentPosition, 1);
    EXPECT_EQ(run.FurthestPosition, 0);
    EXPECT_TRUE(std::all_of(run.UserAnswers.begin(), run.UserAnswers.end(), [](const QString& a) { return a.isEmpty(); }));
    EXPECT_TRUE(IsPermutation(run.QuestionOrder, 5));
}

TEST(ExamNavigationTest, NextAndPreviousMoveOnePositionAndReturnTheStoredChoice)
{
    ExamRun run;
    BeginRun(run, 3, SeededUniform(1));
    const std::vector<qint16> order = run.QuestionOrder;

    RecordChoice(run, 2);
    EXPECT_EQ(AdvanceRun(run, 3, NeverDraws()), 0);  // never answered at 2
    EXPECT_EQ(run.CurrentPosition, 2);
    EXPECT_EQ(run.FurthestPosition, 2);
    EXPECT_EQ(NextButtonCaption(run, 3), QStringLiteral("Next Question"));
    RecordChoice(run, 4);
    EXPECT_EQ(StepBack(run), 2);
    EXPECT_EQ(run.CurrentPosition, 1);
    EXPECT_EQ(run.FurthestPosition, 2);
    EXPECT_EQ(AdvanceRun(run, 3, NeverDraws()), 4);
    EXPECT_EQ(AdvanceRun(run, 3, NeverDraws()), 0);
    EXPECT_EQ(NextButtonCaption(run, 3), QStringLiteral("Finish"));
    EXPECT_FALSE(RunPastLastQuestion(run, 3));

    // Confirming the last answer passes the last question without a draw.
    RecordChoice(run, 1);
    AdvanceRun(run, 3, NeverDraws());
    EXPECT_EQ(run.CurrentPosition, 4);
    EXPECT_TRUE(RunPastLastQuestion(run, 3));
    EXPECT_EQ(AdvanceRun(run, 3, NeverDraws()), 0);  // nowhere further to go
    EXPECT_EQ(run.CurrentPosition, 4);
    EXPECT_EQ(run.QuestionOrder, order);
    EXPECT_EQ(run.UserAnswers[1], QStringLiteral("b"));
    EXPECT_EQ(run.UserAnswers[2], QStringLiteral("d"));
    EXPECT_EQ(run.UserAnswers[3], QStringLiteral("a"));
}

TEST(ExamNavigationTest, NextPlacesAQuestionWhereARestoredOrderHasNone)
{
    ExamRun run;
    run.QuestionOrder[1] = 3;
    run.QuestionOrder[2] = 1;
    run.CurrentPosition = 2;
    run.FurthestPosition = 2;
    AdvanceRun(run, 5, Scripted(5, {1, 3, 4}));
    EXPECT_EQ(run.QuestionOrder[3], 4);
}

TEST(ExamNavigationTest, TheQuestionAtAPositionIsTheOneTheOrderNames)
{
    QuestionBank bank;
    bank.QuestionTable[2].Question = QStringLiteral("second");
    bank.QuestionTable[5].Question = QStringLiteral("fifth");
    ExamRun run;
    run.QuestionOrder[1] = 5;
    run.QuestionOrder[2] = 2;
    EXPECT_EQ(QuestionAtPosition(run, bank, 1), QStringLiteral("fifth"));
    EXPECT_EQ(QuestionAtPosition(run, bank, 2), QStringLiteral("second"));
    EXPECT_EQ(QuestionAtPosition(run, bank, 3), QString());  // nothing placed: record 0
}

TEST(CountdownTest, TestsForTimeUpBeforeTakingOffOneSecond)
{
    const struct {
        qint32 h;
        qint16 m, s;
        qint32 h2;
        qint16 m2, s2;
        bool timeUp;
    } cases[] = {
        {1, 0, 0, 0, 59, 59, false},  // 90 s per question for 40 questions
        {0, 1, 0, 0, 0, 59, false},
        {0, 0, 1, 0, 0, 0, false},
        {0, 0, 0, 0, 0, 0, true},
        {2, 0, 30, 2, 0, 29, false},
        {3, 10, 0, 3, 9, 59, false},
        {24000, 0, 0, 23999, 59, 59, false},  // 24 h per question for a full bank
        {0, 75, 0, 0, 74, 59, false},         // restored fields above 59
        {0, 0, 75, 0, 0, 74, false},
    };
    for (const auto& c : cases) {
        ExamRun run;
        run.TimeLeftHours = c.h;
        run.TimeLeftMinutes = c.m;
        run.TimeLeftSeconds = c.s;
        EXPECT_EQ(CountdownStep(run), c.timeUp) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(run.TimeLeftHours, c.h2) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(run.TimeLeftMinutes, c.m2) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(run.TimeLeftSeconds, c.s2) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(CountdownTest, CaptionIsPlainDecimalWithoutLeadingZeros)
{
    const struct {
        qint32 h;
        qint16 m, s;
        const char* caption;
    } cases[] = {{1, 5, 9, "1:5:9"}, {0, 0, 0, "0:0:0"}, {0, 10, 0, "0:10:0"}, {24000, 59, 59, "24000:59:59"}};
    for (const auto& c : cases) {
        ExamRun run;
        run.TimeLeftHours = c.h;
        run.TimeLeftMinutes = c.m;
        run.TimeLeftSeconds = c.s;
        EXPECT_EQ(TimeLeftCaption(run), QString::fromLatin1(c.caption));
    }
}

TEST(AnswerPageTest, NamesThePositionAndUpperCasesOnlyTheAnswer)
{
    QuestionRecord record;
    record.Question = QStringLiteral("not shown");
    record.Answer = QStringLiteral("c");
    record.Explanation = QStringLiteral("See <i>section</i> 4.");
    EXPECT_EQ(ViewAnswerPage(QStringLiteral("Sample Exam"), 3, 40, record),
              QStringLiteral("Sample Exam, Question 3 of 40<br><br>Answer: C<br><br>"
                             "Explanation: See <i>section</i> 4."));
}

}  // namespace
