#include "app/ui/MainWindow.h"

#include "app/ui/CatalogueMenus.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "exam/ui/ExamPanel.h"
#include "questionbank/ui/BankOpener.h"
#include "settings/OptionsFile.h"
#include "settings/ui/OptionsController.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qav {
namespace {

const QString kWelcomePage = QStringLiteral("Select a new Domain Quiz or Exam from the file menu to begin");

QAction* NamedAction(QMenu* menu, const QString& caption, const char* name)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

MainWindow::MainWindow(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state)
{
    setObjectName(QStringLiteral("Form1"));
    BuildMenus();
    BuildParts();
    resize(900, 680);
}

MainWindow::~MainWindow()
{
    SetKeyPreview(false);
}

void MainWindow::BuildMenus()
{
    fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    newMenu = fileMenu->addMenu(QStringLiteral("New Domain Quiz or Exam"));
    selectQuizMenu = newMenu->addMenu(QStringLiteral("Select Domain Quiz"));
    selectExamMenu = newMenu->addMenu(QStringLiteral("Select Exam"));
    fileMenu->addSeparator();
    loadMenu = fileMenu->addMenu(QStringLiteral("Load Previous Domain Quiz or Exam"));
    loadQuizMenu = loadMenu->addMenu(QStringLiteral("Load Domain Quiz"));
    loadExamMenu = loadMenu->addMenu(QStringLiteral("Load Exam"));
    scoresMenu = fileMenu->addMenu(QStringLiteral("View Previous Scores"));
    noScoresEntry = NamedAction(scoresMenu, QStringLiteral("No scores available"), "mnuScore01_0");
    saveProgressAction = NamedAction(fileMenu, QStringLiteral("Save Domain Quiz or Exam"), "Save_Progress");
    fileMenu->addSeparator();
    optionsAction = NamedAction(fileMenu, QStringLiteral("Options"), "mnuOptions");
    fileMenu->addSeparator();
    exitAction = NamedAction(fileMenu, QStringLiteral("Exit"), "quitMenuItem");
    helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    aboutAction = NamedAction(helpMenu, QStringLiteral("About"), "AboutItem");
}

void MainWindow::BuildParts()
{
    auto* central = new QWidget(this);
    pane_ = new HtmlPane(central);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);

    bankOpener_ = std::make_unique<BankOpener>(state_.Bank, state_.PassPhrase, state_.Data, *statusBar_, *pane_);
    options_ = std::make_unique<OptionsController>(state_.Options, state_.Data, *this);
    connect(optionsAction, &QAction::triggered, this, [this] { options_->OpenWizard(); });

    catalogue_ = new CatalogueMenus(
        state_.Catalogue, state_.Data, *bankOpener_,
        CatalogueMenus::Menus{selectQuizMenu, selectExamMenu, loadQuizMenu, loadExamMenu},
        CatalogueMenus::Choices{[this](BankKind kind, int i) { SelectBank(kind, i); },
                                [this](BankKind kind, int i) { LoadSavedRun(kind, i); }},
        this);

    exam_ = new ExamPanel(ExamPanel::State{state_.Run, state_.Bank, state_.Results}, state_.Data, *pane_,
                          *saveProgressAction,
                          ExamPanel::HandOvers{
                              [this] { HandOverFinishedRun(); },
                              [this] { ReturnToIdle(); },
                              // Saving progress arrives with the saved-work windows; until
                              // then ending a started run saves nothing.
                              [] {},
                              [this] { CloseOtherWindows(); },
                          },
                          central);

    auto* column = new QVBoxLayout(central);
    column->addWidget(exam_->topPanel);
    column->addWidget(pane_, 1);
    column->addWidget(exam_->buttonPanel);
    setCentralWidget(central);
}

bool MainWindow::StartUp()
{
    bool started = false;
    state_.Data.Trap(kMainWindowLogName, QStringLiteral("Form_Load()"), true, QString(), [&] {
        ProgramData& data = state_.Data;
        const QString root = data.CommonAppDataPath();
        DataPaths& paths = state_.Paths;
        paths.DataRoot = root + QStringLiteral("QORVA/MERIX/All");
        paths.LogFolder = paths.DataRoot + QStringLiteral("/Log");
        paths.UserFolder = paths.DataRoot + QStringLiteral("/User");

        setWindowTitle(kApplicationTitle);
        exitAction->setText(QStringLiteral("Exit ") + kApplicationTitle);
        aboutAction->setText(QStringLiteral("About ") + kApplicationTitle);

        // The installation creates these; the program never does. All five are
        // tested before anything touches them. A failed lookup leaves no root to
        // test under: the folders are missing, wherever the program was started.
        const QString folders[] = {root + QStringLiteral("QORVA"), root + QStringLiteral("QORVA/MERIX"),
                                   paths.DataRoot, paths.LogFolder, paths.UserFolder};
        bool allPresent = !root.isEmpty();
        for (const QString& folder : folders)
            allPresent = data.DirExists(folder) && allPresent;
        if (!allPresent) {
            state_.Platform.MessageBox(QStringLiteral("One or more required ") + kApplicationTitle
                                           + QStringLiteral(" data directories are missing. A re-installation of ")
                                           + kApplicationTitle + QStringLiteral(" is necessary."),
                                       kApplicationTitle);
            state_.Platform.EndProgram(1);
            return;
        }

        ReturnToIdle();

        statusBar_->progressBar->setValue(0);
        statusBar_->progressBar->setVisible(true);
        started = !data.Ended;
    });
    return started;
}

