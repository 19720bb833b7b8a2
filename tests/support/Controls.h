/*
 * Each Ui overload builds a struct of raw pointers to a window's controls. Every pointer is looked
 * up once, at construction, through Control, which searches the window's whole child tree by
 * object name and keeps only objects whose OwnerWindow is that window. The run timers are the
 * exception: RunTimer reaches them through the exam panel's controller. The structs own nothing,
 * so their pointers go stale if the window is destroyed. A failed lookup records a non-fatal test
 * failure and leaves a null member, so the struct is still built and later steps of the test keep
 * running.
 */
#pragma once
// The controls of a window as a test reaches them: found by their object
// names (the windows' design names), never through the window's members.
// Ui(window) gives the controls of any window of the program; a control that
// is missing, or named twice in the same window, fails the test.
#include "app/ui/AboutBox.h"
#include "app/ui/ExitConfirmation.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashScreen.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "exam/ui/EndExamDialog.h"
#include "exam/RunController.h"
#include "exam/ui/ExamPanel.h"
#include "exam/ui/ViewAnswerDialog.h"
#include "results/ui/CloseExplanationDialog.h"
#include "results/ui/ResultsWindow.h"
#include "results/ui/ReviewWindow.h"
#include "savedwork/ui/ProgressCharts.h"
#include "savedwork/ui/ProgressWindow.h"
#include "settings/ui/OptionsWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>

namespace qav::test {

// The window an object belongs to: its own window for a widget, the window
// of the nearest widget above it for a timer or an action; a menu belongs to
// the window whose menu bar holds it.
inline const QWidget* OwnerWindow(const QObject* object)
{
    // A QMenu is skipped because it is a top-level popup whose window() is the menu itself. For
    // example, an action parented to fileMenu climbs past the menu to the menu's parent and takes
    // that widget's window.
    for (; object != nullptr; object = object->parent())
        if (const auto* widget = qobject_cast<const QWidget*>(object); widget && !qobject_cast<const QMenu*>(widget))
            return widget->window();
    // An object with no widget anywhere above it gets null, so it matches no window and Control
    // never finds it.
    return nullptr;
}

// The one control of type T named name that belongs to window itself (not to
// a dialog it opened).
template <class T>
T* Control(const QWidget& window, const char* name)
{
    // findChildren searches all descendants, so the controls of a dialog parented to the window
    // come back too; the owner check drops them, because their window() is the dialog.
    T* found = nullptr;
    int count = 0;
    for (T* candidate : window.findChildren<T*>(QLatin1String(name)))
        if (OwnerWindow(candidate) == &window) {
            found = candidate;
            ++count;
        }
    // No match and two matches both fail here and return null. EXPECT rather than ASSERT lets the
    // test go on after the failure is recorded.
    EXPECT_EQ(count, 1) << "control " << name << " in " << window.objectName().toStdString();
    return count == 1 ? found : nullptr;
}

// The run's timers, which the controller of the window's exam panel holds.
inline QTimer* RunTimer(const QWidget& window, const char* name)
{
    // findChild searches recursively and returns the first panel it meets; no panel records a
    // failure here.
    const ExamPanel* exam = window.findChild<ExamPanel*>();
    EXPECT_NE(exam, nullptr) << "exam panel in " << window.objectName().toStdString();
    // A missing timer gives null without a failure message of its own. The owner check is not
    // applied, because the search starts at the controller rather than at the window.
    return exam ? exam->Controller().findChild<QTimer*>(QLatin1String(name)) : nullptr;
}

// The main window with its exam panel, menus, pane and status bar.
struct MainWindowControls {
    // Members are initialised in declaration order, which this list follows, so each missing
    // control records its own failure in that order. RunTimer requires the window to hold an
    // ExamPanel.
    explicit MainWindowControls(const QWidget& w)
        : topPanel(Control<QFrame>(w, "Frame2")), questionLine(Control<QLabel>(w, "Num_Label1")),
          timeLeftLabel(Control<QLabel>(w, "Time_Left")), timeLeft(Control<QLabel>(w, "TimeLeft")),
          buttonPanel(Control<QFrame>(w, "Frame1")),
          choosePrompt(Control<QLabel>(w, "Label3")), choices{Control<QRadioButton>(w, "Option1"),
                                                              Control<QRadioButton>(w, "Option2"),
                                                              Control<QRadioButton>(w, "Option3"),
                                                              Control<QRadioButton>(w, "Option4"),
                                                              Control<QRadioButton>(w, "Option5"),
                                                              Control<QRadioButton>(w, "Option6")},
          checks{Control<QCheckBox>(w, "Check1"), Control<QCheckBox>(w, "Check2"), Control<QCheckBox>(w, "Check3"),
                 Control<QCheckBox>(w, "Check4"), Control<QCheckBox>(w, "Check5"), Control<QCheckBox>(w, "Check6")},
          startButton(Control<QPushButton>(w, "Start_Test")), previousButton(Control<QPushButton>(w, "Back_Command1")),
          nextButton(Control<QPushButton>(w, "Command2")), finishButton(Control<QPushButton>(w, "Finish")),
          viewAnswerButton(Control<QPushButton>(w, "ViewAnswer")), endButton(Control<QPushButton>(w, "EndExam")),
          countdownTimer(RunTimer(w, "Timer1")), finishDelayTimer(RunTimer(w, "Timer2")),
          pane(Control<HtmlPane>(w, "WebBrowser1")), progressBar(Control<QProgressBar>(w, "ProgressBar1")),
          fileMenu(Control<QMenu>(w, "fileMenu")), newMenu(Control<QMenu>(w, "newMenuItem")),
          selectQuizMenu(Control<QMenu>(w, "mnuReviewExams")), selectExamMenu(Control<QMenu>(w, "mnuPracticeExams")),
          loadMenu(Control<QMenu>(w, "Restore")), loadQuizMenu(Control<QMenu>(w, "mnuLoadReview")),
          loadExamMenu(Control<QMenu>(w, "mnuLoadP")), scoresMenu(Control<QMenu>(w, "mnuViewScore")),
          practiseMenu(Control<QMenu>(w, "practiseMenu")), helpMenu(Control<QMenu>(w, "HelpMenu")),
          progressAction(Control<QAction>(w, "progressAction")),
          saveProgressAction(Control<QAction>(w, "Save_Progress")), optionsAction(Control<QAction>(w, "mnuOptions")),
          exitAction(Control<QAction>(w, "quitMenuItem")), aboutAction(Control<QAction>(w, "AboutItem")),
          flagButton(Control<QPushButton>(w, "flagButton")), overviewButton(Control<QPushButton>(w, "overviewButton"))
    {
    }

