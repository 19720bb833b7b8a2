// The answers the readiness estimate rests on, gathered from the saved work:
// each domain quiz's scores and practice record, dated as stored, its share,
// the full exam's size, and the stamp that tells when they changed.
#include "savedwork/ReadinessHistory.h"

#include "BankFixture.h"
#include "exam/Choice.h"
#include "FakePlatform.h"
#include "Routines.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "TestDataTree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class ReadinessHistoryTest : public ::testing::Test {
protected:
    // A bank whose questions' answers are the letters given.
    void AddBank(const char* fileName, const char* answers)
    {
        QList<QByteArray> lines = qavtest::Header(QStringLiteral("Bank"));
        for (const char* a = answers; *a; ++a)
            lines += qavtest::Question(QStringLiteral("Q"), QStringLiteral("E"), QString(QLatin1Char(*a)));
        ASSERT_TRUE(
            qavtest::WriteFile(tree.QuestionsFolder() + u'/' + QString::fromLatin1(fileName), qavtest::Join(lines)));
    }
    void List(BankKind kind, const char* fileName, const char* title)
    {
        CatalogueList& list = kind == BankKind::Exam ? lists.ExamList : lists.QuizList;
        int& count = kind == BankKind::Exam ? lists.ExamCount : lists.QuizCount;
        list[size_t(count)] = {QString::fromLatin1(fileName), QString::fromLatin1(title), count};
        ++count;
    }
    QString ProgressOf(const char* fileName) const
    {
        return ProgressFilePath(tree.UserFolder(), QString::fromLatin1(fileName));
    }
    // A score stored as a finished or timed-out run stores it: the questions
    // in order, the letters answered (' ' for none), stopped at position.
    void StoreRun(const char* fileName, std::vector<int> order, const char* letters, int position)
    {
        RunSnapshot run;
        run.Order = std::move(order);
        for (const char* l = letters; *l; ++l)
            run.Answers.push_back(ChoiceOfLetter(QString(QLatin1Char(*l))));
        run.CurrentPosition = run.FurthestPosition = position;
        StoreScore(routines.files, ProgressOf(fileName), SavedRunText(run));
    }
    ReadinessHistory Gather()
    {
        return GatherReadinessHistory(lists, tree.UserFolder(), tree.QuestionsFolder(), qavtest::PassPhrase(), cache);
    }
    QStringList Stamp() const { return ReadinessFilesStamp(lists, tree.UserFolder(), tree.QuestionsFolder()); }

    TestDataTree tree;
    test::FakePlatform platform;
    test::Routines routines{platform, tree.Paths()};
    CatalogueLists lists;
    ProgressCache cache;
};

std::vector<std::pair<QDateTime, bool>> Answers(const ReadinessDomain& domain)
{
    std::vector<std::pair<QDateTime, bool>> answers;
    for (const ReadinessAnswer& a : domain.Answers)
        answers.emplace_back(QDateTime::fromMSecsSinceEpoch(a.When.time_since_epoch().count()), a.Right);
    return answers;
}

