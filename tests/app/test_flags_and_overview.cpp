// Flags, the question overview and the fuller results through the real
// windows: a question flagged with the button and with its key, an answer
// looked at, the overview opened and a row gone to, the finish asked about
// the flags, and the results, the review and the report telling what was
// marked, how many were correct and the time used.
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "exam/ui/OverviewWindow.h"
#include "exam/ui/ViewAnswerDialog.h"
#include "results/RunReport.h"
#include "results/Scoring.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/ReviewWindow.h"
#include "savedwork/ui/ScoreMenu.h"
#include "settings/OptionsStore.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace qav;
using qav::test::Control;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class FlagsAndOverviewTest : public qav::test::MainWindowFixture {
protected:
    // A bank of four questions, a minute each, chosen and started.
    MainWindow& Started()
    {
        QList<QByteArray> lines = qavtest::Header(QStringLiteral("Sample QAV Demo"));
        for (int k = 1; k <= 4; ++k)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k),
                                       QString(QChar(u'a' + k % 4)));
        EXPECT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/bank.qst"), qavtest::Join(lines)));
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n0\r\n5");
        MainWindow& f = Start();
        f.show();
        f.Catalogue().SelectEntries(BankKind::Exam)[0]->trigger();
        Ui(f).startButton->click();
        return f;
    }

    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The answer that position p's question takes, as a choice button 1..4.
    int RightAt(int p) const { return Run().QuestionAt(p) % 4 + 1; }

    QString LineOf(int p) const { return QStringLiteral("Sample QAV Demo | Question %1 of 4").arg(p); }
};

