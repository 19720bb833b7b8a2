/*
 * Builds the main window's menus, its exam panels and its HTML pane, then ties them to the
 * Session. Menu choices and panel signals call session methods, and session signals refresh the
 * menus, the status bar, the pane and the exam panel. Side windows (exit question, About box,
 * options, progress, custom exam) are made on demand, kept in members and reused while they exist;
 * the results window is remade for each set of results. A close request never closes the window;
 * it raises the exit question, whose confirmation hands the end to the session. While key preview
 * is on, an application-wide event filter passes this window's single-character key presses to the
 * exam panel before its controls act on them.
 */
#include "app/ui/MainWindow.h"

#include "app/ui/AboutBox.h"
#include "app/ui/CatalogueMenus.h"
#include "app/ui/ExitConfirmation.h"
#include "common/ui/BusyCursor.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "common/PanelLayout.h"
#include "common/ui/PanelArranger.h"
#include "common/ui/ScreenFit.h"
#include "exam/ui/CustomExamWindow.h"
#include "exam/ui/ExamPanel.h"
#include "results/ui/ResultsWindow.h"
#include "savedwork/ui/MissedQuestionsMenu.h"
#include "savedwork/ui/ProgressWindow.h"
#include "savedwork/ui/ScoreMenu.h"
#include "settings/ui/OptionsWizard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace qav {
namespace {

QAction* NamedAction(QMenu* menu, const QString& caption, const char* name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* NamedMenu(QMenu* menu, const char* name)
{
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

}  // namespace

// The three steps keep this order: BuildParts hands the menus to the catalogue, score and
// missed-question helpers, and FollowSession connects to those helpers.
MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("Form1"));
    BuildMenus();
    BuildParts();
    FollowSession();
    OpenWithinScreen(*this, QSize(960, 720));
}

MainWindow::~MainWindow()
{
    // The application-wide event filter is removed before the window goes, so no key press is
    // filtered through a destroyed object.
    SetKeyPreview(false);
    // The results window is a window of its own, not a child of this one.
    delete results_.data();
}

void MainWindow::BuildMenus()
{
    // The usual access keys; the captions read as they are, one letter underlined.
    fileMenu_ = NamedMenu(menuBar()->addMenu(tr("&File")), "fileMenu");
    newMenu_ = NamedMenu(fileMenu_->addMenu(tr("&New Domain Quiz or Exam")), "newMenuItem");
    selectQuizMenu_ = NamedMenu(newMenu_->addMenu(tr("Select Domain &Quiz")), "mnuReviewExams");
    selectExamMenu_ = NamedMenu(newMenu_->addMenu(tr("Select &Exam")), "mnuPracticeExams");
    customExamAction_ = NamedAction(newMenu_, tr("&Custom Exam..."), "customExamAction");
    fileMenu_->addSeparator();
    loadMenu_ = NamedMenu(fileMenu_->addMenu(tr("&Load Previous Domain Quiz or Exam")), "Restore");
    loadQuizMenu_ = NamedMenu(loadMenu_->addMenu(tr("Load Domain &Quiz")), "mnuLoadReview");
    loadExamMenu_ = NamedMenu(loadMenu_->addMenu(tr("Load &Exam")), "mnuLoadP");
    loadCustomExamAction_ = NamedAction(loadMenu_, tr("Load &Custom Exam"), "loadCustomExamAction");
    // Load Custom Exam stays disabled until savedWorkChanged reports custom progress.
    loadCustomExamAction_->setEnabled(false);
    scoresMenu_ = NamedMenu(fileMenu_->addMenu(tr("&View Previous Scores")), "mnuViewScore");
    progressAction_ = NamedAction(fileMenu_, tr("View &Progress"), "progressAction");
    practiseMenu_ = NamedMenu(fileMenu_->addMenu(tr("Practise &Missed Questions")), "practiseMenu");
    saveProgressAction_ = NamedAction(fileMenu_, tr("&Save Domain Quiz or Exam"), "Save_Progress");
    saveProgressAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fileMenu_->addSeparator();
    optionsAction_ = NamedAction(fileMenu_, tr("&Options"), "mnuOptions");
    fileMenu_->addSeparator();
    exitAction_ = NamedAction(fileMenu_, tr("E&xit"), "quitMenuItem");
    // Asks, as every way out does.
    exitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    helpMenu_ = NamedMenu(menuBar()->addMenu(tr("&Help")), "HelpMenu");
    aboutAction_ = NamedAction(helpMenu_, tr("&About"), "AboutItem");
}

