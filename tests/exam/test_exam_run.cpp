// The exam run in the main window: start, answers, navigation, finish, End Exam.
#include "ExamWindowFixture.h"

#include "exam/ui/EndExamDialog.h"
#include "exam/ui/ExamPanel.h"

#include <QAction>
#include <QTest>
#include <algorithm>
#include <set>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

// Fixture with two helpers: one checks that a run's question order is a full permutation of the
// bank, the other checks everything the window shows for a running question.
class ExamRunTest : public qav::test::ExamWindowFixture {
protected:
    // Sorts a copy of the snapshot order and expects it to read 1..Count. For example, order
    // {3,1,2} with Count 3 sorts to {1,2,3} and passes.
    bool IsPermutationOfBank() const
    {
        std::vector<int> got = Run().Snapshot().Order;
        std::sort(got.begin(), got.end());
        for (int i = 0; i < Bank().Count(); ++i)
            if (got[static_cast<size_t>(i)] != i + 1)
                return false;
        // The size check rejects an order with extra entries. For example, {1,2,3,3} with Count 3
        // passes the loop, but its size of 4 fails here.
        return int(got.size()) == Bank().Count();
    }

    // Checks the whole view for a running question at a 1-based position. Previous shows only past
    // position 1. Next is always shown, and its caption reads Finish only at the last position:
    // with Count 4, position 4 expects "Finish" and position 3 expects "Next Question".
    void ExpectRunningAt(int position)
    {
        MainWindow& f = *form;
        EXPECT_EQ(Run().CurrentPosition(), position);
        EXPECT_EQ(Ui(f).questionLine->text(),
                  QStringLiteral("%1 | Question %2 of %3").arg(Run().Title()).arg(position).arg(Bank().Count()));
        // The pane must hold this position's question and must be loaded from the page file, not
        // from an about: URL.
        EXPECT_EQ(MainPane(), QuestionAt(position));
        EXPECT_EQ((*Ui(f).pane).LocationURL(), tree.PageFile());
        EXPECT_EQ(Shown(Ui(f).previousButton), position > 1);
        EXPECT_TRUE(Shown(Ui(f).nextButton));
        EXPECT_FALSE(Shown(Ui(f).finishButton));
        EXPECT_EQ(Visible(Ui(f).nextButton->text()),
                  position == Bank().Count() ? QStringLiteral("Finish") : QStringLiteral("Next Question"));
    }
};

// StartRun leaves a started run, then LoadBank is called again. The handler checks the window at
// the moment bankLoading fires, so it shows the earlier run is torn down before the new bank is
// read.
TEST_F(ExamRunTest, ChoosingABankLeavesTheWindowLoadedButNotStartedBeforeReadingIt)
{
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 5);
    ASSERT_TRUE(Run().Started());

    // What the window shows when the bank's reading begins.
    bool checked = false;
    // The lambda runs inside LoadBank. Bank().Count() of 0 here means the previous bank is already
    // emptied when reading begins.
    QObject::connect(session.get(), &Session::bankLoading, [&] {
        checked = true;
        EXPECT_FALSE(Run().Started());
        for (QWidget* w : std::initializer_list<QWidget*>{Ui(f).startButton, Ui(f).endButton})
            EXPECT_TRUE(Shown(w));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 Ui(f).viewAnswerButton, Ui(f).nextButton, Ui(f).previousButton, Ui(f).finishButton, Ui(f).questionLine,
                 Ui(f).choices[0], Ui(f).choices[1], Ui(f).choices[2], Ui(f).choices[3], Ui(f).choosePrompt,
                 Ui(f).timeLeftLabel, Ui(f).timeLeft})
            EXPECT_FALSE(Shown(w));
        EXPECT_FALSE(Ui(f).countdownTimer->isActive());
        EXPECT_FALSE(Ui(f).saveProgressAction->isEnabled());
        // Before reading, the pane shows an about: URL carrying the idle text, unlike the End Exam
        // path, which writes that text to the page file.
        EXPECT_EQ((*Ui(f).pane).LocationURL(),
                  QStringLiteral("about:Select a new Domain Quiz or Exam from the file menu to begin."));
        EXPECT_EQ(Bank().Count(), 0);
    });
    session->LoadBank(CatalogueEntry{QStringLiteral("sample.qst"), QStringLiteral("Sample QAV Demo")}, BankKind::Exam);
    // Proves bankLoading was emitted before LoadBank returned, so the checks inside the handler
    // really ran.
    EXPECT_TRUE(checked);
}

