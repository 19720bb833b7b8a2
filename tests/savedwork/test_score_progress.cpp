// Progress over the kept scores without windows: which banks and scores the
// progress window shows, in what order, the latest score of each domain quiz
// and the weakest of them, what is left out, and the texts that tell the
// numbers.
#include "savedwork/ScoreProgress.h"

#include "BankFixture.h"
#include "common/DateText.h"
#include "exam/ExamRun.h"
#include "FakePlatform.h"
#include "Routines.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "TestDataTree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

using namespace qav;
using qav::test::TestDataTree;

namespace {

// A bank of count questions whose answers are all "a".
QuestionBank BankOf(int count)
{
    std::vector<QuestionRecord> questions;
    for (int k = 1; k <= count; ++k)
        questions.push_back({QStringLiteral("Q%1").arg(k), QString(), QStringLiteral("a")});
    return QuestionBank(QString(), std::move(questions));
}

// The score text of a finished run of a count-question bank with the first
// correct positions right and the rest wrong.
QByteArray ScoreText(int correct, int count)
{
    RunSnapshot run;
    run.CurrentPosition = count + 1;
    run.FurthestPosition = count + 1;
    for (int p = 1; p <= count; ++p) {
        run.Order.push_back(p);
        run.Answers.push_back(p <= correct ? Choice::A : Choice::B);
    }
    return SavedRunText(run);
}

QDateTime Day(int day, int hour = 9)
{
    return QDateTime(QDate(2026, 11, day), QTime(hour, 0));
}

class ScoreProgressTest : public ::testing::Test {
protected:
    void List(BankKind kind, const char* fileName, const char* title, int fileIndex)
    {
        CatalogueList& list = kind == BankKind::Exam ? lists.ExamList : lists.QuizList;
        int& count = kind == BankKind::Exam ? lists.ExamCount : lists.QuizCount;
        list[size_t(count++)] = {QString::fromLatin1(fileName), QString::fromLatin1(title), fileIndex};
    }
    QString Slot(const char* fileName, int slot) const
    {
        return ScoreFilePath(ProgressFilePath(tree.UserFolder(), QString::fromLatin1(fileName)), slot);
    }
    // A score of correct out of the five questions every loadable bank has.
    void Score(const char* fileName, int slot, int correct, const QDateTime& savedAt)
    {
        Write(fileName, slot, ScoreText(correct, 5), savedAt);
    }
    void Write(const char* fileName, int slot, const QByteArray& text, const QDateTime& savedAt)
    {
        TestDataTree::Write(Slot(fileName, slot), text);
        QFile file(Slot(fileName, slot));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(savedAt, QFileDevice::FileModificationTime));
    }

    ProgressReport Collect()
    {
        return CollectProgress(lists, tree.UserFolder(), [this](const QString& name, QuestionBank& bank) {
            ++loads[name];
            if (unloadable.count(name))
                return false;
            bank = BankOf(5);
            return true;
        });
    }

    TestDataTree tree;
    CatalogueLists lists;
    std::map<QString, int> loads;
    std::set<QString> unloadable;
};

