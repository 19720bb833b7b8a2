// The countdown, the delayed finish after the time is up, and the View Answer window.
#include "ExamWindowFixture.h"

#include "exam/ui/EndExamDialog.h"
#include "exam/ui/ExamPanel.h"
#include "exam/ui/ViewAnswerDialog.h"

#include <QAction>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

class CountdownWindowTest : public qav::test::ExamWindowFixture {
protected:
    // A one-question run whose allowance is the given time.
    MainWindow& StartWithTimeLeft(std::chrono::seconds allowance)
    {
        return StartRun(QStringLiteral("Sample Exam"), 1, allowance);
    }
    bool TimeIsUp() const { return Ui(*form).finishDelayTimer->isActive(); }
};

TEST_F(CountdownWindowTest, EachTickShowsOneSecondLessAndTimeUpComesOneTickAfterZero)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const struct {
        seconds allowance;
        const char* first;
        bool upAtFirst;
    } cases[] = {
        {hours(1), "0:59:59", false},
        {minutes(1), "0:0:59", false},
        {seconds(1), "0:0:0", false},
        {seconds(0), "0:0:0", true},
        {hours(24000), "23999:59:59", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        MainWindow& f = StartWithTimeLeft(c.allowance);

        f.Exam().CountdownTick();
        EXPECT_EQ(Ui(f).timeLeft->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(TimeIsUp(), c.upAtFirst);
        EXPECT_EQ(platform.beeps, c.upAtFirst ? 1 : 0);
        platform.beeps = 0;
    }

    MainWindow& f = StartWithTimeLeft(std::chrono::seconds(1));
    f.Exam().CountdownTick();
    EXPECT_FALSE(TimeIsUp());
    f.Exam().CountdownTick();
    EXPECT_TRUE(TimeIsUp());
    EXPECT_EQ(Ui(f).timeLeft->text(), QStringLiteral("0:0:0"));
}

TEST_F(CountdownWindowTest, TimeUpStopsTheRunAndShowsTheMessage)
{
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 3, std::chrono::seconds(0));
    AnswerAndNext(2);

    f.Exam().CountdownTick();

    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ((*Ui(f).pane).LocationURL(), QStringLiteral("about:<b>Time Up.</b>"));
    EXPECT_EQ(MainPane(), QStringLiteral("Time Up."));
    EXPECT_FALSE(Ui(f).countdownTimer->isActive());
    EXPECT_TRUE(Ui(f).finishDelayTimer->isActive());
    for (QWidget* w :
         std::initializer_list<QWidget*>{Ui(f).nextButton, Ui(f).previousButton, Ui(f).endButton, Ui(f).questionLine,
                                         Ui(f).choices[0], Ui(f).choices[1], Ui(f).choices[2], Ui(f).choices[3],
                                         Ui(f).choosePrompt, Ui(f).startButton, Ui(f).finishButton})
        EXPECT_FALSE(Shown(w));
    for (QWidget* w : std::initializer_list<QWidget*>{Ui(f).viewAnswerButton, Ui(f).timeLeftLabel, Ui(f).timeLeft})
        EXPECT_TRUE(Shown(w));
    EXPECT_EQ(Ui(f).timeLeft->text(), QStringLiteral("0:0:0"));
    EXPECT_TRUE(Ui(f).saveProgressAction->isEnabled());
    EXPECT_TRUE(Run().Started());
    EXPECT_TRUE(f.isVisible());

    f.Exam().DelayedFinishTick();

    EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(LetterOf(Run().AnswerAt(1)), QStringLiteral("b"));
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(CountdownWindowTest, DelayedFinishClosesTheOpenWindowsFirst)
{
    const struct {
        const char* name;
        void (ExamPanel::*open)();
    } cases[] = {{"End Exam", &ExamPanel::AskToEndRun}, {"View Answer", &ExamPanel::ShowAnswer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 3, std::chrono::seconds(0));
        (f.Exam().*c.open)();
        QPointer<QWidget> window = f.Exam().EndExamWindow() ? static_cast<QWidget*>(f.Exam().EndExamWindow())
                                                            : static_cast<QWidget*>(f.Exam().ViewAnswerWindow());
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        f.Exam().CountdownTick();
        EXPECT_TRUE(window->isVisible());  // the time-up page first, the windows three seconds later

        f.Exam().DelayedFinishTick();
        EXPECT_FALSE(window && window->isVisible());
        DeleteClosedWindows();
        EXPECT_FALSE(window);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
    }
}

class ViewAnswerTest : public qav::test::ExamWindowFixture {
protected:
    ViewAnswerDialog& Open()
    {
        Ui(*form).viewAnswerButton->click();
        EXPECT_TRUE(form->Exam().ViewAnswerWindow());
        return *form->Exam().ViewAnswerWindow();
    }
    // The page for a position of the 40-question "Sample Exam" run.
    QByteArray ExpectedPage(int position) const
    {
        const int question = Run().QuestionAt(position);
        const QString answer = Bank().Question(question).Answer.toUpper();
        return QStringLiteral("Sample Exam, Question %1 of 40<br><br>Answer: %2<br><br>Explanation: Because   %3\r\n")
            .arg(position)
            .arg(answer)
            .arg(question)
            .toUtf8();
    }
};

TEST_F(ViewAnswerTest, ShowsTheAnswerOfTheQuestionOnScreenWithoutTouchingTheRun)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 40);
    AnswerAndNext(1);
    AnswerAndNext(2);
    const QString answer = Bank().Question(Run().QuestionAt(3)).Answer;
    ASSERT_EQ(answer, answer.toLower());
    const std::vector<Choice> answers = Run().Snapshot().Answers;

    ViewAnswerDialog& d = Open();

    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), ExpectedPage(3));
    EXPECT_TRUE(TestDataTree::Read(tree.PageFile()).contains(("Answer: " + answer.toUpper() + "<br>").toUtf8()));
    EXPECT_EQ(Ui(d).pane->LocationURL(), tree.PageFile());
    EXPECT_TRUE(Ui(d).pane->toPlainText().startsWith(QStringLiteral("Sample Exam, Question 3 of 40")));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("View Answer"));
    EXPECT_EQ(Ui(d).okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(Ui(d).okButton->toolTip(), QStringLiteral("Click OK to go back to the main exam window."));
    EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(d.isVisible());
    // The main pane keeps its question although the page file now holds the answer.
    EXPECT_EQ(MainPane(), QuestionAt(3));
    EXPECT_EQ(Run().CurrentPosition(), 3);
    EXPECT_EQ(Run().Snapshot().Answers, answers);
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());

    Ui(d).okButton->click();
    DeleteClosedWindows();
    EXPECT_FALSE(f.Exam().ViewAnswerWindow());

    Ui(f).previousButton->click();
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), (QuestionAt(2) + QStringLiteral("\r\n")).toUtf8());
    Open();
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), ExpectedPage(2));
}

}  // namespace