// The title alone picks the start message. "Demo Exam" gets the exam text and "DOMAIN DEMO" gets
// the quiz text, so matching ignores case. A title containing both "qav demo" and "domain demo"
// still gets the exam text, and "Sample Exam" gets no box at all.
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
        // A fresh fake drops messages recorded by earlier cases, and Install sets up the test data
        // tree on the new instance.
        platform = qav::test::FakePlatform{};
        tree.Install(platform);
        bool countingWhileAsked = true;
        bool runShownWhileAsked = true;
        // Samples the timer and the question line while the message is up. This shows the
        // countdown starts and the question appears only after the box is dismissed. The starting
        // values of true are only checked when a message is expected.
        platform.onMessage = [&](const auto&) {
            countingWhileAsked = Ui(*form).countdownTimer->isActive();
            runShownWhileAsked = Shown(Ui(*form).questionLine);
        };
        MainWindow& f = StartRun(QString::fromLatin1(c.title), 4);

        if (c.message.isEmpty()) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_EQ(platform.messages[0].text, c.message);
            EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
            EXPECT_FALSE(countingWhileAsked);
            EXPECT_FALSE(runShownWhileAsked);
        }
        EXPECT_TRUE(Ui(f).countdownTimer->isActive());
        EXPECT_TRUE(Run().Started());
        EXPECT_TRUE(Ui(f).saveProgressAction->isEnabled());
        // Right after start nothing has been confirmed, so the furthest position is 0 even though
        // position 1 is shown.
        EXPECT_EQ(Run().FurthestPosition(), 0);
        EXPECT_FALSE(Shown(Ui(f).startButton));
        for (QWidget* w : std::initializer_list<QWidget*>{Ui(f).viewAnswerButton, Ui(f).endButton, Ui(f).choices[0],
                                                          Ui(f).choices[1], Ui(f).choices[2], Ui(f).choices[3],
                                                          Ui(f).choosePrompt, Ui(f).timeLeftLabel, Ui(f).timeLeft})
            EXPECT_TRUE(Shown(w));
        EXPECT_EQ(Selected(), 0);
        ExpectRunningAt(1);
    }
}

// Four starts on a 30-question bank must give four distinct orders. The set removes duplicates, so
// a size of 4 means no order was drawn twice.
TEST_F(ExamRunTest, EachStartDrawsANewPermutation)
{
    MainWindow& f = LoadBank(QStringLiteral("Sample Exam"), 30);
    std::set<std::vector<int>> orders;
    for (int start = 0; start < 4; ++start) {
        f.Exam().StartRun();
        EXPECT_TRUE(IsPermutationOfBank()) << start;
        orders.insert(Run().Snapshot().Order);
    }
    EXPECT_EQ(orders.size(), 4u);
}

TEST_F(ExamRunTest, NextWithoutAChoiceAsksForOneAndStays)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 5);
    // One confirmed answer moves to position 2 and sets the furthest position to 2. Clearing the
    // messages leaves only the prompt that follows to count.
    AnswerAndNext(2);
    platform.messages.clear();

    Ui(f).nextButton->click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Please choose an answer from the choices below"));
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("QAV Demo"));
    EXPECT_EQ(Run().FurthestPosition(), 2);
    EXPECT_EQ(Run().AnswerAt(2), Choice::None);
    ExpectRunningAt(2);
}

// Trace: b at 1 and c at 2, back twice to 1, which restores 2 (b). Changing to d there and
// pressing Next forward shows the stored c at 2, and position 3 shows nothing. Answering a at 3
// gives stored letters d, c, a.
TEST_F(ExamRunTest, PreviousAndNextRestoreTheStoredChoices)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 4);
    AnswerAndNext(2);
    ExpectRunningAt(2);
    EXPECT_EQ(Selected(), 0);
    AnswerAndNext(3);
    ExpectRunningAt(3);

    Ui(f).previousButton->click();
    ExpectRunningAt(2);
    EXPECT_EQ(Selected(), 3);
    Ui(f).previousButton->click();
    ExpectRunningAt(1);
    EXPECT_EQ(Selected(), 2);

    OptionButton(4)->click();  // a changed mind overwrites this position only
    // Next here goes forward without a new click, because position 1 already holds a choice.
    Ui(f).nextButton->click();
    ExpectRunningAt(2);
    EXPECT_EQ(Selected(), 3);
    Ui(f).nextButton->click();
    ExpectRunningAt(3);
    EXPECT_EQ(Selected(), 0);  // never answered here
    AnswerAndNext(1);
    ExpectRunningAt(4);

    EXPECT_EQ(LettersOf(Run().AnswerAt(1)), QStringLiteral("d"));
    EXPECT_EQ(LettersOf(Run().AnswerAt(2)), QStringLiteral("c"));
    EXPECT_EQ(LettersOf(Run().AnswerAt(3)), QStringLiteral("a"));
    EXPECT_EQ(Run().AnswerAt(4), Choice::None);
    EXPECT_EQ(Run().FurthestPosition(), 4);
    // Navigating back and forth never reshuffles the order.
    EXPECT_TRUE(IsPermutationOfBank());
}