TEST_F(ScoreProgressTest, BanksFollowTheScoreMenuWithTheirScoresOldestFirstAndTheLatestOfEachQuiz)
{
    // Folder listing: a (quiz), b (exam), c (exam, no scores), d (exam and
    // quiz), e (quiz with a damaged and a linked score), f (quiz whose bank
    // cannot be loaded); g is listed beyond the quiz count.
    List(BankKind::Exam, "d.qst", "Both D", 3);
    List(BankKind::Exam, "b.qst", "Exam B", 1);
    List(BankKind::Exam, "c.qst", "Exam C", 2);
    List(BankKind::Quiz, "d.qst", "Both D", 3);
    List(BankKind::Quiz, "a.qst", "Quiz A", 0);
    List(BankKind::Quiz, "e.qst", "Quiz E", 4);
    List(BankKind::Quiz, "f.qst", "Quiz F", 5);
    lists.QuizList[4] = {QStringLiteral("g.qst"), QStringLiteral("Beyond the count"), 6};

    Score("a.qst", 1, 1, Day(1));
    Score("a.qst", 2, 2, Day(2));
    Score("a.qst", 3, 3, Day(3));
    Score("b.qst", 2, 4, Day(4));
    Score("b.qst", 5, 5, Day(5));  // a gap below is no score
    Score("d.qst", 1, 2, Day(6));
    Write("e.qst", 1, "zz\r\n", Day(7));  // a letter where the hours stand
    ASSERT_TRUE(QFile::link(Slot("b.qst", 2), Slot("e.qst", 2)));  // never followed
    Score("e.qst", 3, 0, Day(8));
    Score("f.qst", 1, 5, Day(9));
    Score("f.qst", 2, 5, Day(10));
    Score("g.qst", 1, 5, Day(11));
    unloadable.insert(QStringLiteral("f.qst"));

    const ProgressReport report = Collect();

    const struct {
        const char* title;
        BankKind kind;
        std::vector<int> percents;
        std::vector<int> days;
    } expected[] = {
        {"Quiz A", BankKind::Quiz, {20, 40, 60}, {1, 2, 3}},
        {"Exam B", BankKind::Exam, {80, 100}, {4, 5}},
        {"Both D", BankKind::Exam, {40}, {6}},
        {"Both D", BankKind::Quiz, {40}, {6}},
        {"Quiz E", BankKind::Quiz, {0}, {8}},
    };
    ASSERT_EQ(report.Banks.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const BankProgress& bank = report.Banks[i];
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(bank.Title, QString::fromLatin1(expected[i].title));
        EXPECT_EQ(bank.Kind, expected[i].kind);
        ASSERT_EQ(bank.Points.size(), expected[i].percents.size());
        for (size_t p = 0; p < bank.Points.size(); ++p) {
            EXPECT_EQ(bank.Points[p].Percent, expected[i].percents[p]);
            EXPECT_EQ(bank.Points[p].SavedAt, Day(expected[i].days[p]));
        }
    }
    EXPECT_EQ(report.Banks[0].FileName, QStringLiteral("a.qst"));

    ASSERT_EQ(report.LatestQuizScores.size(), 3u);
    const struct {
        const char* title;
        int percent;
        bool weakest;
    } latest[] = {{"Quiz A", 60, false}, {"Both D", 40, false}, {"Quiz E", 0, true}};
    for (size_t i = 0; i < std::size(latest); ++i) {
        EXPECT_EQ(report.LatestQuizScores[i].Title, QString::fromLatin1(latest[i].title));
        EXPECT_EQ(report.LatestQuizScores[i].Percent, latest[i].percent);
        EXPECT_EQ(report.LatestQuizScores[i].Weakest, latest[i].weakest) << latest[i].title;
    }
    EXPECT_EQ(report.LatestQuizScores[2].SavedAt, Day(8));

    // The damaged score and both scores of the bank that cannot be loaded; a
    // link at a slot holds no score at all.
    EXPECT_EQ(report.SkippedScores, 3);
    // Every bank with scores is loaded once, d for both its series; c has no
    // score to load it for, g is not listed.
    const std::map<QString, int> once = {{QStringLiteral("a.qst"), 1}, {QStringLiteral("b.qst"), 1},
                                         {QStringLiteral("d.qst"), 1}, {QStringLiteral("e.qst"), 1},
                                         {QStringLiteral("f.qst"), 1}};
    EXPECT_EQ(loads, once);
    // The newest score is Quiz E's.
    EXPECT_EQ(MostRecentBank(report), std::optional<size_t>(4));
}

TEST_F(ScoreProgressTest, TheLowestLatestQuizScoreIsTheWeakestOnlyWhenThereIsAChoice)
{
    const struct {
        std::vector<int> correct;  // of five, one quiz each
        std::vector<bool> weakest;
    } cases[] = {
        {{}, {}},
        {{1}, {false}},
        {{3, 3}, {false, false}},
        {{2, 4, 2}, {true, false, true}},
        {{5, 1, 3}, {false, true, false}},
    };
    for (const auto& c : cases) {
        lists = CatalogueLists{};
        for (size_t i = 0; i < c.correct.size(); ++i) {
            const QByteArray name = "quiz" + QByteArray::number(qsizetype(i)) + ".qst";
            List(BankKind::Quiz, name.constData(), name.constData(), int(i));
            Score(name.constData(), 1, c.correct[i], Day(1));
        }
        const ProgressReport report = Collect();
        std::vector<bool> weakest;
        for (const QuizStanding& s : report.LatestQuizScores)
            weakest.push_back(s.Weakest);
        EXPECT_EQ(weakest, c.weakest) << c.correct.size();
    }
}