    QFrame* topPanel;
    QLabel* questionLine;
    QLabel* timeLeftLabel;
    QLabel* timeLeft;
    QFrame* buttonPanel;
    QLabel* choosePrompt;
    // Option1 is index 0, through Option6 at index 5.
    std::array<QRadioButton*, 6> choices;
    // The same places as check boxes, for a question with several right choices.
    std::array<QCheckBox*, 6> checks;
    // The buttons' design names differ from the field names: for example, nextButton is Command2
    // and endButton is EndExam.
    QPushButton* startButton;
    QPushButton* previousButton;
    QPushButton* nextButton;
    QPushButton* finishButton;
    QPushButton* viewAnswerButton;
    QPushButton* endButton;
    // Timer1 and Timer2 belong to the exam panel's run controller, not to the window's own child
    // tree.
    QTimer* countdownTimer;
    QTimer* finishDelayTimer;
    HtmlPane* pane;
    QProgressBar* progressBar;
    // A menu is matched under the window that holds its menu bar, by the rule in OwnerWindow.
    QMenu* fileMenu;
    QMenu* newMenu;
    QMenu* selectQuizMenu;
    QMenu* selectExamMenu;
    QMenu* loadMenu;
    QMenu* loadQuizMenu;
    QMenu* loadExamMenu;
    QMenu* scoresMenu;
    QMenu* practiseMenu;
    QMenu* helpMenu;
    // An action is owned through its nearest widget parent; an action parented only to a menu
    // climbs past the menu to reach the window.
    QAction* progressAction;
    QAction* saveProgressAction;
    QAction* optionsAction;
    QAction* exitAction;
    QAction* aboutAction;
    // The last two buttons use their field names as object names, unlike the design names above.
    QPushButton* flagButton;
    QPushButton* overviewButton;
};

// Any of the three overloads gives the same struct for the same main window.
inline MainWindowControls Ui(const MainWindow& w)
{
    return MainWindowControls(w);
}
// The panel's top frame leads to the main window that holds the panel.
inline MainWindowControls Ui(const ExamPanel& exam)
{
    return MainWindowControls(*exam.TopPanel().window());
}
// window() of the status bar is the main window it sits in.
inline MainWindowControls Ui(const MainStatusBar& bar)
{
    return MainWindowControls(*bar.window());
}

// The Yes/No windows, each with the design names of its buttons.
struct QuestionControls {
    // The Yes and No buttons have different design names in each window, so the caller passes
    // them; the question label is Label1 in all three.
    QuestionControls(const QWidget& w, const char* yes, const char* no)
        : question(Control<QLabel>(w, "Label1")), yesButton(Control<QPushButton>(w, yes)),
          noButton(Control<QPushButton>(w, no))
    {
    }
    QLabel* question;
    QPushButton* yesButton;
    QPushButton* noButton;
};

// EndExamDialog and ExitConfirmation share OKButton and CancelButton.
inline QuestionControls Ui(const EndExamDialog& d)
{
    return QuestionControls(d, "OKButton", "CancelButton");
}
inline QuestionControls Ui(const ExitConfirmation& d)
{
    return QuestionControls(d, "OKButton", "CancelButton");
}
// Here Yes is Command2 and No is Command1, which is the reverse of the numeric order.
inline QuestionControls Ui(const CloseExplanationDialog& d)
{
    return QuestionControls(d, "Command2", "Command1");
}

struct ViewAnswerControls {
    // The answer dialog's pane has the same design name as the main window's pane, WebBrowser1.
    // The owner check keeps the two apart when both are open.
    explicit ViewAnswerControls(const QWidget& w)
        : pane(Control<HtmlPane>(w, "WebBrowser1")), okButton(Control<QPushButton>(w, "OK"))
    {
    }
    HtmlPane* pane;
    QPushButton* okButton;
};

inline ViewAnswerControls Ui(const ViewAnswerDialog& d)
{
    return ViewAnswerControls(d);
}

struct AboutControls {
    // The company line is found under the design name Label2, not a name of its own.
    explicit AboutControls(const QWidget& w)
        : title(Control<QLabel>(w, "lblTitle")), version(Control<QLabel>(w, "lblVersion")),
          description(Control<QLabel>(w, "lblDescription")), company(Control<QLabel>(w, "Label2")),
          disclaimer(Control<QLabel>(w, "lblDisclaimer")), okButton(Control<QPushButton>(w, "cmdOK"))
    {
    }
    QLabel* title;
    QLabel* version;
    QLabel* description;
    QLabel* company;
    QLabel* disclaimer;
    QPushButton* okButton;
};

inline AboutControls Ui(const AboutBox& d)
{
    return AboutControls(d);
}

struct SplashControls {
    // Frame1 and Label1 are also design names used in other windows; the owner check limits each
    // lookup to the splash screen itself.
    explicit SplashControls(const QWidget& w)
        : frame(Control<QFrame>(w, "Frame1")), title(Control<QLabel>(w, "Label1")),
          company(Control<QLabel>(w, "Label2")), warning(Control<QLabel>(w, "lblWarning")),
          timer(Control<QTimer>(w, "Timer2"))
    {
    }
    QFrame* frame;
    QLabel* title;
    QLabel* company;
    QLabel* warning;
    // Unlike the run timers, this timer goes through Control, so it needs a widget above it that
    // leads to the splash window.
    QTimer* timer;
};

inline SplashControls Ui(const SplashScreen& s)
{
    return SplashControls(s);
}

struct ResultsControls {
    // Most of these controls have design names, such as Expl_Next and Command3; only the last two
    // buttons are named after their fields.
    explicit ResultsControls(const QWidget& w)
        : scoreFrame(Control<QFrame>(w, "Frame2")), scoreCaption(Control<QLabel>(w, "Label1")),
          scoreValue(Control<QLabel>(w, "Label2")), questionNumber(Control<QLabel>(w, "QuestionNumber")),
          pane(Control<HtmlPane>(w, "WebBrowser1")), buttonFrame(Control<QFrame>(w, "Frame1")),
          previousButton(Control<QPushButton>(w, "Expl_Back")), nextButton(Control<QPushButton>(w, "Expl_Next")),
          closeButton(Control<QPushButton>(w, "Command3")), exitButton(Control<QPushButton>(w, "Expl_Exit")),
          printButton(Control<QPushButton>(w, "cmdPrintQuestions")),
          reviewButton(Control<QPushButton>(w, "reviewButton")), exportButton(Control<QPushButton>(w, "exportButton"))
    {
    }
    QFrame* scoreFrame;
    QLabel* scoreCaption;
    QLabel* scoreValue;
    QLabel* questionNumber;
    HtmlPane* pane;
    QFrame* buttonFrame;
    QPushButton* previousButton;
    QPushButton* nextButton;
    QPushButton* closeButton;
    QPushButton* exitButton;
    QPushButton* printButton;
    QPushButton* reviewButton;
    QPushButton* exportButton;
};

inline ResultsControls Ui(const ResultsWindow& w)
{
    return ResultsControls(w);
}

struct ReviewControls {
    // Every object name here matches its field name.
    explicit ReviewControls(const QWidget& w)
        : filterLabel(Control<QLabel>(w, "filterLabel")), filterList(Control<QComboBox>(w, "filterList")),
          questionLine(Control<QLabel>(w, "questionLine")), pane(Control<HtmlPane>(w, "pane")),
          previousButton(Control<QPushButton>(w, "previousButton")), nextButton(Control<QPushButton>(w, "nextButton")),
          closeButton(Control<QPushButton>(w, "closeButton"))
    {
    }
    QLabel* filterLabel;
    QComboBox* filterList;
    QLabel* questionLine;
    HtmlPane* pane;
    QPushButton* previousButton;
    QPushButton* nextButton;
    QPushButton* closeButton;
};

inline ReviewControls Ui(const ReviewWindow& w)
{
    return ReviewControls(w);
}

struct ProgressControls {
    // charts and readiness are looked up as plain QWidget, so a widget of any type with that name
    // matches. The chart fields require the exact chart types named in ProgressCharts.h.
    explicit ProgressControls(const QWidget& w)
        : emptyNote(Control<QLabel>(w, "emptyNote")), charts(Control<QWidget>(w, "charts")),
          bankLabel(Control<QLabel>(w, "bankLabel")), bankChooser(Control<QComboBox>(w, "bankChooser")),
          trendChart(Control<ScoreTrendChart>(w, "trendChart")), quizHeading(Control<QLabel>(w, "quizHeading")),
          quizBars(Control<QuizScoreBars>(w, "quizBars")), readiness(Control<QWidget>(w, "readiness")),
          readinessHeading(Control<QLabel>(w, "readinessHeading")),
          readinessTable(Control<QTableWidget>(w, "readinessTable")),
          readinessNote(Control<QLabel>(w, "readinessNote")),
          readinessChart(Control<ReadinessTrendChart>(w, "readinessChart")),
          skippedNote(Control<QLabel>(w, "skippedNote")), closeButton(Control<QPushButton>(w, "closeButton"))
    {
    }
    QLabel* emptyNote;
    QWidget* charts;
    QLabel* bankLabel;
    QComboBox* bankChooser;
    ScoreTrendChart* trendChart;
    QLabel* quizHeading;
    QuizScoreBars* quizBars;
    QWidget* readiness;
    QLabel* readinessHeading;
    QTableWidget* readinessTable;
    QLabel* readinessNote;
    ReadinessTrendChart* readinessChart;
    QLabel* skippedNote;
    QPushButton* closeButton;
};

inline ProgressControls Ui(const ProgressWindow& w)
{
    return ProgressControls(w);
}

struct OptionsControls {
    // The settings frame is a QGroupBox named Frame1, and finishButton carries the design name
    // Next.
    explicit OptionsControls(const QWidget& w)
        : settingsFrame(Control<QGroupBox>(w, "Frame1")), timeLabel(Control<QLabel>(w, "Label1")),
          hourLabel(Control<QLabel>(w, "Label2")), minuteLabel(Control<QLabel>(w, "Label3")),
          secondLabel(Control<QLabel>(w, "Label4")), fontSizeLabel(Control<QLabel>(w, "Label5")),
          hourList(Control<QComboBox>(w, "Combo1")), minuteList(Control<QComboBox>(w, "Combo2")),
          secondList(Control<QComboBox>(w, "Combo3")), fontSizeList(Control<QComboBox>(w, "Combo4")),
          finishButton(Control<QPushButton>(w, "Next")), cancelButton(Control<QPushButton>(w, "Cancel")),
          passMarkBox(Control<QSpinBox>(w, "passMarkBox"))
    {
    }
    QGroupBox* settingsFrame;
    QLabel* timeLabel;
    QLabel* hourLabel;
    QLabel* minuteLabel;
    QLabel* secondLabel;
    QLabel* fontSizeLabel;
    QComboBox* hourList;
    QComboBox* minuteList;
    QComboBox* secondList;
    QComboBox* fontSizeList;
    QPushButton* finishButton;
    QPushButton* cancelButton;
    QSpinBox* passMarkBox;  // the pass mark, 1 to 100 %
};

inline OptionsControls Ui(const OptionsWizard& w)
{
    return OptionsControls(w);
}

}  // namespace qav::test