// The saved run resumes at position 3 with position 2 unanswered. Option 4 is clicked at 3 but not
// confirmed before moving back.
TEST_F(ExamRunTest, PreviousToAnUnansweredPositionKeepsTheSelection)
{
    MainWindow& f = LoadBank(QStringLiteral("Sample QAV Demo"), 4);
    // A progress file cut short after its first answer, taken up at position 3.
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/sample.qst.usr"), "003000300300\r\n002004001003\r\na");
    session->LoadSavedRun(BankKind::Exam, 0);
    ASSERT_EQ(Run().CurrentPosition(), 3);
    ASSERT_EQ(Run().AnswerAt(2), Choice::None);
    OptionButton(4)->click();

    Ui(f).previousButton->click();

    // With no stored answer at 2, the radio selection carried over from position 3 stays on screen
    // and is not written into position 2.
    EXPECT_EQ(Selected(), 4);
    EXPECT_EQ(Run().AnswerAt(2), Choice::None);
    ExpectRunningAt(2);
}

TEST_F(ExamRunTest, ConfirmingTheLastAnswerFinishesTheRun)
{
    // Sizes 1 and 3 cover a run whose first question is also its last.
    const int sizes[] = {1, 3};
    for (int count : sizes) {
        SCOPED_TRACE(count);
        MainWindow& f = StartRun(QStringLiteral("Sample Exam"), count);
        // Start leaves the caption alone, so a single question still reads Next.
        EXPECT_EQ(Visible(Ui(f).nextButton->text()), QStringLiteral("Next Question"));
        for (int p = 1; p < count; ++p)
            AnswerAndNext(1);
        if (count > 1) {
            // After two confirmed answers in a 3-question run, position 3 is the last, so the
            // caption has switched.
            EXPECT_EQ(Visible(Ui(f).nextButton->text()), QStringLiteral("Finish"));
        }

        // Confirming b at the last position moves to count+1, one past the bank. That hides Next,
        // shows the finish button, clears the question line, stops the countdown and hides the
        // window.
        AnswerAndNext(2);

        EXPECT_EQ(Run().CurrentPosition(), count + 1);
        EXPECT_FALSE(Shown(Ui(f).nextButton));
        EXPECT_TRUE(Shown(Ui(f).finishButton));
        EXPECT_EQ(Ui(f).questionLine->text(), QString());
        EXPECT_FALSE(Ui(f).countdownTimer->isActive());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(LettersOf(Run().AnswerAt(count)), QStringLiteral("b"));
    }
}

TEST_F(ExamRunTest, AFullBankOfAThousandQuestionsFinishes)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), kMaxQuestions);
    ASSERT_TRUE(IsPermutationOfBank());
    // 1 + p % 4 cycles the options 2,3,4,1: p=1 picks 2 and p=4 picks 1.
    for (int p = 1; p <= kMaxQuestions; ++p)
        AnswerAndNext(1 + p % 4);

    EXPECT_EQ(Run().CurrentPosition(), kMaxQuestions + 1);
    // The furthest position also ends one past the last question.
    EXPECT_EQ(Run().FurthestPosition(), kMaxQuestions + 1);
    EXPECT_TRUE(IsPermutationOfBank());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(Ui(f).countdownTimer->isActive());
    EXPECT_TRUE(Shown(Ui(f).finishButton));
    // A full run must finish without ending the platform or writing an error log.
    EXPECT_FALSE(platform.Ended());
    EXPECT_FALSE(QFileInfo::exists(tree.ErrorLog()));
}

