#include "app/ui/MainWindow.h"

#include "app/ui/AboutBox.h"
#include "app/ui/CatalogueMenus.h"
#include "app/ui/ExitConfirmation.h"
#include "common/SafeFile.h"
#include "common/ui/BusyCursor.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "common/ui/PanelArranger.h"
#include "exam/ExamKind.h"
#include "exam/ui/ExamPanel.h"
#include "app/ui/BankOpener.h"
#include "results/ui/ResultsWindow.h"
#include "savedwork/MissedQuestions.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ScoreProgress.h"
#include "savedwork/ui/MissedQuestionsMenu.h"
#include "savedwork/ui/ProgressWindow.h"
#include "savedwork/SavedWork.h"
#include "savedwork/ui/ScoreMenu.h"
#include "settings/OptionsFile.h"
#include "settings/ui/OptionsController.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>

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
    resize(960, 720);
}

MainWindow::~MainWindow()
{
    SetKeyPreview(false);
    // The results window is a window of its own, not a child of this one.
    delete results_.data();
}

void MainWindow::BuildMenus()
{
    // The usual access keys; the captions read as they are, one letter underlined.
    fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    newMenu = fileMenu->addMenu(QStringLiteral("&New Domain Quiz or Exam"));
    selectQuizMenu = newMenu->addMenu(QStringLiteral("Select Domain &Quiz"));
    selectExamMenu = newMenu->addMenu(QStringLiteral("Select &Exam"));
    fileMenu->addSeparator();
    loadMenu = fileMenu->addMenu(QStringLiteral("&Load Previous Domain Quiz or Exam"));
    loadQuizMenu = loadMenu->addMenu(QStringLiteral("Load Domain &Quiz"));
    loadExamMenu = loadMenu->addMenu(QStringLiteral("Load &Exam"));
    scoresMenu = fileMenu->addMenu(QStringLiteral("&View Previous Scores"));
    progressAction = NamedAction(fileMenu, QStringLiteral("View &Progress"), "progressAction");
    practiseMenu = fileMenu->addMenu(QStringLiteral("Practise &Missed Questions"));
    saveProgressAction = NamedAction(fileMenu, QStringLiteral("&Save Domain Quiz or Exam"), "Save_Progress");
    fileMenu->addSeparator();
    optionsAction = NamedAction(fileMenu, QStringLiteral("&Options"), "mnuOptions");
    fileMenu->addSeparator();
    exitAction = NamedAction(fileMenu, QStringLiteral("E&xit"), "quitMenuItem");
    helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    aboutAction = NamedAction(helpMenu, QStringLiteral("&About"), "AboutItem");
}

void MainWindow::BuildParts()
{
    auto* central = new PanelClientArea(this);
    pane_ = new HtmlPane(central);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);

    bankOpener_ = std::make_unique<BankOpener>(state_.Bank, state_.PassPhrase, state_.Log, state_.Pages,
                                               state_.Options, *statusBar_, *pane_);
    options_ = std::make_unique<OptionsController>(state_.Options, state_.Log, state_.Paths, *this);
    connect(optionsAction, &QAction::triggered, this, [this] { options_->OpenWizard(); });
    savedWork_ = std::make_unique<SavedWork>(state_.Run, state_.Bank, state_.Log, state_.Files, state_.Paths,
                                             [this] { RefreshSavedWorkEntries(); });
    connect(saveProgressAction, &QAction::triggered, this, [this] { savedWork_->SaveProgress(); });
    scoreMenu_ = new ScoreMenu(*scoresMenu, [this](const QString& path) { OpenSavedScore(path); }, this);
    missedMenu_ = new MissedQuestionsMenu(
        *practiseMenu, [this](BankKind kind, int index) { PractiseMissedQuestions(kind, index); }, this);
    connect(exitAction, &QAction::triggered, this, [this] { close(); });
    connect(aboutAction, &QAction::triggered, this, [this] { ShowAbout(); });
    connect(progressAction, &QAction::triggered, this, [this] { ShowProgress(); });

    catalogue_ = new CatalogueMenus(
        state_.Catalogue, state_.Log, state_.Paths, *bankOpener_,
        CatalogueMenus::Menus{selectQuizMenu, selectExamMenu, loadQuizMenu, loadExamMenu},
        CatalogueMenus::Choices{[this](BankKind kind, int i) { SelectBank(kind, i); },
                                [this](BankKind kind, int i) { LoadSavedRun(kind, i); }},
        this);

    exam_ = new ExamPanel(ExamPanel::State{state_.Run, state_.Bank}, state_.Log, state_.Pages, state_.Options, *pane_,
                          *saveProgressAction,
                          ExamPanel::HandOvers{
                              [this] { HandOverFinishedRun(); },
                              [this] { ReturnToIdle(); },
                              [this] { return savedWork_->OfferToSaveProgress() != SavedWork::Offer::Failed; },
                              [this] { CloseOtherWindows(); },
                          },
                          central);

    exam_->topPanel->move(0, kTopPanelTop);
    setCentralWidget(central);
    central->arrange = [this] { ArrangeMainWindow(); };
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    QWidget::setTabOrder(pane_, exam_->choices[0]);
}