void MainWindow::BuildParts()
{
    auto* central = new PanelClientArea(this);
    pane_ = new HtmlPane(central);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);

    catalogue_ =
        new CatalogueMenus(CatalogueMenus::Menus{selectQuizMenu_, selectExamMenu_, loadQuizMenu_, loadExamMenu_}, this);
    scoreMenu_ = new ScoreMenu(*scoresMenu_, this);
    missedMenu_ = new MissedQuestionsMenu(*practiseMenu_, this);
    exam_ = new ExamPanel(session_.Controller(), session_.Bank(), session_.Log(), session_.Pages(), session_.Options(), *pane_,
                          *saveProgressAction_, central);

    exam_->TopPanel().move(0, kTopPanelTop);
    browserTop_ = kTopPanelTop + exam_->TopPanel().height() + kBrowserGap;
    // The smallest client area that holds both panels whole and some of the
    // pane between them; the window adds its menu and status bars.
    const int margins = central->logicalDpiY() > 0 ? kVerticalMarginNormal * central->logicalDpiY() / 1440 : 46;
    // The minimum width is the wider of the two panels plus kSideRoom on each side; the minimum
    // height stacks the pane's top, its minimum height, the margins and the button panel.
    central->setMinimumSize(std::max(exam_->TopPanel().width(), exam_->ButtonPanel().width()) + 2 * kSideRoom,
                            browserTop_ + kMinimumPaneHeight + margins + exam_->ButtonPanel().height());
    setCentralWidget(central);
    // The panels are arranged again on every resize of the client area; changeEvent covers
    // window-state changes.
    connect(central, &PanelClientArea::resized, this, &MainWindow::ArrangeMainWindow);
    // Tab moves from the pane straight to the exam panel's first choice.
    QWidget::setTabOrder(pane_, &exam_->FirstChoice());

    // What the candidate asks for.
    connect(catalogue_, &CatalogueMenus::selectChosen, this,
            [this](BankKind kind, int index) { session_.SelectBank(kind, index); });
    connect(catalogue_, &CatalogueMenus::loadChosen, this,
            [this](BankKind kind, int index) { session_.LoadSavedRun(kind, index); });
    connect(scoreMenu_, &ScoreMenu::scoreChosen, this, [this](const QString& path) { session_.OpenSavedScore(path); });
    connect(missedMenu_, &MissedQuestionsMenu::bankChosen, this,
            [this](BankKind kind, int index) { session_.PractiseMissedQuestions(kind, index); });
    connect(saveProgressAction_, &QAction::triggered, this, [this] { session_.SaveProgress(); });
    connect(optionsAction_, &QAction::triggered, this, [this] { OpenOptions(); });
    connect(exitAction_, &QAction::triggered, this, [this] { close(); });
    connect(aboutAction_, &QAction::triggered, this, [this] { ShowAbout(); });
    connect(progressAction_, &QAction::triggered, this, [this] { ShowProgress(); });
    connect(customExamAction_, &QAction::triggered, this, [this] { OpenCustomExam(); });
    connect(loadCustomExamAction_, &QAction::triggered, this, [this] { session_.LoadCustomRun(); });
    // The other windows close before FinishRun, so no dialog over the run stays open while the run
    // finishes.
    connect(&session_.Controller(), &RunController::delayedFinishDue, this, [this] {
        CloseOtherWindows();
        session_.FinishRun();
    });
    // The end-exam dialog is closed through the callback EndRun is given, so the session decides
    // when it goes.
    connect(exam_, &ExamPanel::endConfirmed, this,
            [this] { session_.EndRun([this] { exam_->CloseEndExamDialog(); }); });
}

