// The countdown, the delayed finish after the time is up, and the View Answer window.
#include "ExamWindowFixture.h"

#include "exam/Dialog.h"
#include "exam/Dialog3.h"

#include <QAction>

using namespace qav;
using qav::test::TestDataTree;

namespace {

class CountdownWindowTest : public qav::test::ExamWindowFixture {
protected:
    void SetTimeLeft(qint32 h, qint16 m, qint16 s)
    {
        state->Run.TimeLeftHours = h;
        state->Run.TimeLeftMinutes = m;
        state->Run.TimeLeftSeconds = s;
    }
    bool TimeIsUp() const { return form->Timer2->isActive(); }
};

TEST_F(CountdownWindowTest, EachTickShowsOneSecondLessAndTimeUpComesOneTickAfterZero)
{
    const struct {
        qint32 h;
        qint16 m, s;
        const char* first;
        bool upAtFirst;
    } cases[] = {
        {1, 0, 0, "0:59:59", false},  // 90 s per question for 40 questions
        {0, 1, 0, "0:0:59", false},
        {0, 0, 1, "0:0:0", false},
        {0, 0, 0, "0:0:0", true},
        {24000, 0, 0, "23999:59:59", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Form1& f = StartRun(QStringLiteral("Sample Exam"), 2);
        SetTimeLeft(c.h, c.m, c.s);

        f.Timer1_Timer();
        EXPECT_EQ(f.TimeLeft->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(TimeIsUp(), c.upAtFirst);
        EXPECT_EQ(platform.beeps, c.upAtFirst ? 1 : 0);
        platform.beeps = 0;
    }

    Form1& f = StartRun(QStringLiteral("Sample Exam"), 2);
    SetTimeLeft(0, 0, 1);
    f.Timer1_Timer();
    EXPECT_FALSE(TimeIsUp());
    f.Timer1_Timer();
    EXPECT_TRUE(TimeIsUp());
    EXPECT_EQ(f.TimeLeft->text(), QStringLiteral("0:0:0"));
}

TEST_F(CountdownWindowTest, TimeUpStopsTheRunAndShowsTheMessage)
{
    Form1& f = StartRun(QStringLiteral("Sample QAV Demo"), 3);
    AnswerAndNext(2);
    SetTimeLeft(0, 0, 0);

    f.Timer1_Timer();

    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(f.WebBrowser1->LocationURL(), QStringLiteral("about:<b>Time Up.</b>"));
    EXPECT_EQ(MainPane(), QStringLiteral("Time Up."));
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(f.Timer2->isActive());
    for (QWidget* w : std::initializer_list<QWidget*>{f.Command2, f.Back_Command1, f.EndExam, f.Num_Label1, f.Option1,
                                                      f.Option2, f.Option3, f.Option4, f.Label3, f.Start_Test,
                                                      f.Finish})
        EXPECT_FALSE(Shown(w));
    for (QWidget* w : std::initializer_list<QWidget*>{f.ViewAnswer, f.Time_Left, f.TimeLeft})
        EXPECT_TRUE(Shown(w));
    EXPECT_EQ(f.TimeLeft->text(), QStringLiteral("0:0:0"));
    EXPECT_TRUE(f.Save_Progress->isEnabled());
    EXPECT_TRUE(state->Run.ExamStarted);
    EXPECT_TRUE(f.isVisible());

    f.Timer2_Timer();

    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(state->Run.UserAnswers[1], QStringLiteral("b"));
    EXPECT_EQ(platform.beeps, 1);
}

TEST_F(CountdownWindowTest, DelayedFinishClosesTheOpenWindowsFirst)
{
    const struct {
        const char* name;
        void (Form1::*open)();
    } cases[] = {{"End Exam", &Form1::EndExam_Click}, {"View Answer", &Form1::ViewAnswer_Click}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form1& f = StartRun(QStringLiteral("Sample QAV Demo"), 3);
        (f.*c.open)();
        QPointer<QWidget> window = f.EndExamDialog ? static_cast<QWidget*>(f.EndExamDialog)
                                                   : static_cast<QWidget*>(f.ViewAnswerDialog);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());
        SetTimeLeft(0, 0, 0);
        f.Timer1_Timer();
        EXPECT_TRUE(window->isVisible());  // the time-up page first, the windows three seconds later

        f.Timer2_Timer();
        EXPECT_FALSE(window && window->isVisible());
        DeleteClosedWindows();
        EXPECT_FALSE(window);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.Timer2->isActive());
    }
}

class ViewAnswerTest : public qav::test::ExamWindowFixture {
protected:
    Dialog3& Open()
    {
        form->ViewAnswer->click();
        EXPECT_TRUE(form->ViewAnswerDialog);
        return *form->ViewAnswerDialog;
    }
    // The page for a position of the 40-question "Sample Exam" run.
    QByteArray ExpectedPage(int position) const
    {
        const int question = state->Run.QuestionOrder[static_cast<size_t>(position)];
        const QString answer = state->Bank.QuestionTable[static_cast<size_t>(question)].Answer.toUpper();
        return QStringLiteral("Sample Exam, Question %1 of 40<br><br>Answer: %2<br><br>Explanation: Because   %3\r\n")
            .arg(position)
            .arg(answer)
            .arg(question)
            .toUtf8();
    }
};

TEST_F(ViewAnswerTest, ShowsTheAnswerOfTheQuestionOnScreenWithoutTouchingTheRun)
{
    Form1& f = StartRun(QStringLiteral("Sample Exam"), 40);
    AnswerAndNext(1);
    AnswerAndNext(2);
    state->Bank.QuestionTable[static_cast<size_t>(state->Run.QuestionOrder[3])].Answer = QStringLiteral("c");
    const std::vector<QString> answers = state->Run.UserAnswers;

    Dialog3& d = Open();

    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), ExpectedPage(3));
    EXPECT_TRUE(TestDataTree::Read(tree.PageFile()).contains("Answer: C<br>"));
    EXPECT_EQ(d.WebBrowser1->LocationURL(), tree.PageFile());
    EXPECT_TRUE(d.WebBrowser1->toPlainText().startsWith(QStringLiteral("Sample Exam, Question 3 of 40")));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("View Answer"));
    EXPECT_EQ(d.OK->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.OK->toolTip(), QStringLiteral("Click OK to go back to the main exam window."));
    EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(d.isVisible());
    // The main pane keeps its question although the page file now holds the answer.
    EXPECT_EQ(MainPane(), QuestionAt(3));
    EXPECT_EQ(state->Run.CurrentPosition, 3);
    EXPECT_EQ(state->Run.UserAnswers, answers);
    EXPECT_TRUE(f.Timer1->isActive());

    d.OK->click();
    DeleteClosedWindows();
    EXPECT_FALSE(f.ViewAnswerDialog);

    f.Back_Command1->click();
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), (QuestionAt(2) + QStringLiteral("\r\n")).toUtf8());
    Open();
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), ExpectedPage(2));
}

}  // namespace
