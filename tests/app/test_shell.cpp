// The windows around the run: the splash, the About window, the layout on
// resizing, the keyboard and what a screen reader is told.
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "app/AboutText.h"
#include "app/ui/AboutBox.h"
#include "app/ui/ExitConfirmation.h"
#include "app/ui/SplashScreen.h"
#include "exam/ui/EndExamDialog.h"
#include "exam/ui/ViewAnswerDialog.h"
#include "results/ui/ResultsWindow.h"
#include "settings/ui/OptionsWizard.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace qav;
using qav::test::TestDataTree;
using qav::test::Ui;

namespace {

// Fixture over MainWindowFixture that adds helpers to seed a quiz bank, to read accessible names
// and to flush deferred deletes. The tree, session, Start and Run it uses come from the base
// fixture.
class ShellTest : public qav::test::MainWindowFixture {
protected:
    // Writes one bank of count questions, Q1..Qn with texts E1..En and "b" as their last field,
    // plus an option.usr file. The tests call it before Start.
    void AddQuiz(int count)
    {
        QList<QByteArray> lines = qavtest::Header(QStringLiteral("Sample Domain Demo"));
        for (int k = 1; k <= count; ++k)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k), QStringLiteral("b"));
        // ASSERT_TRUE in a void helper returns only from the helper. On a failed write the option
        // file is never written, and the calling test carries on.
        ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/quiz.qst"), qavtest::Join(lines)));
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
    }

    static QString AccessibleName(QObject* object)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        return a ? a->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    // Runs every pending deleteLater at once, so a QPointer to a window that scheduled its own
    // deletion reads null straight after.
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Each of the six ways of ending the splash must emit closed exactly once, hide it and stop its
// timer. Calls and keys after that must emit nothing more.
TEST_F(ShellTest, TheSplashOpensTheMainWindowOnceByKeyClickOrTimer)
{
    // Each entry's name is streamed into every expectation, so a failure shows which way of
    // closing broke. The timer case fires timeout directly rather than waiting four seconds.
    const std::pair<const char*, void (*)(SplashScreen&)> ways[] = {
        {"key", [](SplashScreen& s) { QTest::keyClick(&s, Qt::Key_X); }},
        {"click", [](SplashScreen& s) { QTest::mouseClick(&s, Qt::LeftButton); }},
        {"click on the warning", [](SplashScreen& s) { QTest::mouseClick(Ui(s).warning, Qt::LeftButton); }},
        {"four seconds",
         [](SplashScreen& s) { QMetaObject::invokeMethod(Ui(s).timer, "timeout", Qt::DirectConnection); }},
        // The window system asking it to close, as a window manager may.
        {"close request",
         [](SplashScreen& s) {
             // A bare QCloseEvent sent synchronously reaches the close handling without going
             // through close().
             QCloseEvent event;
             QCoreApplication::sendEvent(&s, &event);
         }},
        {"close", [](SplashScreen& s) { s.close(); }},
    };
    for (const auto& [name, close] : ways) {
        int opened = 0;
        // A QPointer turns null when the splash is deleted, which lets the last check confirm that
        // closing made it delete itself.
        QPointer<SplashScreen> splash = new SplashScreen;
        QObject::connect(splash, &SplashScreen::closed, [&opened] { ++opened; });
        splash->show();
        EXPECT_EQ(Ui(*splash).title->text(), QStringLiteral("QAV Demo")) << name;
        EXPECT_EQ(Ui(*splash).timer->interval(), 4000) << name;
        EXPECT_TRUE(Ui(*splash).timer->isActive()) << name;

        close(*splash);
        EXPECT_EQ(opened, 1) << name;
        EXPECT_FALSE(splash->isVisible()) << name;
        // Whatever comes next does nothing more.
        splash->CloseSplash();
        // A key after closing must not emit closed a second time.
        QTest::keyClick(splash, Qt::Key_Y);
        EXPECT_EQ(opened, 1) << name;
        EXPECT_FALSE(Ui(*splash).timer->isActive()) << name;
        DeleteClosedWindows();
        EXPECT_FALSE(splash) << name;
    }
}