void MainWindow::FollowSession()
{
    connect(&session_, &Session::catalogueListed, this, [this] { catalogue_->Rebuild(session_.Catalogue()); });
    // A change to saved work refreshes the load entries, the score and missed-question menus and
    // the custom load action together, all from the same SavedWorkOffered entries.
    connect(&session_, &Session::savedWorkChanged, this, [this] {
        const SavedWorkEntries& offered = session_.SavedWorkOffered();
        catalogue_->ShowLoadEntries(session_.Catalogue(), offered.ExamProgress, offered.QuizProgress);
        scoreMenu_->Rebuild(offered.Scores);
        missedMenu_->Rebuild(session_.Catalogue(), offered.BanksWithScores);
        loadCustomExamAction_->setEnabled(offered.CustomProgress);
    });
    // When the miss counts arrive, only the missed-question menu is rebuilt.
    connect(&session_, &Session::practiseCountsReady, this,
            [this] { missedMenu_->Rebuild(session_.Catalogue(), session_.SavedWorkOffered().BanksWithScores); });
    // A candidate who opens a menu before its entries or counts are in waits
    // for them.
    connect(scoresMenu_, &QMenu::aboutToShow, &session_, &Session::ReadPendingScores);
    connect(practiseMenu_, &QMenu::aboutToShow, &session_, &Session::CountMisses);
    connect(&session_, &Session::bankLoading, this, [this] {
        // The bar restarts at 1 for each bank load; bankLoadStep then advances it, and bankLoaded
        // hides it again.
        statusBar_->ShowProgress(1);
        statusBar_->SetStatus(tr("Please wait while the questions are loaded..."));
    });
    connect(&session_, &Session::bankLoadStep, statusBar_, &MainStatusBar::StepProgress);
    connect(&session_, &Session::bankLoaded, this, [this] {
        statusBar_->SetStatus(tr("Ready"));
        statusBar_->HideProgress();
    });
    connect(&session_, &Session::pageToShow, this, [this](const QString& fragment) {
        ShowPage(*pane_, session_.Pages(), fragment, session_.Options().QuestionFontSize);
    });
    connect(&session_, &Session::messageToShow, this,
            [this](const QString& text) { pane_->Navigate(QStringLiteral("about:") + text); });
    connect(&session_, &Session::runChanged, exam_, &ExamPanel::Refresh);
    connect(&session_, &Session::runResumed, exam_, &ExamPanel::ShowResumedRun);
    connect(&session_, &Session::wentIdle, this, [this] {
        // Going idle turns key preview on, so answer keys reach the exam panel, and it clears the
        // progress bar and the status.
        SetKeyPreview(true);
        statusBar_->HideProgress();
        statusBar_->SetStatus(tr("Ready"));
    });
    connect(&session_, &Session::resultsReady, this, [this](const QDateTime& runDate) {
        // The main window hides while the results show and reappears when the results window
        // reports closedToIdle.
        hide();
        OpenResults(runDate);
    });
}

void MainWindow::ArrangeMainWindow()
{
    ArrangeClientPanels(*this, *centralWidget(), exam_->TopPanel(), *pane_, exam_->ButtonPanel(), statusBar_->height(),
                        browserTop_);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Window-state changes such as maximising also arrange the panels.
    if (event->type() == QEvent::WindowStateChange)
        ArrangeMainWindow();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Only the first paint schedules the follow-up work; painted_ stays true for the window's
    // life.
    if (painted_)
        return;
    painted_ = true;
    // Once this paint is on screen: what start-up left pending reads the
    // history, which may be long.
    QTimer::singleShot(0, this, [this] {
        // The zero timer runs this after the current paint returns; the miss count starts before
        // firstPainted, on which main sets the window icon.
        session_.StartCountingMisses();
        emit firstPainted();
    });
}