void MainWindow::ArrangeMainWindow()
{
    ArrangeClientPanels(*this, *centralWidget(), *exam_->topPanel, *pane_, *exam_->buttonPanel, statusBar_->height(),
                        kBrowserTop);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        ArrangeMainWindow();
}

void MainWindow::StartUp()
{
    state_.Log.Trap(logsite::FormLoad, [&] {
        const QString root = CommonAppDataPath(state_.Platform);
        DataPaths& paths = state_.Paths;
        paths = DataPaths::Under(root, state_.Platform.ProgramFolder());

        setWindowTitle(kApplicationTitle);
        exitAction->setText(QStringLiteral("E&xit ") + kApplicationTitle);
        aboutAction->setText(QStringLiteral("&About ") + kApplicationTitle);

        // The installation creates these; the program never does. All five are
        // tested before anything touches them. A failed lookup leaves no root to
        // test under: the folders are missing, wherever the program was started.
        const QString folders[] = {root + QStringLiteral("QORVA"), root + QStringLiteral("QORVA/MERIX"),
                                   paths.DataRoot, paths.LogFolder, paths.UserFolder};
        bool allPresent = !root.isEmpty();
        for (const QString& folder : folders)
            allPresent = state_.Files.DirExists(folder) && allPresent;
        if (!allPresent) {
            state_.Platform.MessageBox(QStringLiteral("One or more required ") + kApplicationTitle
                                           + QStringLiteral(" data directories are missing. A re-installation of ")
                                           + kApplicationTitle + QStringLiteral(" is necessary."),
                                       kApplicationTitle);
            state_.Platform.EndProgram(1);
        }

        // Temporary files of saves that a crash or a kill cut short.
        safefile::RemoveLeftoversIn(paths.UserFolder);
        safefile::RemoveLeftoversIn(paths.LogFolder);

        ReturnToIdle();

        statusBar_->progressBar->setValue(0);
        statusBar_->progressBar->setVisible(true);
    });
}

void MainWindow::ReturnToIdle()
{
    state_.Log.Trap(logsite::InitializeVariables, [&] {
        saveProgressAction->setEnabled(false);
        state_.Run.ExamStarted = false;
        catalogue_->Rebuild();
        RefreshSavedWorkEntries();
        exam_->ResetToIdle();
        SetKeyPreview(true);
        ShowPage(*pane_, state_.Pages, kWelcomePage, state_.Options.QuestionFontSize());
        statusBar_->progressBar->hide();
        statusBar_->SetStatus(QStringLiteral("Ready"));
    });
}

void MainWindow::RefreshSavedWorkEntries()
{
    state_.Log.Trap(logsite::AdjustMenu, [&] {
        catalogue_->RefreshLoadEntries();
        const std::vector<ScoreEntry> scores = ScoreEntries(state_.Catalogue, state_.Paths.UserFolder);
        scoreMenu_->Rebuild(scores);
        missedMenu_->Rebuild(state_.Catalogue, BanksWithScores(state_.Catalogue, scores));
    });
}

bool MainWindow::MayReplaceRun()
{
    if (!state_.Run.ExamStarted || state_.Run.PractisingMissed)
        return true;
    // The question runs the event loop: the time can run out and hand the
    // run over meanwhile, and then there is nothing left to replace.
    const int handOvers = handOvers_;
    const SavedWork::Offer offer = savedWork_->OfferToSaveProgress();
    return offer != SavedWork::Offer::Failed && handOvers == handOvers_;
}

bool MainWindow::SelectBank(BankKind kind, int index)
{
    return MayReplaceRun() && LoadBank(kind, index);
}