TEST_F(ExamRunTest, FinishButtonStopsTheCountdownAndHandsOver)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 3);
    AnswerAndNext(1);
    // Three countdown ticks change the time before Finish, so the later check shows Finish freezes
    // the remaining time rather than resetting it.
    for (int tick = 0; tick < 3; ++tick)
        f.Exam().Controller().CountdownTick();
    const TimeLeft timeLeft = Run().Time();

    Ui(f).finishButton->click();

    EXPECT_FALSE(Ui(f).countdownTimer->isActive());
    EXPECT_FALSE(f.isVisible());
    // Finish does not advance. The run stays at position 2 with its answer at 1 kept.
    EXPECT_EQ(Run().CurrentPosition(), 2);  // the run keeps its state for scoring
    EXPECT_EQ(LettersOf(Run().AnswerAt(1)), QStringLiteral("a"));
    EXPECT_EQ(Run().Time(), timeLeft);
    EXPECT_EQ(timeLeft.Caption(), QStringLiteral("0:29:57"));
}

TEST_F(ExamRunTest, AnswerKeysSelectAndRecordEvenWhenTheOptionsAreHidden)
{
    const struct {
        int key;
        int option;
        const char* letter;
    } cases[] = {{'a', 1, "a"}, {'B', 2, "b"}, {'c', 3, "c"}, {'D', 4, "d"}, {'A', 1, "a"},
                 {'e', 1, "a"}, {'1', 1, "a"}, {'d', 4, "d"}, {'b', 2, "b"}, {'C', 3, "c"}};
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 3);
    AnswerAndNext(1);
    // The same cases run again with the radio buttons hidden, so answering does not depend on
    // their visibility.
    for (bool hidden : {false, true}) {
        for (QRadioButton* b : {Ui(f).choices[0], Ui(f).choices[1], Ui(f).choices[2], Ui(f).choices[3]})
            b->setVisible(!hidden);
        for (const auto& c : cases) {
            f.Exam().AnswerKey(c.key);
            EXPECT_EQ(Selected(), c.option) << char(c.key) << " hidden " << hidden;
            EXPECT_EQ(LettersOf(Run().AnswerAt(2)), QString::fromLatin1(c.letter)) << char(c.key) << " hidden " << hidden;
        }
    }
    EXPECT_EQ(LettersOf(Run().AnswerAt(1)), QStringLiteral("a"));
    // Answer keys record at the current position without moving on or touching position 1.
    EXPECT_EQ(Run().CurrentPosition(), 2);
}

TEST_F(ExamRunTest, EveryKeyPressOnTheWindowReachesTheAnswerKeys)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 3);
    const struct {
        char key;
        int option;
    } presses[] = {{'c', 3}, {'a', 1}, {'D', 4}, {'b', 2}, {'b', 2}, {'c', 3}};
    for (const auto& p : presses) {
        // Presses go to the main window itself. A repeated 'b' keeps option 2, and the last press,
        // 'c', is what is stored at position 1.
        QTest::keyClick(&f, p.key);
        EXPECT_EQ(Selected(), p.option) << p.key;
    }
    EXPECT_EQ(LettersOf(Run().AnswerAt(1)), QStringLiteral("c"));
}

TEST_F(ExamRunTest, KeysWithAltCtrlOrMetaNeverAnswer)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 3);
    // Four modifier sets times four letters gives sixteen presses. Alt combined with Shift is
    // included to show Shift does not lift the block.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::MetaModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D}) {
            QTest::keyClick(&f, key, modifiers);
            EXPECT_EQ(Selected(), 0) << key << " " << modifiers.toInt();
            EXPECT_EQ(Run().AnswerAt(1), Choice::None) << key << " " << modifiers.toInt();
        }
    }
    // Shift still answers: a capital letter is a letter.
    QTest::keyClick(&f, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), 3);
    // Shift+C selects option 3 but, like the other answer keys, does not advance.
    EXPECT_EQ(Run().CurrentPosition(), 1);
}

TEST_F(ExamRunTest, TheQuestionLineShowsATitleAsPlainText)
{
    // A title containing markup and an ampersand must appear literally, so the label's format is
    // checked along with its text.
    MainWindow& f = StartRun(QStringLiteral("<b>x</b> & <i>y</i>"), 3);
    EXPECT_EQ(Ui(f).questionLine->textFormat(), Qt::PlainText);
    EXPECT_EQ(Ui(f).questionLine->text(), QStringLiteral("<b>x</b> & <i>y</i> | Question 1 of 3"));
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
        MainWindow& f = StartRun(QString::fromLatin1(c.title), 2);
        Ui(f).endButton->click();
        ASSERT_TRUE(f.Exam().EndExamWindow()) << c.title;
        EndExamDialog& d = *f.Exam().EndExamWindow();
        EXPECT_TRUE(d.isVisible());
        // The dialog is non-modal, so the main window and its countdown keep working while it is
        // open.
        EXPECT_FALSE(d.isModal());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("End Exam"));
        EXPECT_EQ(Ui(d).question->text(), QString::fromLatin1(c.question));
        EXPECT_EQ(Visible(Ui(d).yesButton->text()), QStringLiteral("Yes"));
        EXPECT_EQ(Visible(Ui(d).noButton->text()), QStringLiteral("No"));
    }
}

