// The progress window through the main window's "View Progress" entry: the
// bank chooser, the texts that tell the charts' numbers, the empty window,
// one window however often it is asked for, and closing before a hand-over.
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ScoreProgress.h"
#include "savedwork/ui/ProgressCharts.h"
#include "results/ui/ResultsWindow.h"
#include "savedwork/ui/ProgressWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <set>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class ProgressWindowTest : public qav::test::MainWindowFixture {
protected:
    // A bank of four questions answered a, b, c, d (or as answers tells).
    void AddBank(const char* fileName, const char* title)
    {
        ASSERT_TRUE(qavtest::WriteFile(BankPath(fileName), BankText(title, "abcd")));
    }
    QString BankPath(const char* fileName) const
    {
        return tree.QuestionsFolder() + QLatin1Char('/') + QString::fromLatin1(fileName);
    }
    static QByteArray BankText(const char* title, const char* answers)
    {
        QList<QByteArray> lines = qavtest::Header(QString::fromLatin1(title));
        for (const char* a = answers; *a; ++a)
            lines += qavtest::Question(QStringLiteral("Q"), QStringLiteral("E"), QString(QLatin1Char(*a)));
        return qavtest::Join(lines);
    }

    // A finished run of the four-question bank with the first correct answers
    // right (a, b, c, d), the others not.
    static QByteArray ScoreText(int correct)
    {
        RunSnapshot run;
        run.CurrentPosition = run.FurthestPosition = 5;
        for (int p = 1; p <= 4; ++p) {
            run.Order.push_back(p);
            run.Answers.push_back(ChoiceOfButton(p <= correct ? p : 5 - p));
        }
        return SavedRunText(run);
    }
    QString SlotPath(const char* fileName, int slot) const
    {
        return ScoreFilePath(ProgressFilePath(tree.UserFolder(), QString::fromLatin1(fileName)), slot);
    }
    void Score(const char* fileName, int slot, int correct, int day)
    {
        const QString path = SlotPath(fileName, slot);
        TestDataTree::Write(path, ScoreText(correct));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(SavedOn(day), QFileDevice::FileModificationTime));
    }
    static QDateTime SavedOn(int day) { return QDateTime(QDate(2026, 11, day), QTime(10, 30)); }

    ProgressWindow& Open(MainWindow& f)
    {
        Ui(f).progressAction->trigger();
        EXPECT_NE(f.Progress(), nullptr);
        return *f.Progress();
    }
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static std::vector<QString> Items(const QComboBox& box)
    {
        std::vector<QString> items;
        for (int i = 0; i < box.count(); ++i)
            items.push_back(box.itemText(i));
        return items;
    }
    // Whether the picture holds more than one colour.
    static bool Painted(const QImage& image)
    {
        std::set<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 2; y += 3)
            for (int x = 0; x < image.width() && colours.size() < 2; x += 3)
                colours.insert(image.pixel(x, y));
        return colours.size() > 1;
    }
};