bool MainWindow::LoadBank(BankKind kind, int index)
{
    const CatalogueEntry* listed = state_.Catalogue.Entry(kind, index);
    if (!listed) {
        // The menu's design entry stands alone when the Questions folder holds
        // no bank of this kind; there is nothing to load behind it.
        state_.Platform.MessageBox(
            QStringLiteral("No question file is listed under this entry. Add question files to the Questions "
                           "folder beside the program and restart it."),
            kApplicationTitle);
        return false;
    }
    const CatalogueEntry entry = *listed;
    state_.Log.Trap(
        kind == BankKind::Exam ? logsite::SelectExam : logsite::SelectQuiz,
        [&] {
            // A run whose time ran out is no longer handed over once another
            // bank is chosen: that bank was never started.
            exam_->CancelDelayedFinish();
            exam_->timeLeft->setText(QString());
            exam_->ResetForNewBank();
            options_->ReadOptions();
            bankOpener_->Open(state_.Paths.QuestionsFolder + entry.FileName);
            state_.Run.ExamTitle = entry.Title;
            state_.Run.ExamFileName = entry.FileName;
            SetTimeAllowance();
            exam_->ShowBankKind(kind);
        },
        QStringLiteral("[FILE]") + entry.FileName + QLatin1Char('.'));
    return true;
}

void MainWindow::SetTimeAllowance()
{
    const TimeAllowance allowance = ComputeTimeAllowance(state_.Options, state_.Bank.QuestionCount);
    state_.Run.TimeLeftHours = allowance.Hours;
    state_.Run.TimeLeftMinutes = allowance.Minutes;
    state_.Run.TimeLeftSeconds = allowance.Seconds;
}

void MainWindow::LoadSavedRun(BankKind kind, int index)
{
    if (!MayReplaceRun())
        return;
    const auto takeUp = [&] {
        if (!LoadBank(kind, index))
            return;
        const CatalogueEntry entry = *state_.Catalogue.Entry(kind, index);
        state_.Log.Trap(logsite::RestorePracticeExam, [&] {
            ApplySavedRun(ReadSavedRunFile(ProgressFilePath(state_.Paths.UserFolder, entry.FileName),
                                           state_.Bank.QuestionCount),
                          state_.Run);
            const QString kind = KindWord(ExamKindOf(state_.Run.ExamTitle));
            exam_->ShowResumedRun(ExamPanel::Resumed{
                entry.Title,
                [&] {
                    state_.Platform.MessageBox(QStringLiteral("Your previous ") + kind
                                                   + QStringLiteral(" has been loaded.\r\nPress OK to continue."),
                                               QStringLiteral("Load Existing ") + kind);
                },
                [&] {
                    state_.Platform.MessageBox(
                        QStringLiteral("Press the 'Finish' button to end and score your ") + kind + QLatin1Char('.'),
                        kApplicationTitle);
                },
                QStringLiteral("Click 'Finish' to end and score your ") + kind
                    + QStringLiteral(", or click the 'Previous' button to go back and re-check your test"),
            });
        });
        state_.Run.ExamStarted = true;
    };
    if (kind == BankKind::Exam)
        state_.Log.Trap(logsite::LoadExam, takeUp);
    else
        takeUp();
}

void MainWindow::OpenSavedScore(const QString& scoreFile)
{
    const std::optional<ListedBank> bank = BankOfScoreFile(state_.Catalogue, scoreFile);
    if (!bank || !MayReplaceRun() || !LoadBank(bank->Kind, bank->Index))
        return;
    SavedRun saved;
    try {
        saved = ReadSavedRunFile(scoreFile, state_.Bank.QuestionCount);
    } catch (const QavError&) {
        // Deleted or damaged since the menu was built: said plainly, and the
        // program goes on from the idle window.
        state_.Platform.MessageBox(QStringLiteral("The saved score cannot be opened. It may have been moved, "
                                                  "deleted or damaged."),
                                   kApplicationTitle);
        ReturnToIdle();
        return;
    }
    ApplySavedRun(saved, state_.Run);
    const QString kind = KindWord(ExamKindOf(state_.Run.ExamTitle));
    exam_->ShowResumedRun(ExamPanel::Resumed{
        QStringLiteral("Chapter: ") + state_.Run.ExamTitle,
        [&] {
            state_.Platform.MessageBox(
                QStringLiteral("Your previous ") + kind + QStringLiteral(" has been opened.\r\nPress OK to continue."),
                QStringLiteral("Open Existing ") + kind);
        },
        {},
        QString(),
    });
    exam_->StopCountdown();
    hide();
    // The report dates a reopened score by its file, as the score menu does.
    OpenResults(QFileInfo(scoreFile).lastModified());
}

