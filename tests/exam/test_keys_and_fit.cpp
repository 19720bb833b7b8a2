// The run and its results with the keyboard alone, and windows that hold
// every caption whole at a large system font.
#include "ExamWindowFixture.h"

#include "app/ui/SplashScreen.h"
#include "exam/ui/CustomExamWindow.h"
#include "exam/ui/EndExamDialog.h"
#include "exam/ui/OverviewWindow.h"
#include "exam/ui/ViewAnswerDialog.h"
#include "savedwork/ui/ProgressWindow.h"
#include "settings/ui/OptionsWizard.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/ReviewWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <iostream>
#include <set>

using namespace qav;
using qav::test::Ui;

namespace {

// KeyboardTest builds on ExamWindowFixture. Every test here drives the run only through key clicks
// and the helpers below, then reads the result back through Run() and platform.messages.
class KeyboardTest : public qav::test::ExamWindowFixture {
protected:
    // A four-question run at position 2, its window active, the focus on the
    // first choice: every key acts from there.
    MainWindow& RunAtSecondQuestion()
    {
        MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 4);
        AnswerAndNext(1);
        Activate(f);
        OptionButton(1)->setFocus();
        return f;
    }
    // activateWindow only asks the window system, while setActiveWindow sets Qt's own active
    // window. QApplication::focusWidget and window shortcuts such as Ctrl+S and Ctrl+Q follow Qt's
    // active window, so both calls are made.
    static void Activate(QWidget& window)
    {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    // Ctrl+S writes the run to this file. The loop below checks that the file is absent before
    // each key and removes it after each case, so one case's save cannot satisfy a later case's
    // check.
    QString ProgressFile() const { return tree.UserFolder() + QStringLiteral("/sample.qst.usr"); }
};

// The cases are table-driven. Each case starts from RunAtSecondQuestion afresh, so a key pressed
// in one case cannot move the run of the next.
TEST_F(KeyboardTest, EachKeyDoesWhatItsButtonOrEntryDoes)
{
    // Each row holds an optional setup step, the key and its modifiers, the position the run must
    // stand at afterwards, and a check. A null check means the key must show no message at all.
    const struct {
        const char* name;
        std::function<void()> before;  // may be empty
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int position;  // where the run stands after the key
        std::function<bool()> effect;
    } cases[] = {
        {"Page Down with a choice", [this] { OptionButton(3)->click(); }, Qt::Key_PageDown, Qt::NoModifier, 3, nullptr},
        {"Page Down without a choice asks for one", nullptr, Qt::Key_PageDown, Qt::NoModifier, 2,
         [this] {
             // With no choice made at position 2, Page Down stays at 2 and shows exactly this one
             // message.
             return platform.messages.size() == 1
                    && platform.messages.back().text
                           == QStringLiteral("Please choose an answer from the choices below");
         }},
        {"Page Up", nullptr, Qt::Key_PageUp, Qt::NoModifier, 1, nullptr},
        {"Page Up at the first question", [this] { Ui(*form).previousButton->click(); }, Qt::Key_PageUp, Qt::NoModifier,
         1, nullptr},
        {"Page Down at the last question does not finish",
         [this] {
             // These calls answer positions 2 and 3 and choose at 4 of 4, so Page Down stands
             // where Next would finish. The check requires the run to remain Running at position
             // 4.
             AnswerAndNext(2);
             AnswerAndNext(3);
             OptionButton(4)->click();
         },
         Qt::Key_PageDown, Qt::NoModifier, 4, [this] { return Run().Phase() == RunPhase::Running; }},
        {"Return on the focused Next",
         [this] {
             // A choice is made first so Next steps on to 3 instead of asking for an answer.
             OptionButton(2)->click();
             Ui(*form).nextButton->setFocus();
         },
         Qt::Key_Return, Qt::NoModifier, 3, nullptr},
        {"Return on the focused Previous", [this] { Ui(*form).previousButton->setFocus(); }, Qt::Key_Return,
         Qt::NoModifier, 1, nullptr},
        {"Ctrl+S saves the run", nullptr, Qt::Key_S, Qt::ControlModifier, 2,
         [this] { return QFile::exists(ProgressFile()); }},
        {"Ctrl+Q asks to exit", nullptr, Qt::Key_Q, Qt::ControlModifier, 2,
         [this] { return form->ExitQuestion() && form->ExitQuestion()->isVisible() && !platform.Ended(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow& f = RunAtSecondQuestion();
        if (c.before)
            c.before();
        // Messages are cleared after the setup step, so only what the key itself shows is counted.
        platform.messages.clear();
        ASSERT_FALSE(QFile::exists(ProgressFile()));

        // The key goes to whatever widget has the focus, such as the Next button in the Return
        // case. It falls back to the window when no widget has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, c.key, c.modifiers);

        EXPECT_EQ(Run().CurrentPosition(), c.position);
        if (c.effect) {
            EXPECT_TRUE(c.effect());
        } else {
            // A case without a check must leave no message behind.
            EXPECT_TRUE(platform.messages.empty());
        }
        QFile::remove(ProgressFile());
    }
}

// This test covers the boundary between scrolling the question and stepping through the run.
TEST_F(KeyboardTest, PageKeysScrollALongQuestionWhileThePaneHasTheFocus)
{
    // The question text grows by 150 lines before the run starts, so the pane holds more than one
    // page.
    for (int line = 1; line <= 150; ++line)
        questionTail += QStringLiteral("<br>Line %1 of a long question").arg(line);
    MainWindow& f = RunAtSecondQuestion();
    // A choice is made at position 2 so that Page Down at the bottom can step on without the
    // "choose an answer" message.
    OptionButton(3)->click();
    HtmlPane& pane = *Ui(f).pane;
    pane.setFocus();
    ASSERT_TRUE(pane.hasFocus());
    QScrollBar* bar = pane.verticalScrollBar();
    // The scroll range must exceed one page; otherwise the first Page Down would reach the bottom
    // and step on.
    ASSERT_GT(bar->maximum(), bar->pageStep());
    ASSERT_EQ(bar->value(), 0);

    // Within the page the keys scroll it by a page; the run stays.
    QTest::keyClick(&pane, Qt::Key_PageDown);
    // For example, with a page step of 400 the value goes 0, then 400, then back to 0.
    EXPECT_EQ(bar->value(), bar->pageStep());
    QTest::keyClick(&pane, Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(Run().CurrentPosition(), 2);
    EXPECT_TRUE(platform.messages.empty());

    // At the top Page Up steps back; at the bottom Page Down steps on.
    QTest::keyClick(&pane, Qt::Key_PageUp);
    // At value 0, Page Up leaves the page and steps back to position 1.
    EXPECT_EQ(Run().CurrentPosition(), 1);
    Ui(f).nextButton->click();
    ASSERT_EQ(Run().CurrentPosition(), 2);
    pane.setFocus();
    // Setting the bar to its maximum stands for a pane scrolled to its end. Page Down then steps
    // on to 3, using the choice made earlier at 2.
    bar->setValue(bar->maximum());
    QTest::keyClick(&pane, Qt::Key_PageDown);
    EXPECT_EQ(Run().CurrentPosition(), 3);

    // With the focus elsewhere the keys step, however long the page.
    OptionButton(1)->setFocus();
    // Position 3 opens scrolled to the top. With the focus on a choice, Page Up steps back to 2
    // instead of scrolling.
    ASSERT_EQ(bar->value(), 0);
    QTest::keyClick(OptionButton(1), Qt::Key_PageUp);
    EXPECT_EQ(Run().CurrentPosition(), 2);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(KeyboardTest, ReturnInTheYesNoWindowsPressesTheButtonWithTheFocus)
{
    MainWindow& f = RunAtSecondQuestion();
    // The first pass answers No, which leaves the run Running for the second pass. The second pass
    // answers Yes, which ends the run.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        f.Exam().AskToEndRun();
        EndExamDialog* d = f.Exam().EndExamWindow();
        ASSERT_NE(d, nullptr);
        Activate(*d);
        d->setFocus();
        // "No" has the focus when the window opens.
        ASSERT_TRUE(Ui(*d).noButton->hasFocus());
        if (yes)
            Ui(*d).yesButton->setFocus();
        // Return is sent to the focused button, so the outcome depends on focus and not on any
        // default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Deleting the closed dialog is what makes EndExamWindow return null again.
        DeleteClosedWindows();
        EXPECT_EQ(f.Exam().EndExamWindow(), nullptr);
        EXPECT_EQ(Run().Phase() == RunPhase::Running, !yes);
        // The main window is activated again so the next pass opens its dialog from the same
        // state.
        Activate(f);
    }
}

// The access keys themselves are Qt's (a button clicks on its mnemonic after
// a short animation); what is ours is that each button has one of its own.
TEST_F(KeyboardTest, EveryButtonHasItsOwnAccessKeyAndReadsAsDesigned)
{
    // This is a two-question run. After one answer it stands at the last question, which is why
    // Next reads "Fi&nish".
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 2);
    AnswerAndNext(1);
    // The taken set starts with keys owned elsewhere. A repeated key fails set::insert, and the
    // failure names the button.
    const auto check = [](const QWidget& window, std::set<QString> taken, const std::set<QString>& designed) {
        std::set<QString> captions;
        for (const QPushButton* b : window.findChildren<QPushButton*>()) {
            // Buttons belonging to windows nested inside this one are checked with their own
            // window.
            if (qav::test::OwnerWindow(b) != &window)
                continue;
            // The mnemonic is the letter after "&". It is empty when the caption has none, which
            // fails the next check.
            const QKeySequence key = QKeySequence::mnemonic(b->text());
            EXPECT_FALSE(key.isEmpty()) << b->objectName().toStdString();
            EXPECT_TRUE(taken.insert(key.toString()).second) << b->objectName().toStdString();
            // The captions are gathered as a set and compared with the designed one, so an extra,
            // missing or renamed button fails regardless of order.
            captions.insert(Visible(b->text()));
        }
        EXPECT_EQ(captions, designed);
    };
    // The menus own Alt+F and Alt+H in the main window.
    check(f, {QStringLiteral("Alt+F"), QStringLiteral("Alt+H")},
          {"Start Exam", "Previous Question", "Finish", "View Answer", "End Exam", "Flag", "Overview"});
    EXPECT_EQ(Ui(f).nextButton->text(), QStringLiteral("Fi&nish"));
    AnswerAndNext(1);
    ResultsWindow* r = f.Results();
    ASSERT_NE(r, nullptr);
    // The results window starts with nothing taken, because no menus reserve keys there.
    check(*r, {},
          {"Previous Explanation", "Next Explanation", "Close Explanation", "Exit QAV Demo", "Print Questions",
           "Review All Questions", "Export PDF..."});
}

TEST_F(KeyboardTest, EscapeClosesTheReviewAndCtrlQAsksToExitFromTheResults)
{
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 1);
    AnswerAndNext(1);
    ResultsWindow* r = f.Results();
    ASSERT_NE(r, nullptr);
    Ui(*r).reviewButton->click();
    // A QPointer becomes null once the window is deleted, which the check after Escape relies on.
    QPointer<ReviewWindow> review = r->Review();
    ASSERT_TRUE(review);
    Activate(*review);

    QTest::keyClick(review, Qt::Key_Escape);
    DeleteClosedWindows();
    EXPECT_FALSE(review);

    Activate(*r);
    // Ctrl+Q pressed in the results window raises the exit question owned by the main window.
    QTest::keyClick(r, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_NE(f.ExitQuestion(), nullptr);
    EXPECT_TRUE(f.ExitQuestion()->isVisible());
}

// At a system font half as large again, every button is as wide as its
// caption needs and the windows' smallest sizes fit a 1920x1080 screen at
// 200 % (960x540). Run with QT_SCALE_FACTOR=2 it measures the same figures,
// since sizes are logical pixels.
class LargeFontTest : public qav::test::ExamWindowFixture {
protected:
    // The application font is raised before the test body builds any window. For example, 10 pt
    // becomes 15 pt. The usual font is kept so it can be restored.
    LargeFontTest() : usual_(QApplication::font())
    {
        QFont large = usual_;
        large.setPointSizeF(usual_.pointSizeF() * 1.5);
        QApplication::setFont(large);
    }
    // The windows are released before the usual font is put back, so the next test starts with the
    // usual font and no windows left over.
    ~LargeFontTest() override
    {
        form.reset();
        QApplication::setFont(usual_);
    }

    // Every button owned by the window must be at least as large as its size hint in both
    // dimensions. The when argument labels failures by stage.
    static void ExpectWholeCaptions(const QWidget& window, const char* when)
    {
        for (const QPushButton* b : window.findChildren<QPushButton*>()) {
            if (qav::test::OwnerWindow(b) != &window)
                continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString() << " " << when;
            EXPECT_GE(b->height(), b->sizeHint().height()) << b->objectName().toStdString() << " " << when;
            // Only visible buttons must lie inside their parent, because hidden ones may keep any
            // geometry.
            if (!b->isHidden()) {
                EXPECT_TRUE(b->parentWidget()->rect().contains(b->geometry())) << b->objectName().toStdString();
            }
        }
    }
    // The smallest size is printed so the figures can be read from the log, then checked against
    // 960x540.
    static void ExpectFits(const QWidget& window, QSize smallest)
    {
        std::cout << "[ measured ] " << window.objectName().toStdString() << " smallest size " << smallest.width()
                  << "x" << smallest.height() << " at " << QApplication::font().pointSizeF() << " pt\n";
        EXPECT_LE(smallest.width(), 960) << window.objectName().toStdString();
        EXPECT_LE(smallest.height(), 540) << window.objectName().toStdString();
    }

private:
    QFont usual_;
};

TEST_F(LargeFontTest, EveryCaptionIsWholeAndTheWindowsFitHalfAFullHdScreen)
{
    // LoadBank is followed by loading the same file again as a quiz, so the start button shows the
    // longer quiz captions.
    MainWindow& f = LoadBank(QStringLiteral("Sample QAV Demo Domain Quiz"), 2);
    // The quiz's captions are the longer ones.
    session->LoadBank(CatalogueEntry{QStringLiteral("sample.qst"), QStringLiteral("Sample QAV Demo Domain Quiz")},
                      BankKind::Quiz);
    ASSERT_EQ(Visible(Ui(f).startButton->text()), QStringLiteral("Start Domain Quiz"));
    // Pending layout events are processed so the size hints reflect the large font.
    QCoreApplication::processEvents();
    // The smallest size is the larger of the two in each dimension. For example, a hint of 900x500
    // and a minimum of 800x520 give 900x520.
    ExpectFits(f, f.minimumSizeHint().expandedTo(f.minimumSize()));
    f.resize(f.minimumSize());
    QCoreApplication::processEvents();
    ExpectWholeCaptions(f, "chosen");
    // The panels stand whole in the smallest window, the pane between them.
    const QRect client = f.centralWidget()->rect();
    EXPECT_TRUE(client.contains(Ui(f).topPanel->geometry()));
    EXPECT_TRUE(client.contains(Ui(f).buttonPanel->geometry()));
    EXPECT_GT(Ui(f).pane->height(), 0);
    EXPECT_LT(Ui(f).pane->geometry().bottom(), Ui(f).buttonPanel->y());
    EXPECT_GE(Ui(f).pane->y(), Ui(f).topPanel->geometry().bottom());

    // Captions change as the run moves, so they are checked at the start, at the first question
    // and at the last.
    f.Exam().StartRun();
    ExpectWholeCaptions(f, "first question");
    AnswerAndNext(1);
    ExpectWholeCaptions(f, "last question");
    EXPECT_TRUE(Ui(f).timeLeft->width() >= Ui(f).timeLeft->sizeHint().width());
    // The second answer finishes the two-question run and opens the results window.
    AnswerAndNext(1);

    ResultsWindow* r = f.Results();
    ASSERT_NE(r, nullptr);
    ExpectFits(*r, r->minimumSizeHint().expandedTo(r->minimumSize()));
    r->resize(r->minimumSize());
    QCoreApplication::processEvents();
    ExpectWholeCaptions(*r, "results");
    EXPECT_TRUE(r->rect().contains(Ui(*r).buttonFrame->geometry()));
}

TEST_F(LargeFontTest, TheQuestionLineShortensTheTitleAndKeepsThePositionAndTheFlagMark)
{
    const QString title =
        QStringLiteral("Sample QAV Demo Exam of Information Security Governance, Risk Management and Compliance");
    // A title too long for the line at this font is used, together with 40 questions.
    MainWindow& f = StartRun(title, 40);
    QCoreApplication::processEvents();
    QLabel* line = Ui(f).questionLine;
    const QChar ellipsis(0x2026);
    for (const bool flagged : {false, true}) {
        SCOPED_TRACE(flagged);
        if (flagged)
            Ui(f).flagButton->click();
        // For example, the flagged pass expects " | Question 1 of 40 [flagged]".
        const QString rest =
            QStringLiteral(" | Question 1 of 40") + (flagged ? QStringLiteral(" [flagged]") : QString());
        // The tooltip and the accessible name keep the full text, while only the shown text is
        // elided.
        EXPECT_EQ(line->toolTip(), title + rest);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(line);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), title + rest);
        const QString shown = line->text();
        // The shown text must be a leading part of the title, then the ellipsis, then the position
        // and mark unchanged.
        EXPECT_TRUE(shown.endsWith(ellipsis + rest)) << shown.toStdString();
        EXPECT_TRUE(title.startsWith(shown.section(ellipsis, 0, 0))) << shown.toStdString();
        // More than ten characters of the title must survive, so the elision does not swallow the
        // whole title.
        EXPECT_GT(shown.section(ellipsis, 0, 0).size(), 10) << shown.toStdString();
        // The shown text must fit within the label's contents width.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
    }
}

// Every window opens within the available area of its screen, at its
// designed size where that fits; the review over the results it belongs to.
TEST_F(LargeFontTest, EveryWindowOpensWithinTheScreen)
{
    // A rectangle is formatted like "960x720+0+0". A plus sign is added only for non-negative
    // coordinates, so x = -8 gives "960x720-8+0".
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1x%2%3%4%5%6")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x() < 0 ? "" : "+")
            .arg(r.x())
            .arg(r.y() < 0 ? "" : "+")
            .arg(r.y())
            .toStdString();
    };
    const auto within = [&text](QWidget* w, QSize designed) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        // The test waits until the window is exposed, so its frame geometry is final.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const QRect area = w->screen()->availableGeometry();
        const QRect outer = w->frameGeometry();
        EXPECT_TRUE(area.contains(outer)) << text(outer) << " on " << text(area);
        // An invalid size, written {}, checks placement only.
        if (!designed.isValid())
            return;
        // Never larger than drawn; exactly as drawn where that fits.
        EXPECT_EQ(w->size().boundedTo(designed), w->size()) << text(outer);
        // The room is the available area minus the frame margins. For example, a 960x540 area with
        // a 0x30 frame gives a room of 960x510. A designed 960x720 then does not fit, so only "not
        // larger" is checked.
        const QSize room = area.size() - (outer.size() - w->size());
        if (designed.boundedTo(room) == designed) {
            EXPECT_EQ(w->size(), designed) << text(outer) << " on " << text(area);
        }
    };
    // The offscreen platform's own screen (800 wide) is narrower than the
    // smallest results window at this font; the run on a 960x540 screen
    // (SmallScreen.) covers this test.
    if (QGuiApplication::primaryScreen()->availableGeometry().width() < 960)
        GTEST_SKIP() << "the screen is narrower than the smallest results window";
    // Each window is opened, checked and closed in turn, so only one is on screen at a time.
    MainWindow& f = StartRun(QStringLiteral("Sample Exam"), 2);
    within(&f, QSize(960, 720));
    ExamPanel& exam = f.Exam();
    exam.ShowAnswer();
    within(exam.ViewAnswerWindow(), QSize(560, 420));
    exam.CloseViewAnswer();
    exam.ShowOverview();
    within(exam.Overview(), QSize(420, 400));
    exam.CloseOverview();
    exam.AskToEndRun();
    within(exam.EndExamWindow(), {});
    exam.CloseEndExamDialog();
    f.OpenOptions();
    within(f.OptionsWindow(), {});
    f.OptionsWindow()->close();
    f.ShowAbout();
    within(f.About(), {});
    f.About()->close();
    f.ShowProgress();
    within(f.Progress(), QSize(1180, 600));
    f.Progress()->close();
    f.OpenCustomExam();
    within(f.CustomExam(), {});
    f.CustomExam()->close();
    DeleteClosedWindows();

    // Two answers finish the run and open the results window.
    AnswerAndNext(1);
    AnswerAndNext(1);
    ResultsWindow* r = f.Results();
    within(r, QSize(960, 720));
    Ui(*r).reviewButton->click();
    within(r->Review(), QSize(760, 560));
    // The review is parented to the results window it belongs to.
    EXPECT_EQ(r->Review()->parentWidget(), r);
    Ui(*r).closeButton->click();
    within(r->ClosingQuestion(), {});

    // The splash screen is created without a parent and checked like any other top-level window.
    auto* splash = new SplashScreen;
    splash->show();
    within(splash, QSize(520, 300));
    splash->CloseSplash();
    DeleteClosedWindows();
}

}  // namespace