TEST_F(ShellTest, DialogsKeepTheirSizeAndOfferNoMaximise)
{
    // The quiz is selected and the run started before the end-exam and view-answer dialogs are
    // asked for. Each dialog is then created through its normal trigger.
    AddQuiz(2);
    MainWindow& f = Start();
    f.show();
    session->SelectBank(BankKind::Quiz, 0);
    f.Exam().StartRun();
    Ui(f).aboutAction->trigger();
    f.Exam().AskToEndRun();
    f.Exam().ShowAnswer();
    f.AskToExit();
    Ui(f).optionsAction->trigger();
    const std::vector<QDialog*> dialogs = {f.About(), f.Exam().EndExamWindow(), f.Exam().ViewAnswerWindow(),
                                           f.ExitQuestion(), f.OptionsWindow()};
    for (QDialog* d : dialogs) {
        ASSERT_NE(d, nullptr);
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        const QSize opened = d->size();
        // Equal minimum and maximum sizes fix the dialog. Growing it by 300 by 200 must therefore
        // leave it at the size it opened with.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
        d->resize(opened.width() + 300, opened.height() + 200);
        EXPECT_EQ(d->size(), opened);
        // Its buttons are wholly inside it.
        for (QPushButton* b : d->findChildren<QPushButton*>())
            EXPECT_TRUE(d->rect().contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    // A longer question fits the window it is asked in.
    EndExamDialog* end = f.Exam().EndExamWindow();
    // The end-exam dialog must be at least as wide as its question label wants, so the question
    // text is not clipped.
    EXPECT_GE(end->width(), Ui(*end).question->sizeHint().width());
}

TEST_F(ShellTest, TheAboutWindowReadsTheVersionAsANumberAndAsADate)
{
    // The version line joins the three parts with dots. The date line reads them as year, month
    // and day and prints month/day/year without zero padding. For example, {12, 11, 6} gives
    // 11/6/12 and {26, 1, 9} gives 1/9/26.
    const ProgramVersion version{12, 11, 6};
    EXPECT_EQ(VersionLine(version), QStringLiteral("Version 12.11.6"));
    EXPECT_EQ(DateLine(version), QStringLiteral("Date: 11/6/12"));
    EXPECT_EQ(DateLine({26, 1, 9}), QStringLiteral("Date: 1/9/26"));

    MainWindow& f = Start();
    Ui(f).aboutAction->trigger();
    AboutBox* about = f.About();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About QAV Demo"));
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Ui(*about).title->text(), QStringLiteral("QAV Demo"));
    // The box shows the built version, so the expected text comes from BuiltVersion through the
    // same two formatters.
    const ProgramVersion built = BuiltVersion();
    EXPECT_EQ(Ui(*about).version->text(), VersionLine(built));
    // The description starts with the date line, then a CR LF pair, then the program name and a
    // space.
    EXPECT_TRUE(Ui(*about).description->text().startsWith(DateLine(built) + QStringLiteral("\r\nQAV Demo ")));
    Ui(*about).okButton->click();
    // Once OK is clicked and deletes are flushed, f.About() must report null rather than a deleted
    // box.
    DeleteClosedWindows();
    EXPECT_EQ(f.About(), nullptr);
}

TEST_F(ShellTest, ThePaneFillsTheSpaceBetweenFixedCentredPanels)
{
    MainWindow& f = Start();
    f.show();
    // The smallest size holds both panels whole and some of the pane.
    const QSize smallest = f.minimumSize();
    EXPECT_GE(smallest.width(), Ui(f).buttonPanel->width());
    // Checked at two ordinary sizes and at the window's own minimum size.
    for (const QSize size : {QSize(960, 720), QSize(1400, 900), smallest}) {
        f.resize(size);
        // Lets the layout apply the resize before any geometry is read.
        QCoreApplication::processEvents();
        const QWidget* client = f.centralWidget();
        const QRect pane = (*Ui(f).pane).geometry();
        const QRect buttons = Ui(f).buttonPanel->geometry();
        const QRect top = Ui(f).topPanel->geometry();
        // 1400 and 700 twips are 93 and 46 pixels at 96 dpi.
        EXPECT_NEAR(pane.width(), client->width() - 93, 2) << size.width();
        EXPECT_NEAR(pane.center().x(), client->width() / 2, 2) << size.width();
        EXPECT_NEAR(buttons.center().x(), client->width() / 2, 2) << size.width();
        EXPECT_NEAR(top.center().x(), client->width() / 2, 2) << size.width();
        // The button panel keeps one fixed size whatever the window size.
        EXPECT_EQ(buttons.size(), QSize(ExamPanel::kPanelWidth, ExamPanel::kButtonPanelHeight));
        EXPECT_LT(pane.bottom(), buttons.top()) << size.width();
        EXPECT_GT(pane.height(), 0);
        EXPECT_TRUE(client->rect().contains(buttons)) << size.width();
    }
}

TEST_F(ShellTest, ButtonsKeepTheirPlacesAndARunCanBeTakenWithTheKeyboardAlone)
{
    AddQuiz(3);
    MainWindow& f = Start();
    f.show();
    f.activateWindow();
    // The window is made active so that setFocus really gives focus. press asserts this before
    // sending Space.
    QApplication::setActiveWindow(&f);
    session->SelectBank(BankKind::Quiz, 0);
    ExamPanel& exam = f.Exam();
    const QRect nextPlace = Ui(exam).nextButton->geometry();

    // Tabs to the button and presses Space, as a keyboard user would. The ASSERT inside the lambda
    // returns only from the lambda.
    const auto press = [](QWidget* button) {
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus()) << button->objectName().toStdString();
        QTest::keyClick(button, Qt::Key_Space);
    };
    press(Ui(exam).startButton);
    ASSERT_TRUE(Run().Started());
    for (int p = 1; p <= 3; ++p) {
        // The answer letters go to the Next button, not to a choice, so they work wherever the
        // focus is.
        QTest::keyClick(Ui(exam).nextButton, p == 2 ? 'c' : 'b');  // the letters answer wherever the focus is
        // Next keeps its geometry on every page. The third Next, on the last page, must open the
        // results window.
        EXPECT_EQ(Ui(exam).nextButton->geometry(), nextPlace);
        press(Ui(exam).nextButton);
    }
    ASSERT_NE(f.Results(), nullptr);
    // Pages 1 and 3 are answered b and page 2 is answered c. Two of three is 66.7, which the
    // expected score rounds to 67.
    EXPECT_EQ(f.Results()->Fields().TestScore, 67);

    // Tab follows the screen: the choices with Flag and Overview at the end of
    // their row, then the buttons left to right.
    const QList<QWidget*> order = {Ui(exam).choices[0],   Ui(exam).choices[1],       Ui(exam).choices[2],
                                   Ui(exam).choices[3],   Ui(exam).choices[4],       Ui(exam).choices[5],
                                   Ui(exam).flagButton,   Ui(exam).overviewButton,
                                   Ui(exam).startButton,  Ui(exam).previousButton,   Ui(exam).nextButton,
                                   Ui(exam).finishButton, Ui(exam).viewAnswerButton, Ui(exam).endButton};
    // Each neighbouring pair in the list must be linked in the focus chain, in this exact order.
    for (int i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i - 1]->nextInFocusChain(), order[i]) << i;
    // Every widget in the chain must accept Tab focus, or Tab would skip it.
    for (QWidget* w : order)
        EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << w->objectName().toStdString();
}

