// The countdown, the delayed finish after the time is up, and the View Answer window.
#include "ExamWindowFixture.h"

#include "exam/ui/EndExamDialog.h"
#include "exam/ui/ExamPanel.h"
#include "exam/ui/ViewAnswerDialog.h"

#include <QAction>

#include <utility>
#include <vector>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

// Runs are started with one question, so the per-question time written to the options is the whole
// allowance (TimeAllowance multiplies it by a count of 1).
class CountdownWindowTest : public qav::test::ExamWindowFixture {
protected:
    // A one-question run whose allowance is the given time.
    MainWindow& StartWithTimeLeft(std::chrono::seconds allowance)
    {
        return StartRun(QStringLiteral("Sample Exam"), 1, allowance);
    }
    // Time-up is observed through the finish-delay timer: the tick that finds no time left starts
    // it and stops the countdown, as the next tests check.
    bool TimeIsUp() const { return Ui(*form).finishDelayTimer->isActive(); }
};

// A step checks for zero before it takes off a second. So an hour shows 0:59:59 after one tick,
// one second shows 0:0:0 and is not yet up, and a zero allowance is up on the first tick, with one
// beep.
TEST_F(CountdownWindowTest, EachTickShowsOneSecondLessAndTimeUpComesOneTickAfterZero)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    // first is the caption after the first tick; upAtFirst says whether that tick already ends the
    // run.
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
    // Each case starts a fresh window with a fresh one-question bank. The beep counter belongs to
    // the fixture and outlives the window, so it is reset at the end of each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        MainWindow& f = StartWithTimeLeft(c.allowance);

        f.Exam().Controller().CountdownTick();
        EXPECT_EQ(Ui(f).timeLeft->text(), QString::fromLatin1(c.first));
        EXPECT_EQ(TimeIsUp(), c.upAtFirst);
        EXPECT_EQ(platform.beeps, c.upAtFirst ? 1 : 0);
        platform.beeps = 0;
    }

    // A one-second run needs two ticks. The first reaches 0:0:0 with the run still going, and the
    // second finds zero and ends it without changing the caption.
    MainWindow& f = StartWithTimeLeft(std::chrono::seconds(1));
    f.Exam().Controller().CountdownTick();
    EXPECT_FALSE(TimeIsUp());
    f.Exam().Controller().CountdownTick();
    EXPECT_TRUE(TimeIsUp());
    EXPECT_EQ(Ui(f).timeLeft->text(), QStringLiteral("0:0:0"));
}

TEST_F(CountdownWindowTest, TimeUpStopsTheRunAndShowsTheMessage)
{
    // Three questions at zero seconds each give a zero allowance, so the first tick ends the run.
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 3, std::chrono::seconds(0));
    AnswerAndNext(2);

    f.Exam().Controller().CountdownTick();

    EXPECT_EQ(platform.beeps, 1);
    // The pane is given an about: page holding the bold message. MainPane reads back its plain
    // text.
    EXPECT_EQ((*Ui(f).pane).LocationURL(), QStringLiteral("about:<b>Time Up.</b>"));
    EXPECT_EQ(MainPane(), QStringLiteral("Time Up."));
    EXPECT_FALSE(Ui(f).countdownTimer->isActive());
    EXPECT_TRUE(Ui(f).finishDelayTimer->isActive());
    // Every widget for answering, moving or starting is hidden. Only View Answer and the time
    // caption with its label stay shown.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Ui(f).nextButton, Ui(f).previousButton, Ui(f).endButton, Ui(f).questionLine,
                                         Ui(f).choices[0], Ui(f).choices[1], Ui(f).choices[2], Ui(f).choices[3],
                                         Ui(f).choosePrompt, Ui(f).startButton, Ui(f).finishButton})
        EXPECT_FALSE(Shown(w));
    for (QWidget* w : std::initializer_list<QWidget*>{Ui(f).viewAnswerButton, Ui(f).timeLeftLabel, Ui(f).timeLeft})
        EXPECT_TRUE(Shown(w));
    EXPECT_EQ(Ui(f).timeLeft->text(), QStringLiteral("0:0:0"));
    // Until the delayed finish, the run counts as started and progress can still be saved.
    EXPECT_TRUE(Ui(f).saveProgressAction->isEnabled());
    EXPECT_TRUE(Run().Started());
    EXPECT_TRUE(f.isVisible());

    // The finish step stops its timer and hides the main window. It keeps the recorded answer and
    // does not beep a second time.
    f.Exam().Controller().DelayedFinishTick();

    EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(LettersOf(Run().AnswerAt(1)), QStringLiteral("b"));
    EXPECT_EQ(platform.beeps, 1);
}

