// Reviewing every position of a finished run and the report of the run,
// without windows.
#include "results/RunReport.h"
#include "results/RunReview.h"
#include "results/Scoring.h"
#include "common/DateText.h"

#include "FinishedRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace qav;

namespace {

// A run of count questions asked in reverse order, every one answered
// rightly except the positions in wrong (answered with another letter) and
// unanswered (left empty).
class RunReviewTest : public ::testing::Test, public qav::test::FinishedRun {
protected:
    RunReviewTest() { title = QStringLiteral("Sample Exam"); }
};

TEST_F(RunReviewTest, FiltersListEveryPositionOrTheWrongOnesInRunOrder)
{
    const struct {
        const char* name;
        int count;
        std::set<int> wrong, unanswered;
        std::vector<int> wrongOnly;
    } cases[] = {
        {"all right", 5, {}, {}, {}},
        {"wrong and unanswered", 6, {2, 5}, {4}, {2, 4, 5}},
        {"all wrong", 3, {1, 2, 3}, {}, {1, 2, 3}},
        {"last position", 4, {}, {4}, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answered(c.count, c.wrong, c.unanswered);
        std::vector<int> all;
        for (int p = 1; p <= c.count; ++p)
            all.push_back(p);
        EXPECT_EQ(ReviewPositions(run, bank, ReviewFilter::AllQuestions), all);
        EXPECT_EQ(ReviewPositions(run, bank, ReviewFilter::WrongOnly), c.wrongOnly);
        // The wrong list is exactly what the score counts as wrong.
        EXPECT_EQ(int(c.wrongOnly.size()), ScoreRun(run, bank).Fields.WrongCount);
    }
    // A position where no question was placed is wrong, as the score has it.
    Answered(4);
    saved.Order[2] = 0;
    Reopen();
    EXPECT_EQ(ReviewPositions(run, bank, ReviewFilter::WrongOnly), std::vector<int>{3});
}

TEST_F(RunReviewTest, PagesGiveTheVerdictAndTheExplanationPageOfEveryPosition)
{
    Answered(4, {2}, {3});
    saved.Order[3] = 0;  // a damaged saved run placed nothing here
    Reopen();
    const QString q4 = bank.Question(run.QuestionAt(1)).Answer.toUpper();
    const struct {
        int position;
        QString page;
    } cases[] = {
        // Right: the explanation page as the results show it, headed by the verdict.
        {1, QStringLiteral("<p><b>Correct</b></p><p>Q4</p><br><br><hr><br>Your answer: ") + q4
                + QStringLiteral("<br><b>The correct answer is: ") + q4
                + QStringLiteral("</b><br><br>Explanation: E4")},
        // Wrong: the same page the explanations give it.
        {2, QStringLiteral("<p><b>Wrong</b></p>") + ExplanationPage(run, bank, 2)},
        // Unanswered: "NONE" where the explanations leave the answer empty.
        {3, QStringLiteral("<p><b>Wrong</b></p><p>Q2</p><br><br><hr><br>Your answer: NONE<br><b>The correct answer "
                           "is: C</b><br><br>Explanation: E2")},
        // No question: the "NONE" page of the explanations.
        {4, QStringLiteral("<p><b>Wrong</b></p>") + NoQuestionPage()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReviewPage(run, bank, c.position), c.page) << "position " << c.position;
    EXPECT_EQ(GivenAnswerText(run, bank, 3), QStringLiteral("NONE"));
    EXPECT_EQ(GivenAnswerText(run, bank, 2), LettersOf(run.AnswerAt(2)).toUpper());
}

TEST(ReviewPlaceTest, AFilterChangeKeepsThePositionOrTakesTheNextListedOne)
{
    const struct {
        std::vector<int> positions;
        int position;
        int index;
    } cases[] = {
        {{2, 5, 9}, 5, 1},   // listed: stays
        {{2, 5, 9}, 6, 2},   // not listed: the next listed after it
        {{2, 5, 9}, 1, 0},
        {{2, 5, 9}, 10, 2},  // nothing after it: the last listed
        {{2, 5, 9}, 0, 0},   // from an empty list: the first
        {{}, 4, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexKeepingPlace(c.positions, c.position), c.index) << "position " << c.position;
}

TEST_F(RunReviewTest, TheCursorStepsWithinTheListAndKeepsItsPlaceAcrossFilters)
{
    Answered(6, {2, 5});
    RunReview review(run, bank);
    EXPECT_EQ(review.Filter(), ReviewFilter::AllQuestions);
    EXPECT_EQ(review.Position(), 1);
    EXPECT_EQ(review.Line(), QStringLiteral("Question 1 of 6"));
    EXPECT_FALSE(review.HasPrevious());
    EXPECT_TRUE(review.HasNext());
    review.Previous();  // at the start: stays
    EXPECT_EQ(review.Position(), 1);

    review.Next();
    review.Next();
    EXPECT_EQ(review.Position(), 3);
    EXPECT_EQ(review.Page(), ReviewPage(run, bank, 3));

    // Position 3 is right: the wrong list goes on at the next wrong one.
    review.SetFilter(ReviewFilter::WrongOnly);
    EXPECT_EQ(review.Position(), 5);
    EXPECT_EQ(review.Line(), QStringLiteral("Question 2 of 2"));
    EXPECT_TRUE(review.HasPrevious());
    EXPECT_FALSE(review.HasNext());
    review.Next();  // at the end: stays
    EXPECT_EQ(review.Position(), 5);

    // Back to every question, on the same position.
    review.SetFilter(ReviewFilter::AllQuestions);
    EXPECT_EQ(review.Position(), 5);
    EXPECT_EQ(review.Line(), QStringLiteral("Question 5 of 6"));
    review.Next();
    EXPECT_EQ(review.Position(), 6);
    EXPECT_FALSE(review.HasNext());
    // Nothing wrong after the last position: the last wrong one.
    review.SetFilter(ReviewFilter::WrongOnly);
    EXPECT_EQ(review.Position(), 5);
}

TEST_F(RunReviewTest, AnEmptyWrongListSaysSoAndReturnsToTheFirstQuestion)
{
    Answered(3);
    RunReview review(run, bank, ReviewFilter::WrongOnly);
    EXPECT_EQ(review.Index(), -1);
    EXPECT_EQ(review.Position(), 0);
    EXPECT_FALSE(review.HasPrevious());
    EXPECT_FALSE(review.HasNext());
    review.Next();
    review.Previous();
    EXPECT_EQ(review.Index(), -1);
    EXPECT_EQ(review.Line(), QStringLiteral("No wrong answers"));
    EXPECT_EQ(review.Page(), QStringLiteral("Every question was answered correctly."));
    review.SetFilter(ReviewFilter::AllQuestions);
    EXPECT_EQ(review.Position(), 1);
    EXPECT_EQ(review.Line(), QStringLiteral("Question 1 of 3"));
}

TEST_F(RunReviewTest, TheReportGivesTitleDateScoreAndEveryPosition)
{
    title = QStringLiteral("Networks <&> \"Basics\"");
    Answered(4, {2}, {3});
    Record(1).Question = QStringLiteral("<p>Tab\there</p>");
    Reopen();
    const QDateTime when(QDate(2026, 12, 12), QTime(9, 30, 5));
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString html = RunReportHtml(run, bank, when, us);

    // The title is escaped wherever it stands; no raw form of it is left.
    EXPECT_FALSE(html.contains(run.Title()));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Networks &lt;&amp;&gt; &quot;Basics&quot;</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Networks &lt;&amp;&gt; &quot;Basics&quot;</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Date of the run: ") + GeneralDateTime(when, us).toHtmlEscaped()));
    EXPECT_TRUE(html.contains(QStringLiteral("Score: 50% (2 of 4 correct)")));

    // One overview row a position: answer given, correct answer, verdict.
    const struct {
        int position;
        const char* verdict;
    } rows[] = {{1, "Correct"}, {2, "Wrong"}, {3, "Wrong"}, {4, "Correct"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.position);
        const QString correct = bank.Question(run.QuestionAt(r.position)).Answer.toUpper();
        EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td></td></tr>")
                                      .arg(r.position)
                                      .arg(GivenAnswerText(run, bank, r.position), correct, QString::fromLatin1(r.verdict))));
        // Then the position's review page, TABs expanded as the panes show them.
        EXPECT_TRUE(html.contains(QStringLiteral("<h2>Question %1 of 4</h2><div>").arg(r.position)
                                  + ReviewPage(run, bank, r.position).replace(QLatin1Char('\t'), QStringLiteral("   "))
                                  + QStringLiteral("</div>")));
    }
    EXPECT_TRUE(html.contains(QStringLiteral("<p>Tab   here</p>")));
    EXPECT_EQ(html.count(QStringLiteral("<h2>")), 4);
}

TEST_F(RunReviewTest, ReviewAndReportNameTheMarksTheCorrectCountAndTheTimeUsed)
{
    Answered(4, {2});
    // Flagged at 2 and 3, the answer looked at at 2 and 4; taken up with 0:2:5
    // of its four minutes left and finished at once.
    saved.Time = TimeLeft{std::chrono::hours(0), std::chrono::minutes(2), std::chrono::seconds(5)};
    Reopen();
    run.Resume(saved);
    run.Finish();
    run.RestoreMarks({{2, 3}, {2, 4}});

    const struct {
        int position;
        const char* marks;
    } cases[] = {{1, ""}, {2, "Flagged for review, Answer viewed"}, {3, "Flagged for review"}, {4, "Answer viewed"}};
    const QString html = RunReportHtml(run, bank, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const QString marks = QString::fromLatin1(c.marks);
        EXPECT_EQ(MarksText(run, c.position), marks);
        const QString page = ReviewPage(run, bank, c.position);
        const QString verdict = c.position == 2 ? QStringLiteral("Wrong") : QStringLiteral("Correct");
        EXPECT_TRUE(page.startsWith(QStringLiteral("<p><b>") + verdict + QStringLiteral("</b>")
                                    + (marks.isEmpty() ? QString() : QStringLiteral(" (") + marks + u')')
                                    + QStringLiteral("</p>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td>%1</td></tr>").arg(marks)));
    }
    EXPECT_EQ(CorrectCountText(3, 4), QStringLiteral("3 of 4 correct"));
    // Four minutes allowed, 0:2:5 left.
    EXPECT_EQ(TimeUsedText(run), QStringLiteral("Time used: 0:1:55"));
    EXPECT_TRUE(html.contains(QStringLiteral("Score: 75% (3 of 4 correct)<br>Time used: 0:1:55</p>")));

    // The same run reopened from its score file: the time it used is not
    // known, and nothing stands for it.
    Reopen();
    EXPECT_EQ(TimeUsedText(run), QString());
    EXPECT_TRUE(RunReportHtml(run, bank, QDateTime(QDate(2026, 12, 12), QTime(9, 0)))
                    .contains(QStringLiteral("Score: 75% (3 of 4 correct)</p>")));
}

TEST(ReportNameTest, TheSuggestedNameIsTheTitleAndDateFitForAFileName)
{
    const QDate day(2026, 12, 13);
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {QStringLiteral("Sample QAV Demo"), QStringLiteral("Sample QAV Demo 2026-12-13.pdf")},
        {QStringLiteral("A/B: C\\D *?\"<>|"), QStringLiteral("A_B_ C_D ______ 2026-12-13.pdf")},
        {QStringLiteral("Tab\tand\nline"), QStringLiteral("Tab_and_line 2026-12-13.pdf")},
        {QStringLiteral("..hidden. "), QStringLiteral("hidden 2026-12-13.pdf")},
        {QString(), QStringLiteral("Results 2026-12-13.pdf")},
        {QStringLiteral(" . "), QStringLiteral("Results 2026-12-13.pdf")},
        {QStringLiteral("Prüfung Ünité"), QStringLiteral("Prüfung Ünité 2026-12-13.pdf")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SuggestedReportName(c.title, day), c.name) << c.title.toStdString();

    // A title too long for a file name is cut, whole characters only.
    const QString longTitle = QString(300, QChar(u'\u00e9'));
    const QString name = SuggestedReportName(longTitle, day);
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(QStringLiteral(" 2026-12-13.pdf")));
    EXPECT_EQ(name.toUtf8().size(), 200 + 15);
}

TEST(ReportFolderTest, TheRememberedFolderComesFirstWhileItExists)
{
    QTemporaryDir dir;
    const QString remembered = dir.filePath(QStringLiteral("reports"));
    const QString documents = dir.filePath(QStringLiteral("Documents"));
    const QString home = dir.path();
    QDir().mkpath(documents);
    EXPECT_EQ(ReportFolder(remembered, documents, home), documents);  // not made yet
    QDir().mkpath(remembered);
    EXPECT_EQ(ReportFolder(remembered, documents, home), remembered);
    EXPECT_EQ(ReportFolder(QString(), documents, home), documents);
    EXPECT_EQ(ReportFolder(QString(), dir.filePath(QStringLiteral("none")), home), home);

    // Remembered in the settings file across runs of the program; an empty
    // settings path remembers nothing.
    const QString settings = dir.filePath(QStringLiteral("config/qav-demo/qav-demo.ini"));
    EXPECT_EQ(RememberedReportFolder(settings), QString());
    EXPECT_TRUE(RememberReportFolder(settings, remembered));
    EXPECT_EQ(RememberedReportFolder(settings), remembered);
    EXPECT_TRUE(QFile::exists(settings));
    EXPECT_TRUE(RememberReportFolder(QString(), documents));
    EXPECT_EQ(RememberedReportFolder(QString()), QString());
    EXPECT_EQ(RememberedReportFolder(settings), remembered);
}

}  // namespace