TEST_F(ProgressWindowTest, TheEntryFollowsTheScoreMenuAndOpensTheChartsOfTheBanksWithScores)
{
    AddBank("1alpha.qst", "Alpha Domain Demo");
    AddBank("2exam.qst", "Sample QAV Demo");
    AddBank("3beta.qst", "Beta Domain Demo");
    AddBank("4gamma.qst", "Gamma Domain Demo");  // no score
    Score("1alpha.qst", 1, 1, 1);
    Score("1alpha.qst", 2, 3, 3);
    Score("2exam.qst", 1, 2, 2);
    Score("3beta.qst", 1, 4, 4);  // the newest
    MainWindow& f = Start();
    f.show();

    const QList<QAction*> file = Ui(f).fileMenu->actions();
    const qsizetype scores = file.indexOf(Ui(f).scoresMenu->menuAction());
    ASSERT_GE(scores, 0);
    ASSERT_LT(scores + 1, file.size());
    EXPECT_EQ(file[scores + 1], Ui(f).progressAction);
    EXPECT_EQ(Visible(Ui(f).progressAction->text()), QStringLiteral("View Progress"));
    ASSERT_LT(scores + 3, file.size());
    EXPECT_EQ(file[scores + 2], Ui(f).practiseMenu->menuAction());
    EXPECT_EQ(file[scores + 3], Ui(f).saveProgressAction);

    ProgressWindow& w = Open(f);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Progress"));
    EXPECT_FALSE(Shown(Ui(w).emptyNote));
    EXPECT_TRUE(Shown(Ui(w).charts));
    EXPECT_FALSE(Shown(Ui(w).skippedNote));
    EXPECT_EQ(Items(*Ui(w).bankChooser),
              (std::vector<QString>{QStringLiteral("Alpha Domain Demo"), QStringLiteral("Sample QAV Demo"),
                                    QStringLiteral("Beta Domain Demo")}));
    // The bank scored last is shown first, and the keyboard starts on the chooser.
    EXPECT_EQ(Ui(w).bankChooser->currentIndex(), 2);
    EXPECT_EQ(w.focusWidget(), Ui(w).bankChooser);
    EXPECT_EQ(Ui(w).bankLabel->buddy(), Ui(w).bankChooser);
    EXPECT_EQ(Ui(w).trendChart->accessibleDescription(),
              PointsSummary(w.Report().Banks[2], Ui(w).trendChart->locale()));

    Ui(w).bankChooser->setCurrentIndex(0);
    EXPECT_EQ(Ui(w).trendChart->Series().Title, QStringLiteral("Alpha Domain Demo"));
    EXPECT_TRUE(Ui(w).trendChart->accessibleDescription().startsWith(
        QStringLiteral("Alpha Domain Demo, oldest first: 25% on ")));
    EXPECT_TRUE(Ui(w).trendChart->accessibleDescription().contains(QStringLiteral("; 75% on ")));
    EXPECT_FALSE(Ui(w).trendChart->accessibleName().isEmpty());
    EXPECT_EQ(Ui(w).quizBars->accessibleName(), QStringLiteral("Latest domain quiz scores"));
    EXPECT_EQ(Ui(w).quizBars->accessibleDescription(),
              QStringLiteral("Alpha Domain Demo: 75% (weakest); Beta Domain Demo: 100%."));

    EXPECT_TRUE(Painted(w.grab().toImage()));
    EXPECT_TRUE(Painted(Ui(w).trendChart->grab().toImage()));
    EXPECT_TRUE(Painted(Ui(w).quizBars->grab().toImage()));
    // Nothing of the run or the bank of the main window was touched.
    EXPECT_EQ(Bank().Count(), 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ProgressWindowTest, WithoutScoresTheWindowSaysSoInsteadOfShowingEmptyCharts)
{
    AddBank("1alpha.qst", "Alpha Domain Demo");
    const QString damaged = ScoreFilePath(ProgressFilePath(tree.UserFolder(), QStringLiteral("1alpha.qst")), 1);
    MainWindow& f = Start();

    ProgressWindow& w = Open(f);
    EXPECT_TRUE(Shown(Ui(w).emptyNote));
    EXPECT_EQ(Ui(w).emptyNote->text(), kNoScoresText);
    EXPECT_FALSE(Shown(Ui(w).charts));
    EXPECT_FALSE(Shown(Ui(w).skippedNote));
    EXPECT_EQ(Ui(w).bankChooser->count(), 0);
    EXPECT_EQ(w.focusWidget(), Ui(w).closeButton);
    EXPECT_TRUE(Painted(w.grab().toImage()));

    // A damaged score is said to be left out.
    TestDataTree::Write(damaged, "zz");
    Open(f);
    EXPECT_TRUE(Shown(Ui(w).emptyNote));
    EXPECT_TRUE(Shown(Ui(w).skippedNote));
    EXPECT_EQ(Ui(w).skippedNote->text(), QStringLiteral("1 saved score could not be read and is not shown."));

    Ui(w).closeButton->click();
    DeleteClosedWindows();
    EXPECT_EQ(f.Progress(), nullptr);
}

TEST_F(ProgressWindowTest, AskingAgainRaisesTheSameWindowWithTheNewScoresAndTheChosenBankKept)
{
    AddBank("1alpha.qst", "Alpha Domain Demo");
    AddBank("2beta.qst", "Beta Domain Demo");
    Score("1alpha.qst", 1, 2, 1);
    Score("2beta.qst", 1, 1, 2);
    MainWindow& f = Start();
    f.show();
    QPointer<ProgressWindow> first = &Open(f);
    Ui(*first).bankChooser->setCurrentIndex(0);

    Score("1alpha.qst", 2, 4, 5);
    Score("2beta.qst", 2, 4, 6);
    ProgressWindow& again = Open(f);

    EXPECT_EQ(&again, first.data());
    EXPECT_EQ(again.findChildren<QComboBox*>().size(), 1);
    EXPECT_EQ(Ui(again).bankChooser->currentIndex(), 0);
    EXPECT_EQ(Ui(again).trendChart->Series().Points.size(), 2u);
    EXPECT_EQ(Ui(again).trendChart->Series().Points.back().Percent, 100);
    EXPECT_EQ(Ui(again).quizBars->accessibleDescription(),
              QStringLiteral("Alpha Domain Demo: 100%; Beta Domain Demo: 100%."));
}

TEST_F(ProgressWindowTest, TheDelayedFinishClosesTheWindowAndItsScoreShowsNextTime)
{
    AddBank("2exam.qst", "Sample QAV Demo");
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
    MainWindow& f = Start();
    f.show();
    session->SelectBank(BankKind::Exam, 0);
    ASSERT_GT(session->Bank().Count(), 0);
    f.Exam().StartRun();
    QPointer<ProgressWindow> w = &Open(f);
    EXPECT_TRUE(Shown(Ui(*w).emptyNote));

    RunOutOfTime();
    f.Exam().Controller().DelayedFinishTick();
    DeleteClosedWindows();

    EXPECT_FALSE(w);
    ASSERT_NE(f.Results(), nullptr);
    ProgressWindow& next = Open(f);
    ASSERT_EQ(next.Report().Banks.size(), 1u);
    ASSERT_EQ(next.Report().Banks[0].Points.size(), 1u);
    EXPECT_EQ(next.Report().Banks[0].Points[0].Percent, f.Results()->Fields().TestScore);
}

TEST_F(ProgressWindowTest, AnOpenWindowCatchesUpWithNewScoresWhenItBecomesActive)
{
    AddBank("1alpha.qst", "Alpha Domain Demo");
    Score("1alpha.qst", 1, 2, 1);
    MainWindow& f = Start();
    f.show();
    ProgressWindow& w = Open(f);
    ASSERT_EQ(Ui(w).trendChart->Series().Points.size(), 1u);

    // With nothing changed nothing is worked out again: the report on
    // screen stays the one it was.
    const BankProgress* shown = w.Report().Banks.data();
    w.RefreshIfChanged();
    EXPECT_EQ(w.Report().Banks.data(), shown);

    Score("1alpha.qst", 2, 4, 2);
    Ui(w).quizBars->setFocus();  // a refresh leaves the focus where it was
    f.activateWindow();
    QCoreApplication::processEvents();
    w.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isActiveWindow());
    ASSERT_EQ(Ui(w).trendChart->Series().Points.size(), 2u);
    EXPECT_EQ(Ui(w).trendChart->Series().Points[1].Percent, 100);
    EXPECT_EQ(Ui(w).quizBars->accessibleDescription(), QStringLiteral("Alpha Domain Demo: 100%."));
    EXPECT_EQ(w.focusWidget(), Ui(w).quizBars);
}

