// The exam run in the main window: start, answers, navigation, finish, End Exam.
#include "ExamWindowFixture.h"

#include "exam/Dialog.h"

#include <QAction>
#include <QTest>
#include <algorithm>
#include <set>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class ExamRunTest : public qav::test::ExamWindowFixture {
protected:
    bool IsPermutationOfBank() const
    {
        const int n = state->Bank.QuestionCount;
        const auto& order = state->Run.QuestionOrder;
        std::vector<qint16> got(order.begin() + 1, order.begin() + 1 + n);
        std::sort(got.begin(), got.end());
        for (int i = 0; i < n; ++i)
            if (got[static_cast<size_t>(i)] != i + 1)
                return false;
        return true;
    }

    void ExpectRunningAt(int position)
    {
        const Form1& f = *form;
        EXPECT_EQ(state->Run.CurrentPosition, position);
        EXPECT_EQ(f.Num_Label1->text(), QStringLiteral("%1 | Question %2 of %3")
                                            .arg(state->Run.ExamTitle)
                                            .arg(position)
                                            .arg(state->Bank.QuestionCount));
        EXPECT_EQ(MainPane(), QuestionAt(position));
        EXPECT_EQ(f.WebBrowser1->LocationURL(), tree.PageFile());
        EXPECT_EQ(Shown(f.Back_Command1), position > 1);
        EXPECT_TRUE(Shown(f.Command2));
        EXPECT_FALSE(Shown(f.Finish));
        EXPECT_EQ(f.Command2->text(),
                  position == state->Bank.QuestionCount ? QStringLiteral("Finish") : QStringLiteral("Next Question"));
    }
};

TEST_F(ExamRunTest, InitializeLeavesTheWindowLoadedButNotStarted)
{
    Form1& f = LoadBank(QStringLiteral("Sample QAV Demo"), 5);
    state->Run.ExamStarted = true;
    f.Initialize();

    EXPECT_FALSE(state->Run.ExamStarted);
    for (QWidget* w : std::initializer_list<QWidget*>{f.Start_Test, f.EndExam})
        EXPECT_TRUE(Shown(w));
    for (QWidget* w : std::initializer_list<QWidget*>{f.ViewAnswer, f.Command2, f.Back_Command1, f.Finish,
                                                      f.Num_Label1, f.Option1, f.Option2, f.Option3, f.Option4,
                                                      f.Label3, f.Time_Left, f.TimeLeft})
        EXPECT_FALSE(Shown(w));
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Save_Progress->isEnabled());
    EXPECT_EQ(f.WebBrowser1->LocationURL(),
              QStringLiteral("about:Select a new Domain Quiz or Exam from the file menu to begin."));
    EXPECT_TRUE(state->Bank.QuestionTable[1].Question.isEmpty());
}

TEST_F(ExamRunTest, StartShowsTheMessageOfTheKindThenRunsTheFirstQuestion)
{
    const QString examMessage = QStringLiteral("The exam will now begin. Press OK to continue.");
    const QString quizMessage = QStringLiteral("The Domain Quiz will now begin. Press OK to continue.");
    const struct {
        const char* title;
        QString message;  // empty: no message box
    } cases[] = {
        {"Sample QAV Demo Exam", examMessage},
        {"Security DOMAIN DEMO", quizMessage},
        {"qav demo with domain demo", examMessage},
        {"Sample Exam", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        platform = qav::test::FakePlatform{};
        tree.Install(platform);
        bool countingWhileAsked = true;
        bool runShownWhileAsked = true;
        platform.onMessage = [&](const auto&) {
            countingWhileAsked = form->Timer1->isActive();
            runShownWhileAsked = Shown(form->Num_Label1);
        };
        Form1& f = StartRun(QString::fromLatin1(c.title), 4);

        if (c.message.isEmpty()) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, c.message);
            EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
            EXPECT_FALSE(countingWhileAsked);
            EXPECT_FALSE(runShownWhileAsked);
        }
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_TRUE(state->Run.ExamStarted);
        EXPECT_TRUE(f.Save_Progress->isEnabled());
        EXPECT_EQ(state->Run.FurthestPosition, 0);
        EXPECT_FALSE(Shown(f.Start_Test));
        for (QWidget* w : std::initializer_list<QWidget*>{f.ViewAnswer, f.EndExam, f.Option1, f.Option2, f.Option3,
                                                          f.Option4, f.Label3, f.Time_Left, f.TimeLeft})
            EXPECT_TRUE(Shown(w));
        EXPECT_EQ(Selected(), 0);
        ExpectRunningAt(1);
    }
}

TEST_F(ExamRunTest, EachStartDrawsANewPermutation)
{
    Form1& f = LoadBank(QStringLiteral("Sample Exam"), 30);
    std::set<std::vector<qint16>> orders;
    for (int start = 0; start < 4; ++start) {
        f.Start_Test_Click();
        EXPECT_TRUE(IsPermutationOfBank()) << start;
        orders.insert(state->Run.QuestionOrder);
    }
    EXPECT_EQ(orders.size(), 4u);
}