TEST_F(ScoreProgressTest, NoScoreAtAllIsAnEmptyReportAndItsStampChangesWithTheScoreFiles)
{
    List(BankKind::Exam, "b.qst", "Exam B", 0);
    List(BankKind::Quiz, "a.qst", "Quiz A", 1);
    Write("a.qst", 1, "zz", Day(1));

    const ProgressReport report = Collect();

    EXPECT_TRUE(report.Empty());
    EXPECT_TRUE(report.LatestQuizScores.empty());
    EXPECT_EQ(report.SkippedScores, 1);
    EXPECT_EQ(MostRecentBank(report), std::nullopt);
    // The stamp tells a new, a changed or a removed score file from none.
    EXPECT_EQ(report.Stamp, ScoreFilesStamp(lists, tree.UserFolder()));
    Score("b.qst", 1, 5, Day(2));
    const QStringList added = ScoreFilesStamp(lists, tree.UserFolder());
    EXPECT_NE(added, report.Stamp);
    Score("b.qst", 1, 5, Day(3));
    const QStringList changed = ScoreFilesStamp(lists, tree.UserFolder());
    EXPECT_NE(changed, added);
    ASSERT_TRUE(QFile::remove(Slot("b.qst", 1)));
    EXPECT_EQ(ScoreFilesStamp(lists, tree.UserFolder()), report.Stamp);

    EXPECT_EQ(SkippedScoresNote(0), QString());
    EXPECT_EQ(SkippedScoresNote(1), QStringLiteral("1 saved score could not be read and is not shown."));
    EXPECT_EQ(SkippedScoresNote(3), QStringLiteral("3 saved scores could not be read and are not shown."));
}

TEST_F(ScoreProgressTest, TheRealLoaderScoresAgainstTheBankFileAndLeavesOutOneItCannotRead)
{
    // Three questions answered a, b, c; the run answers 1 and 3 right.
    QList<QByteArray> lines = qavtest::Header(QStringLiteral("Real Domain Demo"));
    for (const char* answer : {"a", "b", "c"})
        lines += qavtest::Question(QStringLiteral("Q"), QStringLiteral("E"), QString::fromLatin1(answer));
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/real.qst"), qavtest::Join(lines)));
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/broken.qst"), "#nothex\r\n"));
    List(BankKind::Quiz, "real.qst", "Real Domain Demo", 0);
    List(BankKind::Quiz, "broken.qst", "Broken Domain Demo", 1);
    List(BankKind::Quiz, "gone.qst", "Gone Domain Demo", 2);
    Write("real.qst", 1, "00 10 004 004 00\r\n001002003\r\naac", Day(1));
    Score("broken.qst", 1, 5, Day(2));
    Score("gone.qst", 1, 5, Day(3));

    const ProgressReport report =
        CollectProgress(lists, tree.UserFolder(), QuestionsFolderLoader(tree.QuestionsFolder() + QLatin1Char('/'),
                                                                         qavtest::PassPhrase()));

    ASSERT_EQ(report.Banks.size(), 1u);
    ASSERT_EQ(report.Banks[0].Points.size(), 1u);
    EXPECT_EQ(report.Banks[0].Points[0].Percent, 67);
    EXPECT_EQ(report.SkippedScores, 2);
}

TEST(ScoreProgressTexts, TheNumbersReadAsTextAndTwinTitlesTellTheirKind)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    ProgressReport report;
    report.Banks = {
        {QStringLiteral("Exam B"), QStringLiteral("b.qst"), BankKind::Exam, {{Day(1), 40}, {Day(3, 14), 100}}},
        {QStringLiteral("Both D"), QStringLiteral("d.qst"), BankKind::Exam, {{Day(2), 50}}},
        {QStringLiteral("Both D"), QStringLiteral("d.qst"), BankKind::Quiz, {{Day(2), 50}}},
    };
    EXPECT_EQ(PointsSummary(report.Banks[0], english),
              QStringLiteral("Exam B, oldest first: 40% on ") + GeneralDateTime(Day(1), english)
                  + QStringLiteral("; 100% on ") + GeneralDateTime(Day(3, 14), english) + QLatin1Char('.'));
    EXPECT_EQ(ProgressCaption(report, 0), QStringLiteral("Exam B"));
    EXPECT_EQ(ProgressCaption(report, 1), QStringLiteral("Both D (Exam)"));
    EXPECT_EQ(ProgressCaption(report, 2), QStringLiteral("Both D (Domain Quiz)"));
    EXPECT_EQ(MostRecentBank(report), std::optional<size_t>(0));

    EXPECT_EQ(QuizScoresSummary({}), QStringLiteral("No domain quiz has a score yet."));
    EXPECT_EQ(QuizScoresSummary({{QStringLiteral("Quiz A"), 60, Day(1), false},
                                 {QStringLiteral("Quiz %1 E"), 0, Day(1), true}}),
              QStringLiteral("Quiz A: 60%; Quiz %1 E: 0% (weakest)."));
}