void MainWindow::ReturnToIdle()
{
    state_.Data.Trap(kMainWindowLogName, QStringLiteral("InitializeVariables()"), true, QString(), [&] {
        saveProgressAction->setEnabled(false);
        state_.Run.ExamStarted = false;
        catalogue_->Rebuild();
        if (state_.Data.Ended)
            return;
        RefreshSavedWorkEntries();
        exam_->ResetToIdle();
        SetKeyPreview(true);
        ShowPage(*pane_, state_.Data, kWelcomePage);
        statusBar_->progressBar->hide();
        statusBar_->SetStatus(QStringLiteral("Ready"));
    });
}

void MainWindow::RefreshSavedWorkEntries()
{
    state_.Data.Trap(kMainWindowLogName, QStringLiteral("Adjust_Menu()"), true, QString(), [&] {
        noScoresEntry->setEnabled(false);
        catalogue_->RefreshLoadEntries();
    });
}

void MainWindow::SelectBank(BankKind kind, int index)
{
    const CatalogueEntry* listed = state_.Catalogue.Entry(kind, index);
    if (!listed) {
        // The menu's design entry stands alone when the Questions folder holds
        // no bank of this kind; there is nothing to load behind it.
        state_.Platform.MessageBox(
            QStringLiteral("No question file is listed under this entry. Add question files to the Questions "
                           "folder beside the program and restart it."),
            kApplicationTitle);
        return;
    }
    const CatalogueEntry entry = *listed;
    state_.Data.Trap(
        kMainWindowLogName, kind == BankKind::Exam ? QStringLiteral("Chapter1_Click()") : QStringLiteral("Review1_Click()"),
        true, QStringLiteral("[FILE]") + entry.FileName + QLatin1Char('.'), [&] {
            // A run whose time ran out is no longer handed over once another
            // bank is chosen: that bank was never started.
            exam_->CancelDelayedFinish();
            exam_->timeLeft->setText(QString());
            exam_->ResetForNewBank();
            options_->ReadOptions();
            if (!bankOpener_->Open(state_.Platform.ProgramFolder() + QStringLiteral("/Questions/") + entry.FileName))
                return;
            state_.Run.ExamTitle = entry.Title;
            state_.Run.ExamFileName = entry.FileName;
            const TimeAllowance allowance = ComputeTimeAllowance(state_.Options, state_.Bank.QuestionCount);
            state_.Run.TimeLeftHours = allowance.Hours;
            state_.Run.TimeLeftMinutes = allowance.Minutes;
            state_.Run.TimeLeftSeconds = allowance.Seconds;
            exam_->ShowBankKind(kind);
        });
}

void MainWindow::LoadSavedRun(BankKind kind, int index)
{
    // Taking up the saved run arrives with the saved-work subsystem.
    if (kind == BankKind::Exam)
        state_.Data.Trap(kMainWindowLogName, QStringLiteral("ch01_Click()"), true, QString(),
                         [&] { SelectBank(kind, index); });
    else
        SelectBank(kind, index);
}

void MainWindow::HandOverFinishedRun()
{
    // Storing the run as a score file and the results window arrive with the
    // saved-work and results subsystems. Until then, once the finishing handler
    // has returned, the finished run is acknowledged and the window comes back
    // in its idle state, so the candidate is never left without a window.
    hide();
    QTimer::singleShot(0, this, [this] {
        state_.Platform.MessageBox(
            QStringLiteral("\"%1\" is finished. The results window is not available yet.").arg(state_.Run.ExamTitle),
            kApplicationTitle);
        ReturnToIdle();
        show();
    });
}

void MainWindow::CloseOtherWindows()
{
    options_->CloseWizard();
    exam_->CloseEndExamDialog();
    // The exit confirmation and the explanation-closing question arrive with
    // their windows.
    exam_->CloseViewAnswer();
    // The save prompt and the About window arrive with their windows.
}

void MainWindow::SetKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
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
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // A key a control leaves unused travels up to its parents as the same
    // event; the window acts on it once, at its first receiver.
    const bool travellingUp =
        event == lastKeyEvent_ && lastKeyReceiver_ && widget == lastKeyReceiver_->parentWidget();
    lastKeyEvent_ = event;
    lastKeyReceiver_ = widget;
    if (!travellingUp) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1) {
            // The answer keys need the window to see every key before its controls.
            SetKeyPreview(true);
            exam_->AnswerKey(text.at(0).unicode());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qav
