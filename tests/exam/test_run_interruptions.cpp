// What the run does when the time runs out, or another bank is chosen, while
// a handler waits for the candidate: a message box runs the event loop, so
// timer ticks arrive inside it and windows can be closed under the handler.
#include "ExamWindowFixture.h"

#include "BankFixture.h"
#include "common/ui/QtPlatformServices.h"
#include "exam/ui/EndExamDialog.h"
#include "results/ui/ResultsWindow.h"
#include "settings/ui/OptionsWizard.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

// This is the text the options wizard shows once it has saved. The handlers below match on it to
// act while that message is open.
const QString kSavedOptionsMessage = QStringLiteral(
    "If you have modified the time per question, the change will take place upon loading a new chapter.\r\n\r\n"
    "If you have modified the font size, the change will take place when a new question is loaded.");

// These tests use platform.onMessage to run code while a message is showing, which is where timer
// ticks and window closes arrive.
class RunInterruptionTest : public qav::test::ExamWindowFixture {
protected:
    // The delayed-finish timer must be running, so each test begins with the hand-over pending.
    void RunOutOfTime()
    {
        ExamWindowFixture::RunOutOfTime();
        ASSERT_TRUE(Ui(*form).finishDelayTimer->isActive());
    }

    // The option file is written with known contents before the wizard opens. What the wizard
    // saves can then be compared against it.
    OptionsWizard* OpenOptions()
    {
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n5");
        Ui(*form).optionsAction->trigger();
        return form->OptionsWindow();
    }

    // Each hand-over of a finished run stores its score and says so.
    int HandOvers() const
    {
        // One "Save Score" message is shown for each hand-over, so counting those messages counts
        // hand-overs.
        int n = 0;
        for (const auto& m : platform.messages)
            n += m.title == QStringLiteral("Save Score") ? 1 : 0;
        return n;
    }

    // Twenty passes let zero-interval timers and posted events run before closed windows are
    // deleted.
    static void Drain()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        DeleteClosedWindows();
    }
};

TEST_F(RunInterruptionTest, AWindowClosedByTheDelayedFinishUnderItsOwnMessageIsLeftAlone)
{
    StartRun(QStringLiteral("Sample QAV Demo"), 3);
    QPointer<OptionsWizard> wizard = OpenOptions();
    ASSERT_TRUE(wizard);
    RunOutOfTime();
    // The three seconds end while the options' "saved" message is open.
    platform.onMessage = [&](const qav::test::FakePlatform::Message& m) {
        if (m.text == kSavedOptionsMessage) {
            form->Exam().Controller().DelayedFinishTick();
            DeleteClosedWindows();
        }
    };

    Ui(*wizard).finishButton->click();

    // The wizard must be gone, the main window hidden and the application still running.
    EXPECT_FALSE(wizard);
    EXPECT_EQ(form->OptionsWindow(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(platform.Ended());
}

TEST_F(RunInterruptionTest, ARealMessageBoxSurvivesTheDelayedFinishClosingItsWindow)
{
    StartRun(QStringLiteral("Sample QAV Demo"), 3);
    QPointer<OptionsWizard> wizard = OpenOptions();
    ASSERT_TRUE(wizard);
    // A zero interval makes the finish due on the next event pass, which happens inside the first
    // real box.
    Ui(*form).finishDelayTimer->setInterval(0);
    RunOutOfTime();
    // Every message is a real, blocking box. Boxes are answered only once the
    // delayed finish has closed the options window under the first one.
    QtPlatformServices real;
    platform.onMessage = [&](const qav::test::FakePlatform::Message& m) { real.MessageBox(m.text, m.title, m.icon); };
    QTimer answerer;
    answerer.setInterval(0);
    // The answerer holds every box open until the wizard is closed, then accepts whatever boxes
    // are visible.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (wizard && wizard->isVisible())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->done(QMessageBox::Ok);
    });
    answerer.start();

    Ui(*wizard).finishButton->click();
    Drain();
    answerer.stop();

    EXPECT_FALSE(wizard);
    // The first value changed from 1 to 0, so the wizard's save completed even though its window
    // closed underneath it.
    EXPECT_EQ(TestDataTree::Read(tree.UserFolder() + QStringLiteral("/option.usr")), "0\r\n0\r\n0\r\n1\r\n30\r\n5");
    EXPECT_EQ(HandOvers(), 1);
    EXPECT_FALSE(form->isVisible());
    ASSERT_NE(form->Results(), nullptr);
    EXPECT_TRUE(form->Results()->isVisible());
    EXPECT_FALSE(platform.Ended());
}

