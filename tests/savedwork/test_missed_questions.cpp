// The questions a bank's saved scores missed: which count, in what order, and
// the quiz bank made of them.
#include "savedwork/MissedQuestions.h"

#include "exam/ExamNavigation.h"

#include "TestDataTree.h"

#include <gtest/gtest.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

// A bank of six questions; question k's answer is "abcd"[k % 4].
QuestionBank SixQuestions()
{
    QuestionBank bank;
    bank.QuestionCount = 6;
    for (int k = 1; k <= 6; ++k) {
        bank.QuestionTable[size_t(k)].Question = QStringLiteral("Q%1").arg(k);
        bank.QuestionTable[size_t(k)].Explanation = QStringLiteral("E%1").arg(k);
        bank.QuestionTable[size_t(k)].Answer = QString(QChar(u'a' + k % 4));
    }
    bank.QuestionTable[1].Intro = QStringLiteral("the bank's intro");
    return bank;
}

// A finished run's score, as its file reads back: its question order and
// answers, position 1 first, and the position past the last question.
SavedRun Score(std::vector<qint16> order, std::vector<QString> answers)
{
    SavedRun run;
    run.QuestionOrder = {0};
    run.UserAnswers = {QString()};
    run.QuestionOrder.insert(run.QuestionOrder.end(), order.begin(), order.end());
    run.UserAnswers.insert(run.UserAnswers.end(), answers.begin(), answers.end());
    run.UserAnswers.resize(run.QuestionOrder.size());
    run.CurrentPosition = run.FurthestPosition = qint16(order.size() + 1);
    return run;
}

// The score the program saves of a run of the six-question bank whose time
// ran out at position timedOutAt, every position before it answered with
// letters in turn: started, answered and moved on as the exam window does,
// written and read back by the saved-run format.
SavedRun TimedOut(int timedOutAt, const QString& letters)
{
    ExamRun run;
    BeginRun(run, 6, SeededUniform(20261213));
    for (int p = 1; p < timedOutAt; ++p) {
        RecordChoice(run, ChoiceOfLetter(letters.mid(p - 1, 1)));
        AdvanceRun(run, 6, SeededUniform(1));
    }
    return ReadSavedRun(SavedRunText(run, 6), 6);
}

TEST(MissedQuestions, EachMissOnceTheNewestScoreFirst)
{
    const QuestionBank bank = SixQuestions();  // answers: 1 b, 2 c, 3 d, 4 a, 5 b, 6 c
    const auto asked = [](const SavedRun& run, std::vector<int> positions) {
        std::vector<int> questions;
        for (const int p : positions)
            questions.push_back(run.QuestionOrder[size_t(p)]);
        return questions;
    };
    const SavedRun outAtSecond = TimedOut(2, QStringLiteral("a"));
    const SavedRun outAtFourth = TimedOut(4, QStringLiteral("abc"));
    // Right answers for whatever the shuffle put at positions 1 to 3.
    QString right;
    for (int p = 1; p <= 3; ++p)
        right += bank.QuestionTable[size_t(outAtFourth.QuestionOrder[size_t(p)])].Answer;
    const SavedRun rightUntilOut = TimedOut(4, right);

    struct Case {
        const char* what;
        std::vector<SavedRun> scores;
        std::vector<int> missed;
    } const cases[] = {
        {"no scores", {}, {}},
        {"all right, any case", {Score({1, 2, 3, 4, 5, 6}, {"b", "C", "d", "A", "b", "c"})}, {}},
        {"misses in the order asked", {Score({6, 2, 5, 1, 3, 4}, {"a", "c", "a", "b", "a", "a"})}, {6, 5, 3}},
        {"an asked question left unanswered is a miss", {Score({3, 1, 2, 4, 5, 6}, {"", "b", "c", "a", "b", "c"})},
         {3}},
        {"newest first, then older ones not yet listed",
         {Score({4, 3, 2, 1, 5, 6}, {"b", "d", "a", "b", "b", "c"}),
          Score({1, 2, 3, 4, 5, 6}, {"a", "a", "d", "a", "b", "a"})},
         {4, 2, 1, 6}},
        {"a question the bank no longer holds", {Score({9, 1, 2, 3, 4, 5, 6}, {"a", "a", "c", "d", "a", "b", "c"})},
         {1}},
        // Out of time: the positions after the one on screen were never shown.
        {"out of time at the second question", {outAtSecond},
         bank.QuestionTable[size_t(outAtSecond.QuestionOrder[1])].Answer == QStringLiteral("a")
             ? asked(outAtSecond, {2})
             : asked(outAtSecond, {1, 2})},
        {"out of time at the fourth, the three before it right", {rightUntilOut}, asked(rightUntilOut, {4})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissedQuestions(c.scores, bank), c.missed) << c.what;
}

TEST(MissedQuestions, TheQuizBankHoldsTheQuestionsInOrderUnderItsOwnIntro)
{
    const QuestionBank bank = SixQuestions();
    const QuestionBank quiz = QuestionSubset(bank, {5, 1, 4}, MissedQuestionsIntro(QStringLiteral("A <b> & c"), 3));

    ASSERT_EQ(quiz.QuestionCount, 3);
    EXPECT_EQ(quiz.QuestionTable.size(), bank.QuestionTable.size());
    const int from[] = {0, 5, 1, 4};
    for (int i = 1; i <= 3; ++i) {
        const QuestionRecord& r = quiz.QuestionTable[size_t(i)];
        EXPECT_EQ(r.Question, bank.QuestionTable[size_t(from[i])].Question);
        EXPECT_EQ(r.Explanation, bank.QuestionTable[size_t(from[i])].Explanation);
        EXPECT_EQ(r.Answer, bank.QuestionTable[size_t(from[i])].Answer);
    }
    EXPECT_TRUE(quiz.QuestionTable[4].Question.isEmpty());
    EXPECT_TRUE(quiz.QuestionTable[1].Intro.startsWith(QStringLiteral("<b>Missed questions: A &lt;b&gt; &amp; c</b>")));
    EXPECT_TRUE(quiz.QuestionTable[1].Intro.contains(QStringLiteral("the 3 questions you answered wrong")));
    EXPECT_TRUE(MissedQuestionsIntro(QStringLiteral("T"), 1).contains(QStringLiteral("the question you answered")));
}

TEST(MissedQuestions, SavedScoresAreReadNewestFirstPassingOverSlotsThatCannotBeRead)
{
    TestDataTree tree;
    const QString progress = tree.UserFolder() + QStringLiteral("/bank.qst.usr");
    TestDataTree::Write(progress + QStringLiteral(".score1"), "000100300200\r\n001002\r\nbb");
    TestDataTree::Write(progress + QStringLiteral(".score3"), "000100300200\r\n002001\r\nca");
    TestDataTree::Write(progress + QStringLiteral(".score4"), "000100300200\r\n00x001\r\nca");  // damaged
    const std::vector<SavedRun> scores = SavedScoresNewestFirst(progress, 2);

    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].QuestionOrder[1], 2);
    EXPECT_EQ(scores[0].UserAnswers[2], QStringLiteral("a"));
    EXPECT_EQ(scores[1].QuestionOrder[1], 1);
}

}  // namespace