TEST_F(ExamRunTest, NextWithoutAChoiceAsksForOneAndStays)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 5);
    AnswerAndNext(2);
    platform.messages.clear();

    f.Command2->click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Please choose an answer from the choices below"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
    EXPECT_EQ(state->Run.FurthestPosition, 2);
    EXPECT_TRUE(state->Run.UserAnswers[2].isEmpty());
    ExpectRunningAt(2);
}

TEST_F(ExamRunTest, PreviousAndNextRestoreTheStoredChoices)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 4);
    AnswerAndNext(2);
    ExpectRunningAt(2);
    EXPECT_EQ(Selected(), 0);
    AnswerAndNext(3);
    ExpectRunningAt(3);

    f.Back_Command1->click();
    ExpectRunningAt(2);
    EXPECT_EQ(Selected(), 3);
    f.Back_Command1->click();
    ExpectRunningAt(1);
    EXPECT_EQ(Selected(), 2);

    OptionButton(4)->click();  // a changed mind overwrites this position only
    f.Command2->click();
    ExpectRunningAt(2);
    EXPECT_EQ(Selected(), 3);
    f.Command2->click();
    ExpectRunningAt(3);
    EXPECT_EQ(Selected(), 0);  // never answered here
    AnswerAndNext(1);
    ExpectRunningAt(4);

    EXPECT_EQ(state->Run.UserAnswers[1], QStringLiteral("d"));
    EXPECT_EQ(state->Run.UserAnswers[2], QStringLiteral("c"));
    EXPECT_EQ(state->Run.UserAnswers[3], QStringLiteral("a"));
    EXPECT_TRUE(state->Run.UserAnswers[4].isEmpty());
    EXPECT_EQ(state->Run.FurthestPosition, 4);
    EXPECT_TRUE(IsPermutationOfBank());
}

TEST_F(ExamRunTest, PreviousToAnUnansweredPositionKeepsTheSelection)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 4);
    AnswerAndNext(1);
    AnswerAndNext(2);
    state->Run.UserAnswers[2].clear();  // as a restored run may leave it
    OptionButton(4)->click();

    f.Back_Command1->click();

    EXPECT_EQ(Selected(), 4);
    EXPECT_TRUE(state->Run.UserAnswers[2].isEmpty());
    ExpectRunningAt(2);
}

TEST_F(ExamRunTest, ConfirmingTheLastAnswerFinishesTheRun)
{
    const int sizes[] = {1, 3};
    for (int count : sizes) {
        SCOPED_TRACE(count);
        Form1& f = StartRun(QStringLiteral("Sample Exam"), count);
        // Start leaves the caption alone, so a single question still reads Next.
        EXPECT_EQ(f.Command2->text(), QStringLiteral("Next Question"));
        for (int p = 1; p < count; ++p)
            AnswerAndNext(1);
        if (count > 1) {
            EXPECT_EQ(f.Command2->text(), QStringLiteral("Finish"));
        }

        AnswerAndNext(2);

        EXPECT_EQ(state->Run.CurrentPosition, count + 1);
        EXPECT_FALSE(Shown(f.Command2));
        EXPECT_TRUE(Shown(f.Finish));
        EXPECT_EQ(f.Num_Label1->text(), QString());
        EXPECT_FALSE(f.Timer1->isActive());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(state->Run.UserAnswers[static_cast<size_t>(count)], QStringLiteral("b"));
    }
}

TEST_F(ExamRunTest, AFullBankOfAThousandQuestionsFinishes)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), kMaxQuestions);
    ASSERT_TRUE(IsPermutationOfBank());
    for (int p = 1; p <= kMaxQuestions; ++p)
        AnswerAndNext(1 + p % 4);

    EXPECT_EQ(state->Run.CurrentPosition, kMaxQuestions + 1);
    EXPECT_EQ(state->Run.FurthestPosition, kMaxQuestions + 1);
    EXPECT_TRUE(IsPermutationOfBank());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(Shown(f.Finish));
    EXPECT_FALSE(platform.Ended());
    EXPECT_FALSE(QFileInfo::exists(tree.ErrorLog()));
}

TEST_F(ExamRunTest, FinishButtonStopsTheCountdownAndHandsOver)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 3);
    AnswerAndNext(1);
    state->Run.TimeLeftMinutes = 7;

    f.Finish->click();

    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(state->Run.CurrentPosition, 2);  // the run keeps its state for scoring
    EXPECT_EQ(state->Run.UserAnswers[1], QStringLiteral("a"));
    EXPECT_EQ(state->Run.TimeLeftMinutes, 7);
}