TEST_F(RunInterruptionTest, ARealYesNoQuestionOpensWithNoFocusedSoReturnAnswersNo)
{
    QtPlatformServices real;
    const auto openBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    for (const QString& question : {QStringLiteral("2 questions are flagged for review. Finish anyway?"),
                                    QStringLiteral("Would you like to save your progress before continuing?")}) {
        SCOPED_TRACE(question.toStdString());
        std::vector<PlatformServices::Reply> replies;
        // AskYesNo returns before any reply arrives. The reply comes later through the callback.
        real.AskYesNo(question, kApplicationTitle, [&](PlatformServices::Reply r) { replies.push_back(r); });
        // Open, and nothing waits for it.
        QCoreApplication::processEvents();
        QMessageBox* box = openBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(replies.empty());
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->focusWidget(), box->button(QMessageBox::No));
        // Return, as a candidate would press it by mistake.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        EXPECT_EQ(replies, std::vector<PlatformServices::Reply>{PlatformServices::Reply::No});
        // Deferred deletes are flushed so the answered box is actually gone before it is looked
        // for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openBox(), nullptr);
    }

    // Closed when the time runs out, once the event that closed it is handled,
    // not under a box that event shows.
    std::vector<PlatformServices::Reply> replies;
    // A local loop waits for the reply, which quits it.
    QEventLoop loop;
    real.AskYesNo(QStringLiteral("Would you like to save your progress before continuing?"), kApplicationTitle,
                  [&](PlatformServices::Reply r) {
                      replies.push_back(r);
                      loop.quit();
                  });
    ASSERT_NE(openBox(), nullptr);
    bool closedInside = true;
    bool repliedUnderTheBox = true;
    // In the next pass, the question is dismissed. The box must vanish at once, but the reply must
    // not arrive during the nested loop that this handler runs.
    QTimer::singleShot(0, [&] {
        real.DismissQuestions();
        closedInside = openBox() == nullptr;
        QEventLoop box;
        QTimer::singleShot(0, &box, &QEventLoop::quit);
        box.exec();
        repliedUnderTheBox = !replies.empty();
    });
    // This is a ten-second guard for the case where the reply never comes.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // should the reply never come
    loop.exec();
    EXPECT_TRUE(closedInside);
    EXPECT_FALSE(repliedUnderTheBox);
    EXPECT_EQ(replies, std::vector<PlatformServices::Reply>{PlatformServices::Reply::Closed});
}

TEST_F(RunInterruptionTest, TheDelayedFinishHandsTheRunOverOnceWhateverRunsInsideIt)
{
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 3);
    f.Exam().AskToEndRun();
    ASSERT_TRUE(f.Exam().EndExamWindow());
    // Closing the End Exam window spins the event loop, as a box inside the
    // hand-over does; the timer fires on every pass while it runs.
    bool pendingDuringHandOver = false;
    // Closing the End Exam window spins the event loop. The handler records whether the finish
    // timer was still active during the hand-over.
    QObject::connect(f.Exam().EndExamWindow(), &QDialog::rejected, [&] {
        pendingDuringHandOver = Ui(f).finishDelayTimer->isActive();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    });
    Ui(f).finishDelayTimer->setInterval(0);
    RunOutOfTime();

    Drain();

    // The timer must already be stopped during the hand-over, so its zero-interval ticks cannot
    // start a second one.
    EXPECT_FALSE(pendingDuringHandOver);
    EXPECT_EQ(HandOvers(), 1);
    EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
}

TEST_F(RunInterruptionTest, ChoosingABankAfterTheTimeRanOutDropsThePendingHandOver)
{
    // A four-question bank is written, so reloading it shows as a count of 4.
    QList<QByteArray> lines = qavtest::Header(QStringLiteral("QAV Demo exam"));
    for (int i = 1; i <= 4; ++i)
        lines += qavtest::Question(QStringLiteral("Q%1").arg(i), QStringLiteral("E%1").arg(i), QStringLiteral("a"));
    ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/exam.qst"), qavtest::Join(lines)));
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n5");
    MainWindow& f = Start();
    f.show();
    session->SelectBank(BankKind::Exam, 0);
    f.Exam().StartRun();
    Ui(f).finishDelayTimer->setInterval(0);
    RunOutOfTime();

    // Choosing the bank again while the hand-over is pending must cancel it. The window then
    // returns to the Start button with nothing handed over.
    session->SelectBank(BankKind::Exam, 0);
    Drain();

    EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
    EXPECT_EQ(HandOvers(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Shown(Ui(f).startButton));
    EXPECT_FALSE(Run().Started());
    EXPECT_EQ(Bank().Count(), 4);
}

TEST_F(RunInterruptionTest, AKeyPressedBeforeTheStartAnswersNothing)
{
    MainWindow& f = LoadBank(QStringLiteral("Sample QAV Demo"), 3);
    // The answer key arrives before StartRun and must not become the first answer.
    f.Exam().AnswerKey('c');
    f.Exam().StartRun();
    EXPECT_EQ(Run().AnswerAt(1), Choice::None);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(RunInterruptionTest, TimeUpStaysOnScreenWhenItCameWhileAnAnswerWasAskedFor)
{
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 3);
    // The time runs out while the "choose an answer" message is showing.
    platform.onMessage = [&](const qav::test::FakePlatform::Message& m) {
        if (m.text == QStringLiteral("Please choose an answer from the choices below"))
            RunOutOfTime();
    };

    Ui(f).nextButton->click();

    // The time-up page must remain after that message closes, with the run still at position 1.
    EXPECT_EQ((*Ui(f).pane).LocationURL(), QStringLiteral("about:<b>Time Up.</b>"));
    EXPECT_EQ(MainPane(), QStringLiteral("Time Up."));
    EXPECT_FALSE(Shown(Ui(f).questionLine));
    EXPECT_FALSE(Shown(Ui(f).nextButton));
    EXPECT_EQ(Run().CurrentPosition(), 1);
}

}  // namespace
