#pragma once
// The main window: the File and Help menus, the browser pane and the status
// bar, composed with the parts that do the work: the catalogue menus, the bank
// opener, the options and the exam-run panel. It owns start-up, the return to
// the idle state and the hand-overs between the parts.
#include "app/AppState.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QMenu;

namespace qav {

class AboutBox;
class BankOpener;
class CatalogueMenus;
class ExamPanel;
class ExitConfirmation;
class HtmlPane;
class MainStatusBar;
class MissedQuestionsMenu;
class OptionsController;
class ProgressWindow;
class ResultsWindow;
class SavedWork;
class ScoreMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: fixes the data paths, checks the data folders and brings the
    // window to its idle state.
    void StartUp();
    // The idle state: menus rebuilt from the Questions folder, no bank, no run,
    // the welcome page.
    void ReturnToIdle();

    // A select entry: resets the run, reads the options, loads the bank and
    // sets its time allowance. False when no bank was loaded. Every entry
    // that replaces a started run offers to save it first.
    bool SelectBank(BankKind kind, int index);
    // A load entry: the same bank with its saved progress, under way again.
    void LoadSavedRun(BankKind kind, int index);
    // A score entry: its bank loaded, the saved answers restored and the results shown.
    void OpenSavedScore(const QString& scoreFile);
    // A practise entry: the bank loaded and cut down to the questions its
    // saved scores missed, ready to start; said plainly when none was missed.
    void PractiseMissedQuestions(BankKind kind, int index);
    // The load entries and the score entries brought up to date with the saved files.
    void RefreshSavedWorkEntries();
    // The exit confirmation, the program's only way out.
    void AskToExit();
    // "About QAV Demo".
    void ShowAbout();
    // "View Progress": the progress window brought up to date with the kept
    // scores, opened or raised.
    void ShowProgress();

    ExamPanel& Exam() { return *exam_; }
    CatalogueMenus& Catalogue() { return *catalogue_; }
    OptionsController& Options() { return *options_; }
    MainStatusBar& StatusBar() { return *statusBar_; }
    ScoreMenu& Scores() { return *scoreMenu_; }
    MissedQuestionsMenu& MissedMenu() { return *missedMenu_; }
    SavedWork& Saves() { return *savedWork_; }
    // The open results window, the open exit confirmation, or null.
    ResultsWindow* Results() const;
    ExitConfirmation* ExitQuestion() const;
    AboutBox* About() const;
    ProgressWindow* Progress() const;
    HtmlPane& Pane() { return *pane_; }
    AppState& State() { return state_; }

    QMenu* fileMenu = nullptr;
    QMenu* newMenu = nullptr;         // "New Domain Quiz or Exam"
    QMenu* selectQuizMenu = nullptr;  // "Select Domain Quiz"
    QMenu* selectExamMenu = nullptr;  // "Select Exam"
    QMenu* loadMenu = nullptr;        // "Load Previous Domain Quiz or Exam"
    QMenu* loadQuizMenu = nullptr;    // "Load Domain Quiz"
    QMenu* loadExamMenu = nullptr;    // "Load Exam"
    QMenu* scoresMenu = nullptr;      // "View Previous Scores"
    QAction* progressAction = nullptr;  // "View Progress"
    QMenu* practiseMenu = nullptr;      // "Practise Missed Questions"
    QAction* saveProgressAction = nullptr;
    QAction* optionsAction = nullptr;
    QAction* exitAction = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* aboutAction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every attempt to close the window is turned back to the exit confirmation.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The window's layout, in pixels: the top panel's and the pane's tops, and
    // the smallest size, at which every control still shows whole.
    static constexpr int kTopPanelTop = 8;
    static constexpr int kBrowserTop = 48;
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 560;

    void BuildMenus();
    // Centres the panels and stretches the pane between them.
    void ArrangeMainWindow();
    void BuildParts();
    void SetKeyPreview(bool on);
    // Whether a started run may give way to another bank: the save question
    // first. False when its save failed or the time handed it over meanwhile.
    bool MayReplaceRun();
    // The work of a select entry, without the save question.
    bool LoadBank(BankKind kind, int index);
    // The time per question times the loaded bank's questions.
    void SetTimeAllowance();
    // Stores the finished run and leaves for the results.
    void HandOverFinishedRun();
    // runDate: when the run was taken, for its report (invalid: now).
    void OpenResults(const QDateTime& runDate = {});
    // Back from the results to the idle window.
    void CloseResultsToIdle();
    // What the delayed finish closes before the hand-over, in this order.
    void CloseOtherWindows();

    AppState& state_;
    HtmlPane* pane_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    std::unique_ptr<BankOpener> bankOpener_;
    std::unique_ptr<OptionsController> options_;
    std::unique_ptr<SavedWork> savedWork_;
    CatalogueMenus* catalogue_ = nullptr;
    ScoreMenu* scoreMenu_ = nullptr;
    MissedQuestionsMenu* missedMenu_ = nullptr;
    ExamPanel* exam_ = nullptr;
    QPointer<ResultsWindow> results_;
    QPointer<ExitConfirmation> exitConfirmation_;
    QPointer<AboutBox> about_;
    QPointer<ProgressWindow> progress_;

    // Finished runs handed over to the results so far.
    int handOvers_ = 0;
    bool keyPreview_ = false;
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyReceiver_;
};

}  // namespace qav