// Each case opens one of the two windows through a pointer to an ExamPanel member, then lets the
// time run out with that window still open.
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
        f.Exam().Controller().CountdownTick();
        EXPECT_TRUE(window->isVisible());  // the time-up page first, the windows three seconds later

        // The delayed finish hides the window. Processing deferred deletes then empties the
        // QPointer, showing the window was closed with delete-on-close and not merely hidden.
        f.Exam().Controller().DelayedFinishTick();
        EXPECT_FALSE(window && window->isVisible());
        DeleteClosedWindows();
        EXPECT_FALSE(window);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
    }
}

// What assistive technology is told of the time left after a step: the
// label's accessible description when the step changed it to more than the
// label's own "Time Left" (the panel then also sends a NameChanged event,
// which the offscreen platform does not deliver).
class TimeAnnouncements {
public:
    // The description at construction is taken as already heard, so the first Take reports only
    // what changed after it.
    explicit TimeAnnouncements(const QLabel& time) : time_(time), last_(time.accessibleDescription()) {}
    // Returns at most one text per call: the new description, if it differs from the one seen at
    // the last call and is not the label's resting "Time Left". An announcement that lasts several
    // steps is therefore heard once.
    std::vector<QString> Take()
    {
        std::vector<QString> heard;
        const QString now = time_.accessibleDescription();
        if (now != last_ && now != QStringLiteral("Time Left"))
            heard.push_back(now);
        last_ = now;
        return heard;
    }

private:
    const QLabel& time_;
    QString last_;
};

// The highlight is the label filling its background with the palette's Highlight role and drawing
// its text in HighlightedText. All three settings must hold.
bool Highlighted(const QLabel& label)
{
    return label.autoFillBackground() && label.backgroundRole() == QPalette::Highlight
           && label.foregroundRole() == QPalette::HighlightedText;
}

