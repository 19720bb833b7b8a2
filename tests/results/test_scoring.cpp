// Scoring a finished run and walking its explanation pages, without windows.
#include "results/Scoring.h"

#include "questionbank/BankWriter.h"
#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"

#include "FinishedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace qav;

namespace {

// The fixture's saved, run and bank members and its Answered, Wrong, Record and Reopen helpers all
// come from FinishedRun, so each case is built on one finished run and scored against one bank.
class ScoringTest : public ::testing::Test, public qav::test::FinishedRun {};

TEST_F(ScoringTest, ScoreCountsRightPositionsAndRoundsThePercent)
{
    // Each case has a spoil step that changes the finished run before it is scored. firstWrong is
    // 0 when every position is right.
    const struct {
        const char* name;
        int count;
        std::function<void(ScoringTest&)> spoil;
        int correct, wrong, percent, firstWrong;
    } cases[] = {
        {"all right", 10, [](ScoringTest&) {}, 10, 0, 100, 0},
        {"one wrong of ten", 10, [](ScoringTest& t) { t.Wrong(7); }, 9, 1, 90, 7},
        {"none answered", 10,
         [](ScoringTest& t) { std::fill(t.saved.Answers.begin(), t.saved.Answers.end(), Choice::None); }, 0, 10, 0,
         1},
        {"a bank's answer in upper case", 10,
         [](ScoringTest& t) { t.Record(5).Answer = t.Record(5).Answer.toUpper(); }, 10, 0, 100, 0},
        {"249 of 250", 250, [](ScoringTest& t) { t.Wrong(250); }, 249, 1, 100, 250},
        {"1 of 8", 8, [](ScoringTest& t) { for (int p = 2; p <= 8; ++p) t.Wrong(p); }, 1, 7, 12, 2},
        {"3 of 8", 8, [](ScoringTest& t) { for (int p = 4; p <= 8; ++p) t.Wrong(p); }, 3, 5, 38, 4},
        {"2 of 3", 3, [](ScoringTest& t) { t.Wrong(1); }, 2, 1, 67, 1},
        {"1000 all right", 1000, [](ScoringTest&) {}, 1000, 0, 100, 0},
        // No question, so no answer, and neither has the position: still wrong.
        {"no question placed", 10,
         [](ScoringTest& t) {
             // Index 3 is position 4, which is why this case expects FirstWrong to be 4.
             t.saved.Order[3] = 0;
             t.saved.Answers[3] = Choice::None;
         },
         9, 1, 90, 4},
    };
    // The order matters: Answered sets up a fresh run of c.count positions, spoil edits it, and
    // Reopen comes last so the edits to saved are what ScoreRun sees.
    for (const auto& c : cases) {
        Answered(c.count);
        c.spoil(*this);
        Reopen();
        const Score score = ScoreRun(run, bank);
        EXPECT_EQ(score.Fields.TotalCorrect, c.correct) << c.name;
        EXPECT_EQ(score.Fields.WrongCount, c.wrong) << c.name;
        // Worked rounding: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38, and 249 of
        // 250 is 99.6 and gives 100.
        EXPECT_EQ(score.Fields.TestScore, c.percent) << c.name;
        EXPECT_EQ(score.FirstWrong, c.firstWrong) << c.name;
    }
}

// A bank question may have fewer than four choices while the exam offers the
// letters a to d to every question: a letter past the choices is just wrong.
TEST(ScoringOfFewerChoices, ALetterPastTheChoicesScoresWrong)
{
    BankContent content;
    content.Title = QStringLiteral("QAV Demo Three Choices");
    content.Intro[0] = content.Intro[1] = content.Intro[2] = QStringLiteral("i");
    // The question has three choices and the answer c, so the test can offer D, a letter the
    // question does not have.
    content.Questions.push_back({{QStringLiteral("Which?")}, {{"x"}, {"y"}, {"z"}}, QStringLiteral("c"), {}});
    const QByteArray bytes = EncipherBankLines(ComposeBankLines(content), DefaultPassPhrase());
    const LoadedBank loaded = LoadQuestionData(bytes, DefaultPassPhrase());
    ASSERT_FALSE(loaded.Report.Corrupt);
    const QuestionBank& bank = loaded.Bank;
    // Loading appends the choices to the question text as lettered lines, which shows the bank
    // really holds three choices.
    ASSERT_EQ(bank.Question(1).Question, QStringLiteral("Which?\r\n<br><br>a. x\r\n<br>b. y\r\n<br>c. z"));

    // D lies past the three choices and A is simply wrong, so both score 0 with position 1 as
    // FirstWrong. C scores 1 with FirstWrong 0.
    for (const auto& [answer, correct] : {std::pair{Choice::D, 0}, std::pair{Choice::A, 0}, std::pair{Choice::C, 1}}) {
        ExamRun run;
        run.ResetForBank(content.Title, QStringLiteral("three.qst"), BankKind::Exam, 1, std::chrono::seconds(60));
        // The single position holds question 1, with the letter under test as its answer.
        run.OpenScore({{}, 2, 2, {1}, {answer}});
        const Score score = ScoreRun(run, bank);
        EXPECT_EQ(score.Fields.TotalCorrect, correct) << LetterOf(answer).toStdString();
        EXPECT_EQ(score.FirstWrong, correct ? 0 : 1) << LetterOf(answer).toStdString();
    }
}

// Halves go to the even number: 5 of 8 is 62.5 and gives 62, 1 of 200 is 0.5 and gives 0, and 985
// of 1000 is 98.5 and gives 98. A count of 0 gives 0.
TEST(RoundedPercentTest, HalvesGoToTheEvenNumber)
{
    const struct {
        int correct, count, percent;
    } cases[] = {
        {0, 8, 0},     {1, 8, 12},     {3, 8, 38},       {5, 8, 62},       {7, 8, 88},       {1, 3, 33},
        {2, 3, 67},    {1, 200, 0},    {3, 200, 2},      {199, 200, 100},  {985, 1000, 98},  {995, 1000, 100},
        {994, 1000, 99}, {8, 8, 100},  {1000, 1000, 100}, {1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedPercent(c.correct, c.count), c.percent) << c.correct << " of " << c.count;
}

// The page joins four parts: the question text, a rule, the reader's letter, and the bank's answer
// upper-cased and in bold before the explanation.
TEST_F(ScoringTest, PagesShowTheQuestionBothAnswersAndTheExplanation)
{
    Answered(10);
    QuestionRecord& record = Record(3);
    record.Question = QStringLiteral("<p>2 + 2?</p>a) 3<br>b) 4");
    record.Answer = QStringLiteral("b");
    record.Explanation = QStringLiteral("Because <i>sums</i>.");
    // Index 2 is position 3, the position whose page is checked below.
    saved.Answers[2] = Choice::C;
    Reopen();

    EXPECT_EQ(ExplanationPage(run, bank, 3),
              QStringLiteral("<p>2 + 2?</p>a) 3<br>b) 4<br><br><hr><br>Your answer: C"
                             "<br><b>The correct answer is: B</b><br><br>Explanation: Because <i>sums</i>."));
    // With no question, the page keeps the same frame but shows NONE and leaves the answer and
    // explanation empty.
    EXPECT_EQ(NoQuestionPage(), QStringLiteral("<br><br><hr><br>Your answer: NONE"
                                                   "<br><b>The correct answer is: </b><br><br>Explanation: "));
    EXPECT_EQ(ExplanationLine(QStringLiteral("Sample Exam"), 2, 3), QStringLiteral("Sample Exam | Question 2 of 3"));
}

// page counts only wrong positions, from 1; position is the run position that page explains.
struct CursorState {
    int page, position;
    bool next, back;
};

void ExpectCursor(const ExplanationCursor& cursor, const CursorState& expected, const char* step)
{
    EXPECT_EQ(cursor.Page, expected.page) << step;
    EXPECT_EQ(cursor.Position, expected.position) << step;
    EXPECT_EQ(cursor.NextVisible, expected.next) << step;
    EXPECT_EQ(cursor.BackVisible, expected.back) << step;
    EXPECT_FALSE(cursor.NoQuestion) << step;
}

// Wrong positions 4, 9 and 17 of 20 give three pages. Back is hidden on the first page and Next on
// the last.
TEST_F(ScoringTest, NextAndBackWalkTheWrongPositionsInOrder)
{
    Answered(20);
    for (int p : {4, 9, 17})
        Wrong(p);
    ExplanationCursor cursor = FirstExplanation(ScoreRun(run, bank));
    ExpectCursor(cursor, {1, 4, true, false}, "first page");
    // The fixture's run is titled T, so page 1 of 3 reads "T | Question 1 of 3".
    EXPECT_EQ(ExplanationLine(run.Title(), cursor.Page, cursor.WrongCount), QStringLiteral("T | Question 1 of 3"));

    const struct {
        const char* step;
        bool forward;
        CursorState after;
    } steps[] = {
        {"next to 9", true, {2, 9, true, true}},
        {"next to 17", true, {3, 17, false, true}},
        {"back to 9", false, {2, 9, true, true}},
        {"back to 4", false, {1, 4, true, false}},
        {"next to 9 again", true, {2, 9, true, true}},
    };
    for (const auto& s : steps) {
        if (s.forward)
            NextExplanation(cursor, run, bank);
        else
            PreviousExplanation(cursor, run, bank);
        ExpectCursor(cursor, s.after, s.step);
    }
    EXPECT_EQ(ExplanationLine(run.Title(), cursor.Page, cursor.WrongCount), QStringLiteral("T | Question 2 of 3"));
}

// Next stays hidden when there is only one wrong position, or when the percent rounds to 100. For
// example, 5 wrong of 1000 is 99.5 and rounds to the even 100, while 6 wrong is 99.4 and gives 99.
TEST_F(ScoringTest, TheFirstPageShowsButtonsOnlyWhenThereIsMoreToExplain)
{
    const struct {
        const char* name;
        int count;
        std::set<int> wrong;
        bool next;
    } cases[] = {
        {"one wrong position", 10, {6}, false},
        {"perfect score, one wrong", 250, {100}, false},
        {"perfect score, five wrong", 1000, {1, 2, 300, 999, 1000}, false},  // 99.5 rounds to 100
        {"six wrong of 1000", 1000, {1, 2, 300, 500, 999, 1000}, true},
        {"two wrong", 10, {3, 8}, true},
    };
    for (const auto& c : cases) {
        Answered(c.count);
        for (int p : c.wrong)
            Wrong(p);
        const ExplanationCursor cursor = FirstExplanation(ScoreRun(run, bank));
        // std::set is ordered, so its first element is the lowest wrong position, which is where
        // the cursor starts.
        EXPECT_EQ(cursor.Position, *c.wrong.begin()) << c.name;
        EXPECT_EQ(cursor.WrongCount, int(c.wrong.size())) << c.name;
        EXPECT_EQ(cursor.NextVisible, c.next) << c.name;
        EXPECT_FALSE(cursor.BackVisible) << c.name;
    }
}

TEST_F(ScoringTest, NextOntoAPositionWithoutAQuestionShowsTheNonePage)
{
    Answered(10);
    Wrong(2);
    saved.Order[4] = 0;  // a damaged saved run placed nothing here
    Wrong(8);
    ExplanationCursor cursor = FirstExplanation(ScoreRun(run, bank));
    // The position without a question counts as wrong, so 2, 5 and 8 give three pages.
    ASSERT_EQ(cursor.WrongCount, 3);

    NextExplanation(cursor, run, bank);
    EXPECT_EQ(cursor.Position, 5);
    // Paging onto position 5, which has no question, sets NoQuestion. Moving on to 8 clears it,
    // and two steps back reach 2.
    EXPECT_TRUE(cursor.NoQuestion);
    NextExplanation(cursor, run, bank);
    EXPECT_EQ(cursor.Position, 8);
    EXPECT_FALSE(cursor.NoQuestion);
    PreviousExplanation(cursor, run, bank);
    PreviousExplanation(cursor, run, bank);
    EXPECT_EQ(cursor.Position, 2);
    EXPECT_FALSE(cursor.NoQuestion);
}

}  // namespace