TEST_F(ReadinessHistoryTest, EachDomainHasTheAnswersOfItsScoresAndPracticeDatedAsStored)
{
    AddBank("alpha.qst", "abcd");
    AddBank("beta.qst", "abcdab");
    AddBank("exam.qst", "abcdabcd");
    AddBank("long.qst", "abcdabcdab");
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/broken.qst"), "not a bank"));
    List(BankKind::Quiz, "alpha.qst", "Alpha Domain Demo");
    List(BankKind::Quiz, "broken.qst", "Broken Domain Demo");
    List(BankKind::Quiz, "beta.qst", "Beta Domain Demo");
    List(BankKind::Exam, "exam.qst", "Sample QAV Demo");
    List(BankKind::Exam, "long.qst", "Long QAV Demo");

    // Alpha: a run that ran out of time at its third question (question 3
    // asked and left unanswered, question 4 never asked), then a finished
    // one; then practice of questions 1 and 4, and of a question the bank
    // no longer holds. An exam's score is no domain's answer.
    StoreRun("alpha.qst", {2, 1, 3, 4}, "bc", 3);
    {
        QFile first(KeptScoreFiles(ProgressOf("alpha.qst")).front().filePath());
        ASSERT_TRUE(first.open(QIODevice::ReadWrite));
        ASSERT_TRUE(first.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    StoreRun("alpha.qst", {4, 3, 2, 1}, "dcba", 5);
    StorePracticeAnswers(PracticeFilePath(ProgressOf("alpha.qst")), {{1, {true, QDateTime::currentDateTimeUtc()}},
                                                                     {4, {false, QDateTime::currentDateTimeUtc()}},
                                                                     {9, {true, QDateTime::currentDateTimeUtc()}}});
    StoreRun("exam.qst", {1, 2, 3, 4, 5, 6, 7, 8}, "abcdabcd", 9);

    const ReadinessHistory history = Gather();
    EXPECT_EQ(history.Titles,
              (std::vector<QString>{QStringLiteral("Alpha Domain Demo"), QStringLiteral("Beta Domain Demo")}));
    EXPECT_EQ(history.FileNames, (std::vector<QString>{QStringLiteral("alpha.qst"), QStringLiteral("beta.qst")}));
    EXPECT_EQ(history.SkippedDomains, 1);
    ASSERT_EQ(history.Domains.size(), 2u);
    EXPECT_EQ(history.Domains[0].Share, 4);
    EXPECT_EQ(history.Domains[1].Share, 6);
    // The largest exam bank's questions.
    EXPECT_EQ(history.ExamQuestions, 10);
    EXPECT_TRUE(history.ExamFromExamBank);

    const std::vector<QFileInfo> scores = KeptScoreFiles(ProgressOf("alpha.qst"));  // oldest first
    ASSERT_EQ(scores.size(), 2u);
    const QDateTime older = scores[0].lastModified();
    const QDateTime newer = scores[1].lastModified();
    const PracticeRecord practice = ReadPracticeFile(PracticeFilePath(ProgressOf("alpha.qst"))).Record;
    ASSERT_EQ(practice.size(), 3u);
    const QDateTime practised = practice.at(1).At;
    ASSERT_LT(older, newer);
    ASSERT_LT(newer, practised);
    EXPECT_EQ(Answers(history.Domains[0]), (std::vector<std::pair<QDateTime, bool>>{{older, true},
                                                                                    {older, false},
                                                                                    {older, false},
                                                                                    {newer, true},
                                                                                    {newer, true},
                                                                                    {newer, true},
                                                                                    {newer, true},
                                                                                    {practised, true},
                                                                                    {practised, false}}));
    EXPECT_TRUE(history.Domains[1].Answers.empty());
    EXPECT_EQ(history.Moments,
              (std::vector<ReadinessTime>{ReadinessTimeOf(older), ReadinessTimeOf(newer), ReadinessTimeOf(practised)}));

    // The keys come from the session's cache: a second gathering reads
    // again only the bank that could not be read.
    const int read = cache.BanksRead();
    EXPECT_EQ(read, 5);
    (void)Gather();
    EXPECT_EQ(cache.BanksRead(), read + 1);

    // Without an exam, a full exam holds the domains' questions together.
    lists.ExamCount = 0;
    const ReadinessHistory noExam = Gather();
    EXPECT_EQ(noExam.ExamQuestions, 10);
    EXPECT_FALSE(noExam.ExamFromExamBank);
}

TEST_F(ReadinessHistoryTest, TheStampChangesWithAScoreAPracticeAnswerOrABankOfADomainOrExam)
{
    AddBank("alpha.qst", "abcd");
    AddBank("exam.qst", "abcdabcd");
    List(BankKind::Quiz, "alpha.qst", "Alpha Domain Demo");
    List(BankKind::Exam, "exam.qst", "Sample QAV Demo");

    QStringList stamp = Stamp();
    const auto changed = [&] {
        const QStringList now = Stamp();
        const bool differs = now != stamp;
        stamp = now;
        return differs;
    };
    EXPECT_FALSE(changed());
    StoreRun("alpha.qst", {1, 2, 3, 4}, "abcd", 5);
    EXPECT_TRUE(changed());
    StorePracticeAnswers(PracticeFilePath(ProgressOf("alpha.qst")), {{2, {false, QDateTime::currentDateTimeUtc()}}});
    EXPECT_TRUE(changed());
    AddBank("exam.qst", "abcdabcdab");
    EXPECT_TRUE(changed());
    AddBank("alpha.qst", "abcda");
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
}

// The chart: from the first moment every domain has its 10th answer (none
// before has evidence enough), every k-th moment back from the newest, the
// newest being the figures now; the same answers give the same figures.
TEST(ReadinessReportTest, TheChartStartsWithEnoughEvidenceIsThinnedFromTheNewestAndEndsWithTheFiguresNow)
{
    const ReadinessTime start{std::chrono::sys_days{std::chrono::year{2026} / 12 / 1}};
    const auto minute = [&](int m) { return start + std::chrono::minutes(m); };
    ReadinessHistory history;
    history.Titles = {QStringLiteral("A"), QStringLiteral("B")};
    history.ExamQuestions = 20;
    history.ExamFromExamBank = true;
    // A answers at minutes 0 to 99, B at 50 to 149 (its 10th at 59).
    for (const int first : {0, 50}) {
        ReadinessDomain domain{10, {}};
        for (int m = first; m < first + 100; ++m)
            domain.Answers.push_back({minute(m), m % 5 != 0});
        history.Domains.push_back(std::move(domain));
    }
    for (int m = 0; m < 150; ++m)
        history.Moments.push_back(minute(m));
    const auto at = [&](int m) { return QDateTime::fromMSecsSinceEpoch(minute(m).time_since_epoch().count()); };

    // 91 moments from minute 59, at most 60 charted for an exam of 20
    // questions: every second one, 149 back to 59.
    ASSERT_EQ(ReadinessChartMoments(20), 60);
    const ReadinessReport report = EstimateReadinessOf(history, 0.7);
    EXPECT_FALSE(report.Now.LittleEvidence);
    ASSERT_EQ(report.History.size(), 46u);
    for (size_t i = 0; i < report.History.size(); ++i)
        EXPECT_EQ(report.History[i].At, at(59 + 2 * int(i))) << i;
    EXPECT_DOUBLE_EQ(report.History.back().Chance.Estimate, report.Now.PassChance.Estimate);
    EXPECT_DOUBLE_EQ(report.History.back().Chance.Low, report.Now.PassChance.Low);
    EXPECT_DOUBLE_EQ(report.History.back().Chance.High, report.Now.PassChance.High);

    const ReadinessReport again = EstimateReadinessOf(history, 0.7);
    EXPECT_EQ(again.Now.PassChance.Low, report.Now.PassChance.Low);
    EXPECT_EQ(again.Now.PassChance.High, report.Now.PassChance.High);
    EXPECT_EQ(again.History.front().Chance.Low, report.History.front().Chance.Low);

    // With B at nine answers there is no chart, and the figures say so.
    history.Domains[1].Answers.resize(9);
    history.Moments.resize(59);
    const ReadinessReport little = EstimateReadinessOf(history, 0.7);
    EXPECT_TRUE(little.Now.LittleEvidence);
    EXPECT_TRUE(little.History.empty());
    EXPECT_EQ(little.Now.Domains[1].Answers, 9);
}

}  // namespace