// Raised again, an open window knows a file as the progress cache does: a
// score rewritten in place with its time put back, a bank replaced by a file
// as large and as old, or a bank gone, shows.
TEST_F(ProgressWindowTest, AnOpenWindowSeesAScoreRewrittenWithItsTimePutBackAndABankReplaced)
{
    AddBank("1alpha.qst", "Alpha Domain Demo");
    Score("1alpha.qst", 1, 2, 1);
    MainWindow& f = Start();
    f.show();
    ProgressWindow& w = Open(f);
    const auto percent = [&w] {
        const std::vector<ProgressPoint>& points = Ui(w).trendChart->Series().Points;
        return points.empty() ? -1 : points[0].Percent;
    };
    ASSERT_EQ(percent(), 50);

    ASSERT_TRUE(TestDataTree::RewriteKeepingTime(SlotPath("1alpha.qst", 1), ScoreText(3)));  // a b c a
    w.RefreshIfChanged();
    EXPECT_EQ(percent(), 75);

    ASSERT_TRUE(TestDataTree::ReplaceKeepingTime(BankPath("1alpha.qst"), BankText("Alpha Domain Demo", "abca")));
    w.RefreshIfChanged();
    EXPECT_EQ(percent(), 100);

    ASSERT_TRUE(QFile::remove(BankPath("1alpha.qst")));
    w.RefreshIfChanged();
    EXPECT_EQ(percent(), -1);
    EXPECT_EQ(Ui(w).skippedNote->text(), QStringLiteral("1 saved score could not be read and is not shown."));
}