TEST_F(FlagsAndOverviewTest, FlagOverviewGoToAndFinishPastTheFlagQuestion)
{
    MainWindow& f = Started();
    ExamPanel& exam = f.Exam();
    QPushButton* flag = Ui(f).flagButton;
    QPushButton* overview = Ui(f).overviewButton;
    ASSERT_TRUE(flag && overview);
    EXPECT_EQ(Visible(flag->text()), QStringLiteral("Flag"));
    EXPECT_EQ(Visible(overview->text()), QStringLiteral("Overview"));
    EXPECT_TRUE(flag->isVisible());
    EXPECT_TRUE(overview->isVisible());
    // Beside the choices, inside the button panel, the captions whole, and
    // the panel the size it always was.
    EXPECT_EQ(Ui(f).buttonPanel->size(), QSize(ExamPanel::kPanelWidth, ExamPanel::kButtonPanelHeight));
    for (QPushButton* b : {flag, overview}) {
        const QRect inPanel(b->mapTo(Ui(f).buttonPanel, QPoint(0, 0)), b->size());
        EXPECT_TRUE(Ui(f).buttonPanel->rect().contains(inPanel)) << b->objectName().toStdString();
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(Visible(b->text())));
        EXPECT_LT(inPanel.bottom(), Ui(f).nextButton->y());
        EXPECT_GT(inPanel.left(), Ui(f).choices[3]->geometry().right());
        // As tall as the command buttons beside them.
        EXPECT_EQ(b->height(), Ui(f).nextButton->height()) << b->objectName().toStdString();
    }

    // Position 1 answered rightly; position 2 flagged with the button, its
    // answer looked at, then answered wrongly.
    Ui(f).choices[size_t(RightAt(1) - 1)]->click();
    Ui(f).nextButton->click();
    flag->click();
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(2) + QStringLiteral(" [flagged]"));
    Ui(f).viewAnswerButton->click();
    ASSERT_NE(exam.ViewAnswerWindow(), nullptr);
    Ui(*exam.ViewAnswerWindow()).okButton->click();
    DeleteClosedWindows();
    Ui(f).choices[size_t(RightAt(2) % 4)]->click();
    Ui(f).nextButton->click();
    // Position 3 flagged with its key.
    EXPECT_FALSE(flag->isChecked());
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(3));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_G);
    EXPECT_TRUE(flag->isChecked());
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(3) + QStringLiteral(" [flagged]"));
    Ui(f).choices[size_t(RightAt(3) - 1)]->click();
    Ui(f).nextButton->click();

    // The overview: the four positions reached, each row read as it shows.
    overview->click();
    OverviewWindow* window = exam.Overview();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* list = Control<QListWidget>(*window, "overviewList");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->accessibleName().isEmpty());
    const QStringList rows = {
        QStringLiteral("Question 1: answered"),
        QStringLiteral("Question 2: answered, flagged for review, answer viewed"),
        QStringLiteral("Question 3: answered, flagged for review"),
        QStringLiteral("Question 4: not answered"),
    };
    ASSERT_EQ(list->count(), rows.size());
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->text(), rows[i]);
    EXPECT_EQ(list->currentRow(), 3);  // the position on screen

    // Escape closes it; nothing moves.
    QTest::keyClick(list, Qt::Key_Escape);
    DeleteClosedWindows();
    EXPECT_EQ(exam.Overview(), nullptr);
    EXPECT_EQ(Run().CurrentPosition(), 4);

    // Row 2 chosen with Enter: position 2 with its answer selected and its
    // flag shown; the furthest position stays.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_O);
    window = exam.Overview();
    ASSERT_NE(window, nullptr);
    list = Control<QListWidget>(*window, "overviewList");
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    DeleteClosedWindows();
    EXPECT_EQ(exam.Overview(), nullptr);
    EXPECT_EQ(Run().CurrentPosition(), 2);
    EXPECT_EQ(Run().Snapshot().FurthestPosition, 4);
    EXPECT_EQ(exam.SelectedChoice(), RightAt(2) % 4 + 1);
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(2) + QStringLiteral(" [flagged]"));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_TRUE(Ui(f).previousButton->isVisible());
    EXPECT_EQ(Ui(f).nextButton->text(), QStringLiteral("&Next Question"));

    // On to the last answer: the flag at 3 is asked about; No leaves the
    // last question on screen as it was before Finish.
    Ui(f).nextButton->click();
    Ui(f).nextButton->click();
    ASSERT_EQ(Run().CurrentPosition(), 4);
    Ui(f).choices[size_t(RightAt(4) - 1)]->click();
    for (int tick = 0; tick < 65; ++tick)
        exam.Controller().CountdownTick();
    const QString lastPage = Ui(f).pane->toPlainText();
    platform.yesNoAnswers = {false};
    Ui(f).nextButton->click();
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0].text, QStringLiteral("2 questions are flagged for review. Finish anyway?"));
    EXPECT_EQ(platform.questions[0].title, kApplicationTitle);
    EXPECT_EQ(f.Results(), nullptr);
    EXPECT_EQ(Run().Phase(), RunPhase::Running);
    EXPECT_EQ(Run().CurrentPosition(), 4);
    EXPECT_EQ(exam.SelectedChoice(), RightAt(4));
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(4));
    EXPECT_EQ(Ui(f).pane->toPlainText(), lastPage);
    EXPECT_EQ(Ui(f).nextButton->text(), QStringLiteral("Fi&nish"));
    EXPECT_TRUE(Ui(f).nextButton->isVisible());
    EXPECT_FALSE(Ui(f).finishButton->isVisible());
    EXPECT_TRUE(overview->isVisible());
    EXPECT_TRUE(flag->isVisible());
    EXPECT_TRUE(Ui(f).choices[0]->isVisible());

    // A choice made now counts, and View Answer tells the last question.
    Ui(f).choices[size_t(RightAt(4) % 4)]->click();
    EXPECT_EQ(Run().AnswerAt(4), ChoiceOfButton(RightAt(4) % 4 + 1));
    Ui(f).viewAnswerButton->click();
    ASSERT_NE(exam.ViewAnswerWindow(), nullptr);
    EXPECT_TRUE(Ui(*exam.ViewAnswerWindow())
                    .pane->toPlainText()
                    .startsWith(QStringLiteral("Sample QAV Demo, Question 4 of 4")));
    Ui(*exam.ViewAnswerWindow()).okButton->click();
    DeleteClosedWindows();

    // Finish, and Yes: the results, with the last choice made.
    platform.yesNoAnswers = {true};
    Ui(f).nextButton->click();
    ASSERT_EQ(platform.questions.size(), 2u);
    ResultsWindow* results = f.Results();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Ui(*results).scoreValue->text(), QStringLiteral("50%"));
    auto* correct = Control<QLabel>(*results, "correctLabel");
    auto* timeUsed = Control<QLabel>(*results, "timeUsedLabel");
    ASSERT_TRUE(correct && timeUsed);
    EXPECT_EQ(correct->text(), QStringLiteral("2 of 4 correct"));
    EXPECT_EQ(timeUsed->text(), QStringLiteral("Time used: 0:1:5"));
    for (QLabel* label : {correct, timeUsed, Ui(*results).scoreValue}) {
        EXPECT_TRUE(label->isVisible());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_TRUE(Ui(*results).scoreFrame->rect().contains(label->geometry()));
    }

    // The review tells the same and marks each page.
    Ui(*results).reviewButton->click();
    ReviewWindow* review = results->Review();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(Control<QLabel>(*review, "correctLabel")->text(), QStringLiteral("2 of 4 correct"));
    EXPECT_EQ(Control<QLabel>(*review, "timeUsedLabel")->text(), QStringLiteral("Time used: 0:1:5"));
    Ui(*review).nextButton->click();
    EXPECT_TRUE(Ui(*review).pane->toPlainText().contains(QStringLiteral("Wrong (Flagged for review, Answer viewed)")));
    Ui(*review).nextButton->click();
    EXPECT_TRUE(Ui(*review).pane->toPlainText().contains(QStringLiteral("Correct (Flagged for review)")));
    const QString report = RunReportHtml(Run(), Bank(), QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    EXPECT_TRUE(report.contains(QStringLiteral("Time used: 0:1:5")));
    EXPECT_TRUE(report.contains(QStringLiteral("<td>Flagged for review, Answer viewed</td>")));
}