TEST_F(ExamRunTest, AnswerKeysSelectAndRecordEvenWhenTheOptionsAreHidden)
{
    const struct {
        int key;
        int option;
        const char* letter;
    } cases[] = {{'a', 1, "a"}, {'B', 2, "b"}, {'c', 3, "c"}, {'D', 4, "d"}, {'A', 1, "a"},
                 {'e', 1, "a"}, {'1', 1, "a"}, {'d', 4, "d"}, {'b', 2, "b"}, {'C', 3, "c"}};
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 3);
    AnswerAndNext(1);
    for (bool hidden : {false, true}) {
        for (QRadioButton* b : {f.Option1, f.Option2, f.Option3, f.Option4})
            b->setVisible(!hidden);
        for (const auto& c : cases) {
            f.Form_KeyPress(c.key);
            EXPECT_EQ(Selected(), c.option) << char(c.key) << " hidden " << hidden;
            EXPECT_EQ(state->Run.UserAnswers[2], QString::fromLatin1(c.letter)) << char(c.key) << " hidden " << hidden;
        }
    }
    EXPECT_EQ(state->Run.UserAnswers[1], QStringLiteral("a"));
    EXPECT_EQ(state->Run.CurrentPosition, 2);
}

TEST_F(ExamRunTest, EveryKeyPressOnTheWindowReachesTheAnswerKeys)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 3);
    const struct {
        char key;
        int option;
    } presses[] = {{'c', 3}, {'a', 1}, {'D', 4}, {'b', 2}, {'b', 2}, {'c', 3}};
    for (const auto& p : presses) {
        QTest::keyClick(&f, p.key);
        EXPECT_EQ(Selected(), p.option) << p.key;
    }
    EXPECT_EQ(state->Run.UserAnswers[1], QStringLiteral("c"));
}

TEST_F(ExamRunTest, EndExamAsksWithTheKindOfTheRun)
{
    const struct {
        const char* title;
        const char* question;
    } cases[] = {
        {"Sample QAV Demo", "Are you sure you wish to terminate the current Exam?"},
        {"Sample domain demo", "Are you sure you wish to terminate the current Domain Quiz?"},
        {"Sample", "Are you sure you wish to terminate the current exam?"},
    };
    for (const auto& c : cases) {
        Form1& f = StartRun(QString::fromLatin1(c.title), 2);
        f.EndExam->click();
        ASSERT_TRUE(f.EndExamDialog) << c.title;
        Dialog& d = *f.EndExamDialog;
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.isModal());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("End Exam"));
        EXPECT_EQ(d.Label1->text(), QString::fromLatin1(c.question));
        EXPECT_EQ(d.OKButton->text(), QStringLiteral("Yes"));
        EXPECT_EQ(d.CancelButton->text(), QStringLiteral("No"));
    }
}

TEST_F(ExamRunTest, EndExamNoKeepsTheRunAndItsCountdown)
{
    Form1& f = StartRun(QStringLiteral("Sample QAV Demo"), 3);
    AnswerAndNext(3);
    f.EndExam->click();
    f.Timer1_Timer();  // the countdown goes on while the question is open
    const QString timeLeft = f.TimeLeft->text();

    f.EndExamDialog->CancelButton->click();
    DeleteClosedWindows();

    EXPECT_FALSE(f.EndExamDialog);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_TRUE(state->Run.ExamStarted);
    EXPECT_EQ(state->Run.UserAnswers[1], QStringLiteral("c"));
    EXPECT_EQ(f.TimeLeft->text(), timeLeft);
    ExpectRunningAt(2);
}

TEST_F(ExamRunTest, EndExamYesReturnsToIdle)
{
    for (bool started : {true, false}) {
        SCOPED_TRACE(started);
        Form1& f = started ? StartRun(QStringLiteral("Sample QAV Demo"), 3)
                           : LoadBank(QStringLiteral("Sample QAV Demo"), 3);
        f.EndExam->click();

        f.EndExamDialog->OKButton->click();
        DeleteClosedWindows();

        EXPECT_FALSE(f.EndExamDialog);
        EXPECT_FALSE(state->Run.ExamStarted);
        EXPECT_FALSE(f.Timer1->isActive());
        EXPECT_FALSE(f.Timer2->isActive());
        EXPECT_EQ(state->Bank.QuestionCount, 0);
        EXPECT_EQ(TestDataTree::Read(tree.PageFile()),
                  "Select a new Domain Quiz or Exam from the file menu to begin\r\n");
        EXPECT_EQ(f.WebBrowser1->LocationURL(), tree.PageFile());
        for (QWidget* w : std::initializer_list<QWidget*>{f.Start_Test, f.EndExam, f.Command2, f.ViewAnswer,
                                                          f.Option1, f.Num_Label1, f.TimeLeft})
            EXPECT_FALSE(Shown(w));
        EXPECT_TRUE(f.isVisible());
    }
}

}  // namespace