// Per the warning-mark rules, an hour warns at 5 and 1 minutes, and half an hour at 3 and 1. Ten
// minutes has only the 1-minute mark, because both marks fall together. Nine seconds has no mark,
// so it is never highlighted. "Time Up." is heard in every case.
TEST_F(CountdownWindowTest, WarningsHighlightTheTimeAndAreAnnouncedOnceEach)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const struct {
        seconds allowance;
        seconds firstHighlighted;  // time left when the highlight comes; 0: never
        std::vector<std::pair<seconds, QString>> heard;
    } cases[] = {
        {hours(1),
         minutes(5),
         {{minutes(5), "5 minutes left"}, {minutes(1), "1 minute left"}, {seconds(0), "Time Up."}}},
        {minutes(30),
         minutes(3),
         {{minutes(3), "3 minutes left"}, {minutes(1), "1 minute left"}, {seconds(0), "Time Up."}}},
        {minutes(10), minutes(1), {{minutes(1), "1 minute left"}, {seconds(0), "Time Up."}}},
        {seconds(9), seconds(0), {{seconds(0), "Time Up."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowance.count());
        MainWindow& f = StartWithTimeLeft(c.allowance);
        const QLabel& time = *Ui(f).timeLeft;
        EXPECT_FALSE(Highlighted(time));
        EXPECT_EQ(time.accessibleDescription(), QStringLiteral("Time Left"));
        TimeAnnouncements announcements(time);

        std::vector<std::pair<seconds, QString>> heard;
        // -1 means "not highlighted yet". A highlight first seen at 0 seconds would still be
        // recorded, as 0.
        seconds highlightedAt(-1);
        // The step that finds no time left moves the run out of Running. That is the last step in
        // the loop, and it records "Time Up." with 0 seconds left.
        while (Run().Phase() == RunPhase::Running) {
            f.Exam().Controller().CountdownTick();
            // Read after the tick, so an announcement is paired with the time left that brought
            // it.
            const seconds left = Run().Time().Total();
            const std::vector<QString> now = announcements.Take();
            for (const QString& text : now)
                heard.emplace_back(left, text);
            // An announcement lasts one step; then the label's own description.
            if (now.empty()) {
                EXPECT_EQ(time.accessibleDescription(), QStringLiteral("Time Left")) << left.count();
            }
            if (Highlighted(time) && highlightedAt.count() < 0)
                highlightedAt = left;
            if (highlightedAt.count() >= 0) {
                EXPECT_TRUE(Highlighted(time)) << left.count();  // it stays to the end
            }
        }
        EXPECT_EQ(heard, c.heard);
        // A zero in the table means "never", which the loop leaves as -1.
        EXPECT_EQ(highlightedAt, c.firstHighlighted.count() > 0 ? c.firstHighlighted : seconds(-1));
        EXPECT_EQ(time.text(), QStringLiteral("0:0:0"));  // the caption keeps its format
        // After the finish step the label returns to its own description.
        f.Exam().Controller().DelayedFinishTick();
        EXPECT_EQ(time.accessibleDescription(), QStringLiteral("Time Left"));
    }
}

TEST_F(CountdownWindowTest, ARunTakenUpBelowAMarkShowsItsWarningWithoutAnnouncingIt)
{
    // Half an hour for two questions, saved with 2:30 left, between the marks.
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 2, std::chrono::minutes(15));
    TimeAnnouncements announcements(*Ui(f).timeLeft);
    std::vector<QString> heardBefore;
    // Two questions at 15 minutes give 30 minutes, with marks at 3 and 1 minutes. Stopping at 150
    // seconds passes the 3-minute mark but not the 1-minute mark.
    while (Run().Time().Total() > std::chrono::seconds(150)) {
        f.Exam().Controller().CountdownTick();
        for (const QString& text : announcements.Take())
            heardBefore.push_back(text);
    }
    ASSERT_EQ(heardBefore, std::vector<QString>{QStringLiteral("3 minutes left")});
    session->SaveProgress();
    // Loading the bank again replaces the run, and the highlight goes with it.
    session->LoadBank(CatalogueEntry{QStringLiteral("sample.qst"), QStringLiteral("Sample QAV Demo")}, BankKind::Exam);
    ASSERT_FALSE(Highlighted(*Ui(f).timeLeft));

    session->LoadSavedRun(BankKind::Exam, 0);

    ASSERT_EQ(Run().Phase(), RunPhase::Running);
    ASSERT_EQ(Run().Time().Total(), std::chrono::seconds(150));
    // The resumed run is below the 3-minute mark, so the highlight is restored at once. The
    // description stays "Time Left", so resuming announces nothing.
    EXPECT_TRUE(Highlighted(*Ui(f).timeLeft));
    EXPECT_EQ(Ui(f).timeLeft->accessibleDescription(), QStringLiteral("Time Left"));
    // Discards whatever changed during the save and reload, so only later steps count.
    announcements.Take();
    std::vector<QString> heard;
    // The loop stops when 0:0:0 is reached. Time-up only comes one tick later, so "Time Up." is
    // not among the heard texts.
    while (Run().Time().Total() > std::chrono::seconds(0)) {
        f.Exam().Controller().CountdownTick();
        for (const QString& text : announcements.Take())
            heard.push_back(text);
    }
    EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("1 minute left")});
}

// Opens the View Answer window through its button, as a user would, and checks the page file it
// writes.
class ViewAnswerTest : public qav::test::ExamWindowFixture {
protected:
    // The EXPECT reports a missing window, but the dereference on the next line still follows.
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
    // Keys are written in lower case ("abcd"[k % 4]), so the page's upper-case "Answer:" line
    // really comes from upper-casing.
    const QString answer = Bank().Question(Run().QuestionAt(3)).Answer;
    ASSERT_EQ(answer, answer.toLower());
    const std::vector<Answer> answers = Run().Snapshot().Answers;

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
    // The countdown keeps running while the modal window is open.
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());

    Ui(d).okButton->click();
    DeleteClosedWindows();
    EXPECT_FALSE(f.Exam().ViewAnswerWindow());

    // Moving back rewrites the page file with question 2's text and CR LF. Reopening the window
    // replaces it with position 2's answer page.
    Ui(f).previousButton->click();
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), (QuestionAt(2) + QStringLiteral("\r\n")).toUtf8());
    Open();
    EXPECT_EQ(TestDataTree::Read(tree.PageFile()), ExpectedPage(2));
}

}  // namespace