// The session keeps the banks' answer keys and the scores it worked out: a
// report over files that did not change reads no bank again, and any change
// of a bank or a score file shows in the next report.
class ProgressCacheTest : public ScoreProgressTest {
protected:
    ProgressCacheTest()
    {
        List(BankKind::Exam, "x.qst", "Exam X", 0);
        List(BankKind::Quiz, "y.qst", "Quiz Y", 1);
        BankFile("x.qst", "aaaaa");
        BankFile("y.qst", "aaaaa");
    }
    // A bank of five questions answered as answers tells, written in place.
    void BankFile(const char* fileName, const char* answers)
    {
        ASSERT_TRUE(qavtest::WriteFile(BankPath(fileName), BankText(answers)));
    }
    static QByteArray BankText(const char* answers)
    {
        QList<QByteArray> lines = qavtest::Header(QStringLiteral("Bank"));
        for (const char* a = answers; *a; ++a)
            lines += qavtest::Question(QStringLiteral("Q"), QStringLiteral("E"), QString(QLatin1Char(*a)));
        return qavtest::Join(lines);
    }
    QString BankPath(const char* fileName) const
    {
        return tree.QuestionsFolder() + u'/' + QString::fromLatin1(fileName);
    }
    // A score saved as the program saves one: the slots rotate, the new one
    // comes in by a rename.
    void StoreNewScore(const char* fileName, int correct)
    {
        StoreScore(routines.files, ProgressFilePath(tree.UserFolder(), QString::fromLatin1(fileName)),
                   ScoreText(correct, 5));
    }
    ProgressReport Cached()
    {
        return CollectProgress(lists, tree.UserFolder(), tree.QuestionsFolder(), qavtest::PassPhrase(), cache);
    }
    // Every bank's percentages, oldest first, in the order of the report.
    static std::vector<std::vector<int>> Percents(const ProgressReport& report)
    {
        std::vector<std::vector<int>> all;
        for (const BankProgress& bank : report.Banks) {
            all.emplace_back();
            for (const ProgressPoint& point : bank.Points)
                all.back().push_back(point.Percent);
        }
        return all;
    }
    // The report worked out afresh, without any cache.
    ProgressReport Uncached() const
    {
        return CollectProgress(lists, tree.UserFolder(),
                               QuestionsFolderLoader(tree.QuestionsFolder(), qavtest::PassPhrase()));
    }

    test::FakePlatform platform;
    test::Routines routines{platform, tree.Paths()};
    ProgressCache cache;
};

TEST_F(ProgressCacheTest, UnchangedFilesAreNotReadAgainAndNewOrRewrittenScoresShow)
{
    Score("x.qst", 1, 2, Day(1));
    Score("y.qst", 1, 5, Day(2));
    const ProgressReport first = Cached();
    EXPECT_EQ(Percents(first), (std::vector<std::vector<int>>{{40}, {100}}));
    EXPECT_EQ(cache.BanksRead(), 2);

    const ProgressReport again = Cached();
    EXPECT_EQ(Percents(again), Percents(first));
    EXPECT_EQ(again.Banks[0].Points[0].SavedAt, Day(1));
    EXPECT_EQ(cache.BanksRead(), 2);

    // New scores, rotating past the fifth slot: the oldest goes, the slots move down.
    for (const int correct : {3, 4, 0, 1, 5})
        StoreNewScore("x.qst", correct);
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{60, 80, 0, 20, 100}, {100}}));
    // A score file rewritten in place, its size the same: only its time tells.
    Score("y.qst", 1, 1, Day(3));
    // One that cannot be read any more, and one removed.
    Write("x.qst", 5, "zz\r\n", Day(4));
    ASSERT_TRUE(QFile::remove(Slot("x.qst", 1)));
    const ProgressReport changed = Cached();
    EXPECT_EQ(Percents(changed), (std::vector<std::vector<int>>{{80, 0, 20}, {20}}));
    EXPECT_EQ(changed.Banks[1].Points[0].SavedAt, Day(3));
    EXPECT_EQ(changed.SkippedScores, 1);
    EXPECT_EQ(cache.BanksRead(), 2);
    EXPECT_EQ(Percents(changed), Percents(Uncached()));
}