TEST_F(ShellTest, ScreenReadersHearTheCaptionsAndNoEmptyEntries)
{
    AddQuiz(2);
    MainWindow& f = Start();
    f.show();
    ExamPanel& exam = f.Exam();
    const std::pair<QObject*, const char*> named[] = {
        {Ui(exam).startButton, "Start Test"},
        {Ui(exam).nextButton, "Next Question"},
        {Ui(exam).previousButton, "Previous Question"},
        {Ui(exam).finishButton, "Finish"},
        {Ui(exam).endButton, "End Exam"},
        {Ui(exam).viewAnswerButton, "View Answer"},
        {Ui(exam).choices[0], "A"},
        {Ui(exam).choices[3], "D"},
        {&f, "QAV Demo"},
    };
    // Each control's accessible name must match its caption exactly.
    for (const auto& [object, name] : named)
        EXPECT_EQ(AccessibleName(object), QString::fromLatin1(name)) << name;

    // The menus hold no hidden, empty entries: one quiz, one entry each.
    EXPECT_EQ(Ui(f).selectQuizMenu->actions().size(), 1);
    EXPECT_EQ(Ui(f).selectExamMenu->actions().size(), 1);
    EXPECT_EQ(Ui(f).scoresMenu->actions().size(), 1);
    // The accessibility tree must show exactly the one visible entry, named after the bank's
    // header.
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(Ui(f).selectQuizMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->childCount(), 1);
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name), QStringLiteral("Sample Domain Demo"));

    // The question page reads as its text.
    session->SelectBank(BankKind::Quiz, 0);
    exam.StartRun();
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(&(*Ui(f).pane));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->textInterface(), nullptr);
    // Reads the pane's whole text through its text interface, from 0 to characterCount.
    const QString read = pane->textInterface()->text(0, pane->textInterface()->characterCount());
    EXPECT_TRUE(read.startsWith(QStringLiteral("Q"))) << read.toStdString();

    // The countdown reads as the time left, described by its caption; it
    // never takes the focus, so its change every second is not announced.
    exam.Controller().CountdownTick();
    exam.Controller().CountdownTick();
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(Ui(exam).timeLeft);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text(QAccessible::Name), Ui(exam).timeLeft->text());
    EXPECT_EQ(Ui(exam).timeLeft->text(), QStringLiteral("0:2:58"));
    EXPECT_EQ(time->text(QAccessible::Description), QStringLiteral("Time Left"));
    // With no focus, its change every second is never announced.
    EXPECT_EQ(Ui(exam).timeLeft->focusPolicy(), Qt::NoFocus);
}

TEST_F(ShellTest, TheOptionsWindowFitsItsTitleAndItsListsShowAScreenful)
{
    // This option file differs from AddQuiz's only in its last value.
    TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n5");
    MainWindow& f = Start();
    Ui(f).optionsAction->trigger();
    OptionsWizard* w = f.OptionsWindow();
    ASSERT_NE(w, nullptr);
    // The window must be wider than its title by at least 100 pixels in its own font.
    EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(QStringLiteral("Configuration Wizard")) + 100);
    for (QComboBox* list : {Ui(*w).hourList, Ui(*w).minuteList, Ui(*w).secondList, Ui(*w).fontSizeList})
        EXPECT_EQ(list->maxVisibleItems(), 15);
    // The buddy link makes the minute label's shortcut move focus to the minute list.
    EXPECT_EQ(Ui(*w).minuteLabel->buddy(), Ui(*w).minuteList);
    EXPECT_EQ(AccessibleName(w), QStringLiteral("Configuration Wizard"));
}

}  // namespace