TEST_F(FlagsAndOverviewTest, TheFlagButtonsAccessibleToggleFlagsTheQuestion)
{
    MainWindow& f = Started();
    QPushButton* flag = Ui(f).flagButton;
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(flag);
    ASSERT_NE(button, nullptr);
    QAccessibleActionInterface* actions = button->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // What a screen reader or switch access invokes flags the question, and
    // every view of the flag shows it; invoked again, the flag goes.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Run().IsFlagged(1));
    EXPECT_TRUE(flag->isChecked());
    EXPECT_TRUE(button->state().checked);
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(1) + QStringLiteral(" [flagged]"));
    EXPECT_EQ(Run().FlaggedCount(), 1);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(Run().IsFlagged(1));
    EXPECT_FALSE(flag->isChecked());
    EXPECT_EQ(Ui(f).questionLine->text(), LineOf(1));

    // The state set any other way counts the same; where the run takes no
    // flag (the time is up) the button goes back.
    flag->setChecked(true);
    EXPECT_TRUE(Run().IsFlagged(1));
    RunOutOfTime();
    flag->setChecked(false);
    EXPECT_TRUE(flag->isChecked());
    EXPECT_TRUE(Run().IsFlagged(1));
}

// A score file holds the time that was left, not the allowance the run had,
// so a reopened score cannot tell the time it used: it shows none, never a
// figure worked out from the options of today.
TEST_F(FlagsAndOverviewTest, AReopenedScoreShowsNoTimeUsedWhateverTheOptionsAreNow)
{
    MainWindow& f = Started();  // a minute a question
    for (int p = 1; p <= 4; ++p) {
        Ui(f).choices[size_t(RightAt(p) - 1)]->click();
        for (int tick = 0; tick < 20; ++tick)
            f.Exam().Controller().CountdownTick();
        Ui(f).nextButton->click();
    }
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Control<QLabel>(*f.Results(), "timeUsedLabel")->text(), QStringLiteral("Time used: 0:1:20"));
    Ui(*f.Results()).closeButton->click();
    Ui(*f.Results()->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();

    for (const qint16 minutes : {qint16(1), qint16(6)}) {
        SCOPED_TRACE(minutes);
        OptionValues options = OptionValues::FromLines({1, 0, 0, minutes, 0, 5});
        ASSERT_EQ(SaveOptions(tree.UserFolder(), options), 0);
        f.Scores().Entries()[0]->trigger();
        ResultsWindow* results = f.Results();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(Control<QLabel>(*results, "correctLabel")->text(), QStringLiteral("4 of 4 correct"));
        EXPECT_TRUE(Control<QLabel>(*results, "timeUsedLabel")->isHidden());
        Ui(*results).reviewButton->click();
        ASSERT_NE(results->Review(), nullptr);
        EXPECT_TRUE(Control<QLabel>(*results->Review(), "timeUsedLabel")->isHidden());
        const QString report = RunReportHtml(Run(), Bank(), QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        EXPECT_TRUE(report.contains(QStringLiteral("Score: 100% (4 of 4 correct)</p>")));
        EXPECT_FALSE(report.contains(QStringLiteral("Time used")));
        Ui(*results).closeButton->click();
        Ui(*results->ClosingQuestion()).yesButton->click();
        DeleteClosedWindows();
    }
}

TEST_F(FlagsAndOverviewTest, WithoutFlagsTheFinishAsksNothingAndTheTimeOutAsksNothing)
{
    MainWindow& f = Started();
    for (int p = 1; p <= 4; ++p) {
        Ui(f).choices[0]->click();
        Ui(f).nextButton->click();
    }
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_NE(f.Results(), nullptr);

    // Flagged, then out of time: the hand-over asks nothing.
    MainWindow& g = Started();
    Ui(g).flagButton->click();
    ASSERT_EQ(Run().FlaggedCount(), 1);
    g.Exam().ShowOverview();
    ASSERT_NE(g.Exam().Overview(), nullptr);
    RunOutOfTime();
    g.Exam().Controller().DelayedFinishTick();
    DeleteClosedWindows();
    EXPECT_EQ(g.Exam().Overview(), nullptr);
    EXPECT_TRUE(platform.questions.empty());
    EXPECT_NE(g.Results(), nullptr);
}

// The flags question waits while the countdown goes on. Yes after the time
// ran out finishes nothing: the delayed finish hands the run over, once; an
// open question it closes ends nothing more.
TEST_F(FlagsAndOverviewTest, TheFlagsQuestionWaitsAndTheDelayedFinishHandsTheRunOverOnce)
{
    for (const bool answerFirst : {true, false}) {
        SCOPED_TRACE(answerFirst);
        MainWindow& f = Started();
        int handOvers = 0;
        QObject::connect(session.get(), &Session::resultsReady, [&] { ++handOvers; });
        Ui(f).flagButton->click();
        platform.holdQuestions = true;
        f.Exam().FinishRun();
        ASSERT_EQ(platform.openQuestions.size(), 1u);
        EXPECT_EQ(Run().Phase(), RunPhase::Running);

        RunOutOfTime();
        if (answerFirst) {
            platform.Answer(true);
            EXPECT_EQ(handOvers, 0);
        }
        f.Exam().Controller().DelayedFinishTick();
        QCoreApplication::processEvents();
        DeleteClosedWindows();
        EXPECT_TRUE(platform.openQuestions.empty());
        EXPECT_EQ(handOvers, 1);
        EXPECT_NE(f.Results(), nullptr);
        platform.holdQuestions = false;
    }
}

}  // namespace
