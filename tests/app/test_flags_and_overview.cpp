// Flags, the question overview and the fuller results through the real
// windows: a question flagged with the button and with its key, an answer
// looked at, the overview opened and a row gone to, the finish asked about
// the flags, and the results, the review and the report telling what was
// marked, how many were correct and the time used; questions of every kind
// (five and six choices, true or false, several right choices) taken the same
// way.
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "exam/QuestionAnswers.h"
#include "questionbank/BankWriter.h"
#include "exam/ui/OverviewWindow.h"
#include "exam/ui/ViewAnswerDialog.h"
#include "results/RunReport.h"
#include "results/Scoring.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/ReviewWindow.h"
#include "savedwork/ui/MissedQuestionsMenu.h"
#include "savedwork/ui/ScoreMenu.h"
#include "settings/OptionsStore.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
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

namespace {

// A bank written by the program's own writer: a question of five choices,
// one of six, a true or false one, one of six choices two of which are right
// (its author asks for two), and one of five with three right choices (its
// author says to select all that apply).
QByteArray BankOfEveryKind()
{
    BankContent bank{QStringLiteral("Kinds QAV Demo"), {"One", "Two", "Three"}, {}};
    bank.Questions.push_back({{"Five"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}}, "e", {"E1"}});
    bank.Questions.push_back({{"Six"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}}, "f", {"E2"}});
    bank.Questions.push_back({{"Is it?"}, {{"True"}, {"False"}}, "b", {"E3"}, QuestionKind::TrueFalse});
    bank.Questions.push_back({{"Pick two"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}}, "bd", {"E4"},
                              QuestionKind::SeveralRight, ChooseHint::Count});
    bank.Questions.push_back({{"Pick all"}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}}, "ace", {"E5"},
                              QuestionKind::SeveralRight, ChooseHint::All});
    return EncipherBankLines(ComposeBankLines(bank), qavtest::PassPhrase());
}

