// Results by domain, the tracing of an exam's questions to the domain quizzes,
// and passing against the pass mark, without windows.
#include "results/DomainResults.h"
#include "results/DomainTrace.h"
#include "results/Readiness.h"
#include "results/Scoring.h"

#include "FinishedRun.h"

#include <gtest/gtest.h>

using namespace qav;

namespace {

class DomainResultsTest : public ::testing::Test, public qav::test::FinishedRun {};

TEST_F(DomainResultsTest, EachDomainCountsItsPositionsRightAndRoundsAsTheScoreDoes)
{
    const QString a = QStringLiteral("alpha"), B = QStringLiteral("Beta"), c = QStringLiteral("gamma");
    const struct {
        const char* name;
        int count;
        std::set<int> wrong;
        PositionDomains domains;
        std::vector<std::pair<QString, std::array<int, 3>>> rows;  // name ("" other): correct, count, percent
        bool table;
    } cases[] = {
        // By name ignoring case, the positions of no domain last; 1 of 8 is
        // 12 and 3 of 8 is 38, halves to even as the score.
        {"halves to even", 16, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13},
         {B, B, B, B, B, B, B, B, a, a, a, a, a, a, a, a},
         {{a, {3, 8, 38}}, {B, {1, 8, 12}}}, true},
        {"two of three and the rest unknown", 5, {2}, {c, c, c}, {{c, {2, 3, 67}}, {QString(), {2, 2, 100}}}, true},
        {"no domain known", 4, {1}, {}, {{QString(), {3, 4, 75}}}, false},
        {"one domain, all right", 3, {}, {a, a, a}, {{a, {3, 3, 100}}}, true},
        {"none right", 2, {1, 2}, {a, B}, {{a, {0, 1, 0}}, {B, {0, 1, 0}}}, true},
    };
    for (const auto& t : cases) {
        Answered(t.count, t.wrong);
        const std::vector<DomainResult> results = ResultsByDomain(run, bank, t.domains);
        ASSERT_EQ(results.size(), t.rows.size()) << t.name;
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].Domain, t.rows[i].first) << t.name << " row " << i;
            EXPECT_EQ((std::array<int, 3>{results[i].Correct, results[i].Count, results[i].Percent}),
                      t.rows[i].second)
                << t.name << " row " << i;
        }
        EXPECT_EQ(ShowsDomainTable(results), t.table) << t.name;
    }
}

TEST_F(DomainResultsTest, TheDomainsOfQuestionsFollowTheRunsOrderToItsPositions)
{
    Answered(4);  // asked in reverse: position p holds question 5 - p
    const std::vector<QString> ofQuestions = {QStringLiteral("one"), QString(), QStringLiteral("three")};
    EXPECT_EQ(DomainsOfPositions(run, 4, ofQuestions),
              (PositionDomains{QString(), QStringLiteral("three"), QString(), QStringLiteral("one")}));
    const QString table = DomainTableHtml(ResultsByDomain(run, bank, {QStringLiteral("<b>&")}));
    EXPECT_TRUE(table.contains(QStringLiteral("&lt;b&gt;&amp;"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("1 of 1 correct"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("Other questions"))) << table.toStdString();
}

TEST(PassMarkTest, ARunPassesWhenItsRightAnswersReachTheMarkExactly)
{
    const struct {
        int correct, count, mark;
        bool passed;
    } cases[] = {
        {7, 10, 70, true},   {6, 10, 70, false},  {17, 23, 70, true},    {16, 23, 70, false},  // 69.6 % shows 70%
        {10, 10, 100, true}, {9, 10, 100, false}, {1, 100, 1, true},     {0, 100, 1, false},
        {0, 0, 70, false},   {35, 50, 70, true},  {699, 1000, 70, false}, {700, 1000, 70, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassesMark(c.correct, c.count, c.mark), c.passed) << c.correct << " of " << c.count << " at " << c.mark;
    EXPECT_EQ(RoundedPercent(16, 23), 70);

    // Every count and mark: the fewest right answers that pass are exactly
    // those whose share reaches the mark, as the readiness estimate has them.
    for (int count = 1; count <= 250; ++count)
        for (int mark = 1; mark <= 100; ++mark) {
            const int fewest = RightAnswersToPass(count, mark / 100.0);
            ASSERT_TRUE(PassesMark(fewest, count, mark)) << count << " " << mark;
            ASSERT_FALSE(PassesMark(fewest - 1, count, mark)) << count << " " << mark;
            ASSERT_GE(fewest * 100, mark * count) << count << " " << mark;
            ASSERT_LT((fewest - 1) * 100, mark * count) << count << " " << mark;
        }
}

QuestionBank BankOf(std::initializer_list<const char*> texts)
{
    std::vector<QuestionRecord> questions;
    for (const char* text : texts)
        questions.push_back({QString::fromUtf8(text), QStringLiteral("E"), QStringLiteral("a")});
    return QuestionBank(QStringLiteral("intro"), questions);
}

TEST(DomainTraceTest, AnExamQuestionCountsForTheFirstQuizHoldingTheSameText)
{
    const std::vector<DomainQuiz> quizzes = {
        {QStringLiteral("Quiz 1"), BankOf({"Which port?\r\n<br>a. 22\r\n<br>b. 80", "Shared", "  "})},
        {QStringLiteral("Quiz 2"), BankOf({"Shared", "What is RSA?", "Only here"})},
    };
    const QuestionBank exam = BankOf({
        "  Which port?\n<br>a. 22\r<br>b. 80 \r\n",  // line ends and surrounding blanks aside: quiz 1
        "What is RSA?",                              // quiz 2
        "Shared",                                    // both hold it: the first
        "what is rsa?",                              // case differs: none
        "Which  port?\n<br>a. 22\n<br>b. 80",        // blanks inside differ: none
        "",                                          // no text: none, though a quiz has a blank one
        "Not in any quiz",
    });
    EXPECT_EQ(TraceDomains(exam, quizzes),
              (std::vector<QString>{QStringLiteral("Quiz 1"), QStringLiteral("Quiz 2"), QStringLiteral("Quiz 1"),
                                    QString(), QString(), QString(), QString()}));

    // A quiz passed over (the exam itself, listed as a quiz too) leaves its
    // texts to the others.
    DomainIndex index;
    for (const DomainQuiz& quiz : quizzes)
        index.Add(quiz.Title, quiz.Bank);
    EXPECT_EQ(index.Trace(exam, 0),
              (std::vector<QString>{QString(), QStringLiteral("Quiz 2"), QStringLiteral("Quiz 2"), QString(),
                                    QString(), QString(), QString()}));
    EXPECT_TRUE(TraceDomains(exam, {}) == std::vector<QString>(7));
}

}  // namespace