void MainWindow::StartUp()
{
    setWindowTitle(kApplicationTitle);
    exitAction_->setText(tr("E&xit %1").arg(kApplicationTitle));
    aboutAction_->setText(tr("&About %1").arg(kApplicationTitle));
    session_.StartUp();
    // The empty progress bar in the second panel, after the idle state hid it.
    statusBar_->ShowProgress(0);
}

void MainWindow::OpenResults(const QDateTime& runDate)
{
    // Any earlier results window is scheduled for deletion, so one results window is held at a
    // time, built on the session's current run.
    if (results_)
        results_->deleteLater();
    results_ = new ResultsWindow(session_.Run(), session_.Bank(), session_.Platform(), session_.Pages(),
                                 session_.Options(), runDate, session_.SettingsFile(), session_.ResultDomains());
    // Leaving the results for idle returns the session to idle before the main window shows again;
    // asking to exit from there raises the same exit question.
    connect(results_, &ResultsWindow::closedToIdle, this, [this] {
        session_.ReturnToIdle();
        show();
    });
    connect(results_, &ResultsWindow::exitAsked, this, [this] { AskToExit(); });
    results_->show();
}

ResultsWindow* MainWindow::Results() const
{
    return results_.data();
}

ExitConfirmation* MainWindow::ExitQuestion() const
{
    return exitConfirmation_.data();
}

void MainWindow::AskToExit()
{
    // The exit question is made only while none is held; otherwise the existing one is shown and
    // brought forward.
    if (!exitConfirmation_) {
        exitConfirmation_ = new ExitConfirmation(this);
        connect(exitConfirmation_, &ExitConfirmation::confirmed, this, [this] {
            // The program ends in there; only a save the candidate asked for
            // that failed brings the window back, and then the question goes.
            session_.ExitConfirmed([this] {
                if (exitConfirmation_)
                    exitConfirmation_->close();
            });
        });
    }
    exitConfirmation_->show();
    exitConfirmation_->raise();
    exitConfirmation_->activateWindow();
}

AboutBox* MainWindow::About() const
{
    return about_.data();
}

void MainWindow::ShowAbout()
{
    // Building or showing the About box runs inside the error log's Trap under the About log site,
    // so an exception there goes to that site.
    session_.Log().Trap(logsite::About, [&] {
        if (!about_)
            about_ = new AboutBox(BuiltVersion(), this);
        about_->show();
        about_->raise();
    });
}

OptionsWizard* MainWindow::OptionsWindow() const
{
    return options_.data();
}

void MainWindow::OpenOptions()
{
    session_.Log().Trap(logsite::OpenOptions, [&] {
        // The options are reread on every call, even when an open window only comes forward.
        session_.ReadOptions();
        // The window is application-modal, so this entry cannot be reached while
        // it is open; should it be called anyway, the open window comes forward
        // instead of stacking a second one.
        if (options_) {
            options_->raise();
            options_->activateWindow();
            return;
        }
        // The wizard applies its chosen values through the session's ApplyOptions, and the lambda
        // hands that call's result back to the wizard.
        options_ = new OptionsWizard(
            session_.Options(), [this](const OptionValues& chosen) { return session_.ApplyOptions(chosen); },
            session_.Log(), this);
        options_->ShowCurrentValues();
        // A window manager need not hand the keyboard back to the window the
        // wizard stood over: it is taken back, however the wizard closes.
        connect(options_, &QDialog::finished, this, [this] {
            if (isVisible()) {
                raise();
                activateWindow();
            }
        });
        // show(), not exec(): no nested event loop, so the countdown goes on and
        // can close the window when the time is up.
        options_->show();
    });
}