TEST_F(FlagsAndOverviewTest, QuestionsOfEveryKindAreTakenByKeysAndMouseResumedReviewedReportedAndPractised)
{
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/kinds.qst"), BankOfEveryKind()));
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n0\r\n5");
    MainWindow& f = Start();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Catalogue().SelectEntries(BankKind::Exam)[0]->trigger();
    ASSERT_EQ(Bank().Count(), 5);
    ExamPanel& exam = f.Exam();
    const auto ui = Ui(f);
    const auto position = [&] { return Run().CurrentPosition(); };
    const auto onScreen = [&] { return QuestionAnswers::Of(Bank().Question(Run().QuestionAt(position()))); };
    const auto letter = [](Choice c) { return char(LetterOf(c).at(0).unicode()); };
    const auto box = [&](Choice c) { return ui.checks[size_t(ButtonOf(c) - 1)]; };
    // As many choices as the question offers; check boxes where several are
    // right, with what the bank tells to choose.
    const auto showsItsChoices = [&] {
        const QuestionAnswers q = onScreen();
        for (size_t i = 0; i < ui.choices.size(); ++i) {
            EXPECT_EQ(Shown(ui.choices[i]), !q.TakesSeveral() && int(i) < q.ChoiceCount()) << position() << i;
            EXPECT_EQ(Shown(ui.checks[i]), q.TakesSeveral() && int(i) < q.ChoiceCount()) << position() << i;
            // A screen reader is told each choice's text.
            if (int(i) < q.ChoiceCount()) {
                const QString text = q.Kind() == QuestionKind::TrueFalse ? (i == 0 ? QStringLiteral("True")
                                                                                   : QStringLiteral("False"))
                                                                         : QString(QChar(u'A' + int(i)));
                const QAbstractButton* shown = q.TakesSeveral() ? static_cast<QAbstractButton*>(ui.checks[i])
                                                                : ui.choices[i];
                EXPECT_EQ(shown->accessibleDescription(), text) << position() << i;
            }
        }
        const QString prompt =
            !q.TakesSeveral() ? QStringLiteral("Choose the best answer and select the corresponding letter below.")
            : q.ChoicesToChoose() == 2 ? QStringLiteral("Choose two. Mark the corresponding letters below.")
                                       : QStringLiteral("Select all that apply. Mark the corresponding letters below.");
        EXPECT_EQ(ui.choosePrompt->text(), prompt);
    };
    // The answer stored at the position on screen, as the choices show it.
    const auto showsStored = [&] {
        const Answer stored = Run().AnswerAt(position());
        if (onScreen().TakesSeveral())
            EXPECT_EQ(exam.CheckedChoices(), stored) << position();
        else
            EXPECT_EQ(ChoiceOfButton(exam.SelectedChoice()), stored.Single()) << position();
    };
    const auto overviewRow = [&] {
        exam.ShowOverview();
        auto* list = Control<QListWidget>(*exam.Overview(), "overviewList");
        const QString row = list ? list->item(position() - 1)->text() : QString();
        exam.CloseOverview();
        DeleteClosedWindows();
        f.activateWindow();
        return row;
    };
    const auto partRow = [&] {
        return QStringLiteral("Question %1: 1 of %2 chosen").arg(position()).arg(onScreen().ChoicesToChoose());
    };
    // View Answer lists every right letter.
    const auto viewAnswerOfSeveral = [&] {
        ui.viewAnswerButton->click();
        ASSERT_NE(exam.ViewAnswerWindow(), nullptr);
        const QString page = Ui(*exam.ViewAnswerWindow()).pane->toPlainText();
        EXPECT_TRUE(page.contains(QStringLiteral("Answers: ") + onScreen().KeyText())) << page.toStdString();
        Ui(*exam.ViewAnswerWindow()).okButton->click();
        DeleteClosedWindows();
        f.activateWindow();
    };
    int severalByKeys = 0;
    int severalByMouse = 0;
    QString missed;  // the one question answered wrongly: the several by mouse

    // The keyboard alone: Start pressed with Space, the letters answer, Page
    // Down steps on.
    ui.startButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ui.startButton, Qt::Key_Space);
    ASSERT_EQ(Run().Phase(), RunPhase::Running);
    QTest::keyClick(&f, Qt::Key_PageDown);
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Please choose an answer from the choices below"));
    EXPECT_EQ(position(), 1);
    // From the first choice, key reaches every choice the question offers,
    // then Tab goes on to Flag.
    const auto walksThrough = [&](auto& places, Qt::Key key) {
        const int count = onScreen().ChoiceCount();
        places[0]->setFocus(Qt::TabFocusReason);
        for (int i = 1; i <= count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i < count ? key : Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), i < count ? static_cast<QWidget*>(places[size_t(i)]) : ui.flagButton)
                << position() << i;
        }
        f.activateWindow();
    };
    const auto answerWithKeys = [&] {
        showsItsChoices();
        const QuestionAnswers q = onScreen();
        const std::vector<Choice> right = q.RightAnswer().Choices();
        if (q.TakesSeveral()) {
            ++severalByKeys;
            // Each check box is named by its letter; Space checks the one
            // with the focus, a letter toggles its own.
            walksThrough(ui.checks, Qt::Key_Tab);
            // Nothing checked: Next asks for an answer.
            const int at = position();
            platform.messages.clear();
            QTest::keyClick(&f, Qt::Key_PageDown);
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages.back().text, QStringLiteral("Please choose an answer from the choices below"));
            EXPECT_EQ(position(), at);
            for (int i = 0; i < q.ChoiceCount(); ++i) {
                QAccessibleInterface* check = QAccessible::queryAccessibleInterface(ui.checks[size_t(i)]);
                EXPECT_EQ(check->role(), QAccessible::CheckBox);
                EXPECT_EQ(check->text(QAccessible::Name), QString(QChar(u'A' + i)));
            }
            box(right[0])->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box(right[0]), Qt::Key_Space);
            EXPECT_EQ(Run().AnswerAt(position()), Answer(right[0]));
            EXPECT_EQ(overviewRow(), partRow());
            QTest::keyClick(&f, 'b');  // wrong here, and taken out again
            QTest::keyClick(&f, 'B');
            for (size_t i = 1; i < right.size(); ++i)
                QTest::keyClick(&f, letter(right[i]));
            EXPECT_EQ(overviewRow(), QStringLiteral("Question %1: answered").arg(position()));
            viewAnswerOfSeveral();
        } else {
            // A letter past the question's choices answers nothing; F, where
            // it is a choice, chooses it and flags nothing.
            if (q.ChoiceCount() < kMostChoices)
                QTest::keyClick(&f, char('a' + q.ChoiceCount()));
            EXPECT_TRUE(Run().AnswerAt(position()).IsEmpty());
            // The radio buttons are one stop of Tab; the arrow keys move
            // among them.
            walksThrough(ui.choices, Qt::Key_Right);
            QTest::keyClick(&f, letter(right[0]));
            EXPECT_EQ(exam.SelectedChoice(), ButtonOf(right[0]));
            EXPECT_FALSE(Run().IsFlagged(position()));
        }
        EXPECT_EQ(Run().AnswerAt(position()), q.RightAnswer());
        showsStored();
        QTest::keyClick(&f, Qt::Key_PageDown);
    };
    for (int p = 1; p <= 3; ++p)
        answerWithKeys();
    ASSERT_EQ(position(), 4);

    // Saved with Ctrl+S, ended and taken up again from the menu.
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(platform.messages.back().title, QStringLiteral("Save Progress"));
    const RunSnapshot saved = Run().Snapshot();
    platform.yesNoAnswers = {false};
    exam.AskToEndRun();
    Ui(*exam.EndExamWindow()).yesButton->click();
    DeleteClosedWindows();
    ASSERT_EQ(Bank().Count(), 0);
    f.Catalogue().LoadEntries(BankKind::Exam)[0]->trigger();
    ASSERT_EQ(Run().Phase(), RunPhase::Running);
    EXPECT_EQ(Run().Snapshot().Answers, saved.Answers);
    EXPECT_EQ(position(), 4);
    showsItsChoices();

    // Previous and the overview's Go To show the answers stored there.
    for (const int back : {3, 2}) {
        ui.previousButton->click();
        ASSERT_EQ(position(), back);
        showsItsChoices();
        showsStored();
    }
    ui.overviewButton->click();
    ASSERT_NE(exam.Overview(), nullptr);
    Control<QListWidget>(*exam.Overview(), "overviewList")->setCurrentRow(0);
    exam.Overview()->GoToSelected();
    DeleteClosedWindows();
    ASSERT_EQ(position(), 1);
    showsItsChoices();
    showsStored();
    for (int p = 1; p <= 3; ++p)
        ui.nextButton->click();
    ASSERT_EQ(position(), 4);
    EXPECT_EQ(Run().Snapshot().Answers, saved.Answers);

    // The mouse for the rest: a question of several right choices is given
    // its first right choice and its first wrong one, so it is wrong.
    const auto answerWithMouse = [&] {
        showsItsChoices();
        const QuestionAnswers q = onScreen();
        if (q.TakesSeveral()) {
            ++severalByMouse;
            const Choice right = q.RightAnswer().Choices().front();
            const Choice wrong = q.RightAnswer().Has(Choice::A) ? Choice::B : Choice::A;
            box(right)->click();
            EXPECT_EQ(overviewRow(), partRow());
            box(Choice::C)->click();
            box(Choice::C)->click();
            box(wrong)->click();
            EXPECT_EQ(Run().AnswerAt(position()), Answer(right).Toggled(wrong));
            viewAnswerOfSeveral();
            missed = Bank().Question(Run().QuestionAt(position())).Question;
        } else {
            ui.choices[size_t(ButtonOf(q.RightChoice()) - 1)]->click();
        }
        showsStored();
        ui.nextButton->click();
    };
    answerWithMouse();
    answerWithMouse();
    // The fake platform's seed draws an order that leaves one question of
    // several right choices to each way.
    EXPECT_EQ(severalByKeys, 1);
    ASSERT_EQ(severalByMouse, 1);
    const bool pickTwo = missed.contains(QStringLiteral("Pick two"));
    const QString given = pickTwo ? QStringLiteral("A (wrong), B (right)") : QStringLiteral("A (right), B (wrong)");
    const QString key = pickTwo ? QStringLiteral("B and D") : QStringLiteral("A, C and E");

    // Four of five right; the one explanation is the wrong one's.
    ResultsWindow* results = f.Results();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Ui(*results).scoreValue->text(), QStringLiteral("80%"));
    const QString explanation = Ui(*results).pane->toPlainText();
    EXPECT_TRUE(explanation.contains(QStringLiteral("Your answers: ") + given)) << explanation.toStdString();
    EXPECT_TRUE(explanation.contains(QStringLiteral("The correct answers are: ") + key)) << explanation.toStdString();

    // The review shows the same on that question's page.
    Ui(*results).reviewButton->click();
    ReviewWindow* review = results->Review();
    ASSERT_NE(review, nullptr);
    int missedPages = 0;
    for (int p = 1; p <= 5; ++p) {
        const QString page = Ui(*review).pane->toPlainText();
        if (page.contains(pickTwo ? QStringLiteral("Pick two") : QStringLiteral("Pick all"))) {
            ++missedPages;
            EXPECT_TRUE(page.contains(QStringLiteral("Wrong (Answer viewed)"))) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("Your answers: ") + given)) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("The correct answers are: ") + key)) << page.toStdString();
        }
        Ui(*review).nextButton->click();
    }
    EXPECT_EQ(missedPages, 1);

    // The report's table tells every right letter and which given ones were right.
    const QString report = RunReportHtml(Run(), Bank(), QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    EXPECT_TRUE(report.contains(QStringLiteral("<td>%1</td><td>%2</td><td>Wrong</td>").arg(given, key)));
    EXPECT_TRUE(report.contains(QStringLiteral("Score: 80% (4 of 5 correct)")));
    QTemporaryDir exports;
    const QString pdf = exports.filePath(QStringLiteral("kinds.pdf"));
    platform.saveFileAnswers = {pdf};
    Ui(*results).exportButton->click();
    EXPECT_TRUE(TestDataTree::Read(pdf).startsWith("%PDF"));
    Ui(*results).closeButton->click();
    Ui(*results->ClosingQuestion()).yesButton->click();
    DeleteClosedWindows();

    // The missed question practised from the File menu, as its kind: check
    // boxes, and right this time.
    ASSERT_EQ(f.MissedMenu().Entries().size(), 1u);
    f.MissedMenu().Entries()[0]->trigger();
    ASSERT_EQ(Bank().Count(), 1);
    ui.startButton->click();
    ASSERT_TRUE(onScreen().TakesSeveral());
    showsItsChoices();
    for (const Choice c : onScreen().RightAnswer().Choices())
        box(c)->click();
    ui.nextButton->click();
    ASSERT_NE(f.Results(), nullptr);
    EXPECT_EQ(Ui(*f.Results()).scoreValue->text(), QStringLiteral("100%"));
}

}  // namespace