TEST_F(ProgressCacheTest, AChangedBankFileIsReadAgainAndItsScoresScoredAgainstIt)
{
    Score("x.qst", 1, 5, Day(1));
    Score("y.qst", 1, 5, Day(2));
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{100}, {100}}));
    const QDateTime written = QFileInfo(BankPath("x.qst")).lastModified();

    // Rewritten in place with other answers: the same size, only another time.
    BankFile("x.qst", "aabbb");
    {
        QFile file(BankPath("x.qst"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written.addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{40}, {100}}));
    EXPECT_EQ(cache.BanksRead(), 3);

    // Replaced by another file with the same time and size, as a copy that
    // keeps times would leave it.
    const QString aside = tree.QuestionsFolder() + QStringLiteral("/aside");
    ASSERT_TRUE(QFile::copy(BankPath("y.qst"), aside));
    {
        QFile file(aside);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written.addSecs(60), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(BankPath("x.qst")).constData()), 0);
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{100}, {100}}));
    EXPECT_EQ(cache.BanksRead(), 4);

    // A bank that is gone, or cannot be deciphered, scores nothing: its
    // scores are left out rather than scored against what was kept.
    ASSERT_TRUE(QFile::remove(BankPath("x.qst")));
    ASSERT_TRUE(qavtest::WriteFile(BankPath("y.qst"), "#nothex\r\n"));
    const ProgressReport none = Cached();
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.SkippedScores, 2);
    BankFile("x.qst", "bbbbb");
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{0}}));
}

// The stamp an open progress window compares knows a file as the cache does:
// a score rewritten with its time put back, or a bank replaced by a file of the
// same size and time, makes it differ, as it makes the report differ.
TEST_F(ProgressCacheTest, TheStampKnowsEveryFileAsTheCacheDoes)
{
    Score("x.qst", 1, 5, Day(1));
    Score("y.qst", 1, 5, Day(2));
    const auto stamp = [this] { return ScoreFilesStamp(lists, tree.UserFolder(), tree.QuestionsFolder()); };
    const ProgressReport first = Cached();
    EXPECT_EQ(first.Stamp, stamp());
    EXPECT_EQ(Cached().Stamp, first.Stamp);

    // The score of y rewritten in place with another answer, its size and
    // time as they were.
    ASSERT_TRUE(TestDataTree::RewriteKeepingTime(Slot("y.qst", 1), ScoreText(4, 5)));
    const QStringList rewritten = stamp();
    EXPECT_NE(rewritten, first.Stamp);
    const ProgressReport second = Cached();
    EXPECT_EQ(Percents(second), (std::vector<std::vector<int>>{{100}, {80}}));
    EXPECT_EQ(second.Stamp, rewritten);

    // Bank x replaced by one of other answers, as large and as old.
    ASSERT_TRUE(TestDataTree::ReplaceKeepingTime(BankPath("x.qst"), BankText("aabbb")));
    const QStringList replaced = stamp();
    EXPECT_NE(replaced, rewritten);
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{40}, {80}}));
    // And in place, its time put back.
    ASSERT_TRUE(TestDataTree::RewriteKeepingTime(BankPath("x.qst"), BankText("aaabb")));
    EXPECT_NE(stamp(), replaced);
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{60}, {80}}));
}

// One cache serves the progress and the practise counts: a bank's key stays
// while the latest report or the latest round of counts asked for it, and
// goes once neither did.
TEST_F(ProgressCacheTest, AKeyStaysWhileTheLatestReportOrRoundOfCountsAskedForIt)
{
    Score("x.qst", 1, 5, Day(1));
    const auto counts = [&](std::vector<const char*> banks) {
        cache.Begin(ProgressCache::Pass::Counts);
        for (const char* bank : banks)
            EXPECT_NE(cache.KeyOf(BankPath(bank), qavtest::PassPhrase(), ProgressCache::Pass::Counts).Bank, nullptr);
        cache.End(ProgressCache::Pass::Counts);
    };
    counts({"x.qst", "y.qst"});
    EXPECT_EQ(cache.BanksRead(), 2);

    // The report asks for x alone (y has no score): y stays for the counts.
    EXPECT_EQ(Percents(Cached()), (std::vector<std::vector<int>>{{100}}));
    EXPECT_EQ(cache.BanksRead(), 2);
    EXPECT_EQ(cache.KeysKept(), 2);

    // Counts that no longer ask for y: nothing asked for it last, it goes.
    counts({"x.qst"});
    EXPECT_EQ(cache.KeysKept(), 1);
    counts({"x.qst", "y.qst"});
    EXPECT_EQ(cache.BanksRead(), 3);
}

}  // namespace