void MainWindow::PractiseMissedQuestions(BankKind kind, int index)
{
    const CatalogueEntry* listed = state_.Catalogue.Entry(kind, index);
    if (!listed)
        return;
    const CatalogueEntry entry = *listed;
    const QString progressFile = ProgressFilePath(state_.Paths.UserFolder, entry.FileName);
    const auto missedIn = [&](const QuestionBank& bank) {
        return MissedQuestions(SavedScoresNewestFirst(progressFile, bank.QuestionCount), bank);
    };
    const auto nothingToPractise = [&] {
        state_.Platform.MessageBox(QStringLiteral("Your saved scores of ") + entry.Title
                                       + QStringLiteral(" missed no question, so there is nothing to practise."),
                                   kApplicationTitle);
    };
    // The misses are counted before anything is touched: with nothing to
    // practise, a run under way goes on as it was. A bank that does not load
    // here is loaded below, which reports why.
    QuestionBank bank;
    if (QuestionsFolderLoader(state_.Paths.QuestionsFolder, state_.PassPhrase)(entry.FileName, bank) && missedIn(bank).empty()) {
        nothingToPractise();
        return;
    }
    if (!MayReplaceRun() || !LoadBank(kind, index))
        return;
    const std::vector<int> missed = missedIn(state_.Bank);
    if (missed.empty()) {
        nothingToPractise();
        ReturnToIdle();
        return;
    }
    state_.Bank = QuestionSubset(state_.Bank, missed, MissedQuestionsIntro(entry.Title, int(missed.size())));
    state_.Run.PractisingMissed = true;
    state_.Run.ExamTitle = QStringLiteral("Missed questions: ") + entry.Title;
    SetTimeAllowance();
    ShowPage(*pane_, state_.Pages, state_.Bank.QuestionTable[1].Intro, state_.Options.QuestionFontSize());
}

void MainWindow::HandOverFinishedRun()
{
    ++handOvers_;
    savedWork_->SaveScore();
    hide();
    OpenResults();
}

void MainWindow::OpenResults(const QDateTime& runDate)
{
    if (results_)
        results_->deleteLater();
    results_ = new ResultsWindow(state_.Run, state_.Bank, state_.Platform, state_.Pages, state_.Options,
                                 ResultsWindow::Exits{[this] { CloseResultsToIdle(); }, [this] { AskToExit(); }},
                                 runDate, state_.SettingsFile);
    results_->show();
}

void MainWindow::CloseResultsToIdle()
{
    ReturnToIdle();
    show();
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
    if (!exitConfirmation_) {
        exitConfirmation_ = new ExitConfirmation(
            [this] {
                // A run under way is offered for saving first, whatever else
                // the time brings meanwhile; then the program ends at once.
                // A run the candidate asked to keep and that could not be
                // saved keeps the program going.
                if (state_.Run.ExamStarted
                    && savedWork_->OfferToSaveProgress() == SavedWork::Offer::Failed) {
                    if (exitConfirmation_)
                        exitConfirmation_->close();
                    return;
                }
                state_.Platform.EndProgram(0);
            },
            this);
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
    state_.Log.Trap(logsite::About, [&] {
        if (!about_)
            about_ = new AboutBox(BuiltVersion(), this);
        about_->show();
        about_->raise();
    });
}

ProgressWindow* MainWindow::Progress() const
{
    return progress_.data();
}

void MainWindow::ShowProgress()
{
    if (!progress_) {
        const auto collect = [this] {
            ProgressReport report;
            const BusyCursor busy;
            // Not fatal: a failure here costs the candidate only this window's numbers.
            state_.Log.Attempt(logsite::ShowProgress, [&] {
                report = CollectProgress(state_.Catalogue, state_.Paths.UserFolder,
                                         QuestionsFolderLoader(state_.Paths.QuestionsFolder, state_.PassPhrase));
            });
            return report;
        };
        const auto stamp = [this] { return ScoreFilesStamp(state_.Catalogue, state_.Paths.UserFolder); };
        progress_ = new ProgressWindow(ProgressWindow::Sources{collect, stamp}, this);
    }
    progress_->Refresh();
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    AskToExit();
}

void MainWindow::CloseOtherWindows()
{
    options_->CloseWizard();
    exam_->CloseEndExamDialog();
    if (exitConfirmation_)
        exitConfirmation_->close();
    if (results_)
        results_->CloseQuestion();
    exam_->CloseViewAnswer();
    // The save prompt: closed without saving.
    state_.Platform.DismissQuestions();
    if (about_)
        about_->close();
    if (progress_)
        progress_->close();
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