TEST_F(ExamRunTest, EndExamNoKeepsTheRunAndItsCountdown)
{
    MainWindow& f = StartRun(QStringLiteral("Sample QAV Demo"), 3);
    AnswerAndNext(3);
    Ui(f).endButton->click();
    // The time text is read after the tick, so No must leave it as it is rather than reset it.
    f.Exam().Controller().CountdownTick();  // the countdown goes on while the question is open
    const QString timeLeft = Ui(f).timeLeft->text();

    Ui(*f.Exam().EndExamWindow()).noButton->click();
    // Closed dialogs are deleted first, so EndExamWindow() no longer returns the dialog.
    DeleteClosedWindows();

    EXPECT_FALSE(f.Exam().EndExamWindow());
    EXPECT_TRUE(Ui(f).countdownTimer->isActive());
    EXPECT_TRUE(Run().Started());
    EXPECT_EQ(LettersOf(Run().AnswerAt(1)), QStringLiteral("c"));
    EXPECT_EQ(Ui(f).timeLeft->text(), timeLeft);
    ExpectRunningAt(2);
}

TEST_F(ExamRunTest, EndExamYesReturnsToIdle)
{
    // Yes is tested both on a started run and on a bank that was only loaded.
    for (bool started : {true, false}) {
        SCOPED_TRACE(started);
        MainWindow& f = started ? StartRun(QStringLiteral("Sample QAV Demo"), 3)
                           : LoadBank(QStringLiteral("Sample QAV Demo"), 3);
        Ui(f).endButton->click();

        Ui(*f.Exam().EndExamWindow()).yesButton->click();
        DeleteClosedWindows();

        EXPECT_FALSE(f.Exam().EndExamWindow());
        EXPECT_FALSE(Run().Started());
        EXPECT_FALSE(Ui(f).countdownTimer->isActive());
        EXPECT_FALSE(Ui(f).finishDelayTimer->isActive());
        EXPECT_EQ(Bank().Count(), 0);
        // Unlike the bankLoading state, idle here writes its text, ending in CRLF, to the page
        // file and points the pane at that file.
        EXPECT_EQ(TestDataTree::Read(tree.PageFile()),
                  "Select a new Domain Quiz or Exam from the file menu to begin\r\n");
        EXPECT_EQ((*Ui(f).pane).LocationURL(), tree.PageFile());
        for (QWidget* w : std::initializer_list<QWidget*>{Ui(f).startButton, Ui(f).endButton, Ui(f).nextButton,
                                                          Ui(f).viewAnswerButton, Ui(f).choices[0], Ui(f).questionLine,
                                                          Ui(f).timeLeft})
            EXPECT_FALSE(Shown(w));
        EXPECT_TRUE(f.isVisible());
    }
}

TEST_F(ExamRunTest, WhenThePageFileCannotBeWrittenThePaneStillShowsTheQuestionBeingAnswered)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 3);
    ASSERT_EQ(MainPane(), QuestionAt(1));
    // A full disk or a read-only folder from here on: the page file keeps question 1.
    QFile::remove(tree.PageFile());
    // A directory at the page file's path makes every later page write fail.
    ASSERT_TRUE(QDir().mkdir(tree.PageFile()));

    AnswerAndNext(1);
    EXPECT_EQ(MainPane(), QuestionAt(2));
    AnswerAndNext(2);
    EXPECT_EQ(MainPane(), QuestionAt(3));
    Ui(f).previousButton->click();
    EXPECT_EQ(MainPane(), QuestionAt(2));
    EXPECT_EQ((*Ui(f).pane).LocationURL(), tree.PageFile());
    EXPECT_TRUE(platform.messages.empty());
    // The pane still follows the questions with no message box. Each of the three failed writes
    // (two Next, one Previous) adds one log entry naming the writer.
    EXPECT_EQ(QString::fromUtf8(TestDataTree::Read(tree.ErrorLog())).count(QStringLiteral("Program_Data.Write_HTML")), 3);
}

}  // namespace