// Beside the scores, how ready the candidate is: the whole exam first, then
// each domain, with its chance, interval and answers, or the words that say
// the evidence is too little; the whole exam's chance over time once every
// domain has enough answers.
TEST_F(ProgressWindowTest, ReadinessShowsEachDomainAndTheWholeExamOrSaysTheEvidenceIsTooLittle)
{
    AddBank("1alpha.qst", "Alpha Domain Demo");
    AddBank("2exam.qst", "Sample QAV Demo");
    AddBank("3beta.qst", "Beta Domain Demo");
    for (int slot = 1; slot <= 3; ++slot)
        Score("1alpha.qst", slot, 3, slot);  // 12 answers, 9 right
    Score("3beta.qst", 1, 4, 4);              // 4 answers
    MainWindow& f = Start();
    f.show();
    ProgressWindow& w = Open(f);

    const auto row = [&w](int r) {
        QStringList cells;
        for (int c = 0; c < Ui(w).readinessTable->columnCount(); ++c)
            cells += Ui(w).readinessTable->item(r, c)->text();
        return cells;
    };
    const QRegularExpression figure(QStringLiteral("^\\d{1,3}%$"));
    const QRegularExpression interval(QStringLiteral("^\\d{1,3}% to \\d{1,3}%$"));
    EXPECT_TRUE(Shown(Ui(w).readiness));
    EXPECT_EQ(Ui(w).readinessHeading->text(),
              QStringLiteral("Chance of reaching the pass mark (70%) on a full exam of 4 questions"));
    ASSERT_EQ(Ui(w).readinessTable->rowCount(), 3);
    EXPECT_EQ(row(0), (QStringList{QStringLiteral("Whole exam"), QStringLiteral("Not enough answers yet"), QString(),
                                   QStringLiteral("16")}));
    EXPECT_EQ(row(1)[0], QStringLiteral("Alpha Domain Demo"));
    EXPECT_TRUE(figure.match(row(1)[1]).hasMatch()) << row(1)[1].toStdString();
    EXPECT_TRUE(interval.match(row(1)[2]).hasMatch()) << row(1)[2].toStdString();
    EXPECT_EQ(row(1)[3], QStringLiteral("12"));
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("Beta Domain Demo"), QStringLiteral("Not enough answers yet"),
                                   QString(), QStringLiteral("4")}));
    EXPECT_TRUE(Shown(Ui(w).readinessNote));
    EXPECT_TRUE(Ui(w).readinessChart->Points().empty());
    EXPECT_EQ(Ui(w).readinessChart->accessibleDescription(),
              QStringLiteral("The chart of the chance of passing starts once every domain has at least 10 answers."));

    // Beta practised and scored enough: the whole exam has its figures, and
    // the chart its first point, at the newest answer.
    StorePracticeAnswers(PracticeFilePath(ProgressFilePath(tree.UserFolder(), QStringLiteral("3beta.qst"))),
                         {{1, {true, SavedOn(5)}}, {2, {true, SavedOn(5)}}});
    Score("3beta.qst", 2, 4, 6);
    w.RefreshIfChanged();
    EXPECT_TRUE(figure.match(row(0)[1]).hasMatch()) << row(0)[1].toStdString();
    EXPECT_TRUE(interval.match(row(0)[2]).hasMatch()) << row(0)[2].toStdString();
    EXPECT_EQ(row(0)[3], QStringLiteral("22"));
    EXPECT_EQ(row(2)[3], QStringLiteral("10"));
    EXPECT_FALSE(Shown(Ui(w).readinessNote));
    ASSERT_EQ(Ui(w).readinessChart->Points().size(), 1u);
    EXPECT_TRUE(Ui(w).readinessChart->accessibleDescription().startsWith(
        QStringLiteral("Chance of passing the full exam, oldest first: ") + row(0)[1] + QStringLiteral(" (")
        + row(0)[2] + QStringLiteral(") on ")));
    EXPECT_TRUE(Painted(Ui(w).readinessChart->grab().toImage()));
}

TEST(QuizScoreBarsTest, TitlesThatFitAreShownWholeAtEveryFontSize)
{
    QuizScoreBars bars;
    bars.resize(2000, 300);
    const QString titles[] = {QStringLiteral("Domain Demo Quiz 1: Access Control"),
                              QStringLiteral("Domain Demo Quiz 2: Network Security"),
                              QStringLiteral("Domain Demo Quiz 3: Risk Management")};
    // The weakest is drawn in bold; as the widest title it sets the column.
    // At sizes that do not fall on whole pixels, a width rounded down is a
    // fraction of a pixel too narrow for it.
    for (const QString& title : titles) {
        bars.SetStandings({{title, 40, {}, true}, {QStringLiteral("Domain Demo"), 90, {}, false}});
        for (double points = 8.25; points <= 16; points += 0.25) {
            QFont font = bars.font();
            font.setPointSizeF(points);
            bars.setFont(font);
            EXPECT_EQ(bars.TitleShown(0).toStdString(), title.toStdString()) << points << " pt";
        }
    }
    // A title longer than two fifths of the width is still cut short.
    bars.resize(300, 300);
    EXPECT_NE(bars.TitleShown(0), titles[2]);
}

}  // namespace