ProgressWindow* MainWindow::Progress() const
{
    return progress_.data();
}

void MainWindow::ShowProgress()
{
    if (!progress_) {
        // Collecting progress and readiness shows a busy cursor for as long as the session works;
        // the two stamp lambdas go without one.
        const auto collect = [this] {
            const BusyCursor busy;
            return session_.CollectProgress();
        };
        const auto stamp = [this] { return session_.ProgressStamp(); };
        const auto readiness = [this] {
            const BusyCursor busy;
            return session_.CollectReadiness();
        };
        const auto readinessStamp = [this] { return session_.ReadinessStamp(); };
        progress_ = new ProgressWindow(ProgressWindow::Sources{collect, stamp, readiness, readinessStamp}, this);
    }
    // Every call refreshes the window's data, whether the window was just made or reused.
    progress_->Refresh();
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

CustomExamWindow* MainWindow::CustomExam() const
{
    return customExam_;
}

void MainWindow::OpenCustomExam()
{
    if (!customExam_) {
        std::vector<CustomDomain> domains;
        {
            // The busy cursor ends with this block, before the window is built.
            const BusyCursor busy;
            // The time per question offered is the options' of now.
            session_.ReadOptions();
            domains = session_.CustomExamDomains();
        }
        customExam_ = new CustomExamWindow(std::move(domains), session_.Options().TimePerQuestion(), this);
        customExam_->setAttribute(Qt::WA_DeleteOnClose);
        connect(customExam_, &CustomExamWindow::startRequested, this,
                [this](const CustomExamRequest& request) { session_.StartCustomExam(request); });
    }
    customExam_->show();
    customExam_->raise();
    customExam_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close is always refused and the exit question decides, so the Exit menu entry and the
    // window's own close button take the same path.
    event->ignore();
    AskToExit();
}

void MainWindow::CloseOtherWindows()
{
    // Every side window and dialog that may be open is closed, and the save prompt is dismissed,
    // before a delayed finish goes on.
    if (options_)
        options_->close();
    if (customExam_)
        customExam_->close();
    exam_->CloseEndExamDialog();
    if (exitConfirmation_)
        exitConfirmation_->close();
    if (results_)
        results_->CloseQuestion();
    exam_->CloseViewAnswer();
    exam_->CloseOverview();
    // The save prompt: closed without saving.
    session_.Platform().DismissQuestions();
    if (about_)
        about_->close();
    if (progress_)
        progress_->close();
}

void MainWindow::SetKeyPreview(bool on)
{
    // A repeated call with the same state does nothing, so the filter is installed at most once.
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    // When turning off, qApp is checked first, so removal is skipped when no application object
    // exists.
    if (on)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the window sees every key press meant for it or its controls
    // first, and passes it on unchanged.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    // Past these checks, only key presses on widgets inside this window go on; all other events
    // pass through untouched.
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // A key a control leaves unused travels up to its parents as the same
    // event; the window acts on it once, at its first receiver.
    const bool travellingUp =
        event == lastKeyEvent_ && lastKeyReceiver_ && widget == lastKeyReceiver_->parentWidget();
    // For example, a key ignored by a radio button inside the button panel reaches the panel as
    // the same event. The panel is the button's parent, so travellingUp is true and the key is not
    // handled a second time.
    lastKeyEvent_ = event;
    lastKeyReceiver_ = widget;
    if (!travellingUp) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only keys that produce exactly one character go to the exam panel, with their modifiers;
        // arrows and other keys without text pass by.
        if (text.size() == 1) {
            // The answer keys need the window to see every key before its controls.
            SetKeyPreview(true);
            exam_->AnswerKey(text.at(0).unicode(), key->modifiers());
        }
    }
    // The event is always passed on, so the controls still receive the key.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qav
