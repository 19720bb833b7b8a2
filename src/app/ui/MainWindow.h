#pragma once
// The main window: the File and Help menus, the browser pane and the status
// bar, and the exam-run panel. The flows are the session's: the window offers
// them in its menus, shows what the session tells, and opens the windows that
// go with it (results, options, About, progress, the exit confirmation).
#include "app/Session.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMenu;

namespace qav {

class AboutBox;
class CatalogueMenus;
class CustomExamWindow;
class ExamPanel;
class ExitConfirmation;
class HtmlPane;
class MainStatusBar;
class MissedQuestionsMenu;
class OptionsWizard;
class ProgressWindow;
class ResultsWindow;
class ScoreMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: the captions, then the session's start-up (the data folders
    // and the idle state), and the empty progress bar in the status bar.
    void StartUp();

    // The exit confirmation, the program's only way out.
    void AskToExit();
    // "About QAV Demo".
    void ShowAbout();
    // "Options": the options read afresh, then the options window.
    void OpenOptions();
    // "View Progress": the progress window brought up to date with the kept
    // scores, opened or raised.
    void ShowProgress();
    // "Custom Exam...": the custom exam window over the domains as they
    // stand, opened or raised.
    void OpenCustomExam();

    ExamPanel& Exam() { return *exam_; }
    CatalogueMenus& Catalogue() { return *catalogue_; }
    MainStatusBar& StatusBar() { return *statusBar_; }
    ScoreMenu& Scores() { return *scoreMenu_; }
    MissedQuestionsMenu& MissedMenu() { return *missedMenu_; }
    // The open results window, exit confirmation, About box, progress window,
    // options window, or null.
    ResultsWindow* Results() const;
    ExitConfirmation* ExitQuestion() const;
    AboutBox* About() const;
    ProgressWindow* Progress() const;
    OptionsWizard* OptionsWindow() const;
    CustomExamWindow* CustomExam() const;

signals:
    // Once, right after the window's first paint is on screen: start-up work
    // that need not delay the window follows.
    void firstPainted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every attempt to close the window is turned back to the exit confirmation.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The first paint lets the session count what it left pending, and
    // tells firstPainted.
    void paintEvent(QPaintEvent* event) override;

private:
    // The window's layout, in pixels: the top panel's top and the gap below
    // it to the pane's top, which stays where the top panel's height puts it;
    // the room beside the panels and the least height of the pane at the
    // window's smallest size, at which every control still shows whole.
    static constexpr int kTopPanelTop = 8;
    static constexpr int kBrowserGap = 8;
    static constexpr int kSideRoom = 20;
    static constexpr int kMinimumPaneHeight = 120;

    void BuildMenus();
    void BuildParts();
    // What the window shows of the session's news.
    void FollowSession();
    // Centres the panels and stretches the pane between them.
    void ArrangeMainWindow();
    void SetKeyPreview(bool on);
    // runDate: when the run was taken, for its report (invalid: now).
    void OpenResults(const QDateTime& runDate);
    // What the delayed finish closes before the hand-over, in this order.
    void CloseOtherWindows();

    Session& session_;
    // The menus; object names are the design's menu controls (fileMenu,
    // newMenuItem, mnuReviewExams, ...).
    QMenu* fileMenu_ = nullptr;
    QMenu* newMenu_ = nullptr;           // "New Domain Quiz or Exam"
    QMenu* selectQuizMenu_ = nullptr;    // "Select Domain Quiz"
    QMenu* selectExamMenu_ = nullptr;    // "Select Exam"
    QMenu* loadMenu_ = nullptr;          // "Load Previous Domain Quiz or Exam"
    QMenu* loadQuizMenu_ = nullptr;      // "Load Domain Quiz"
    QMenu* loadExamMenu_ = nullptr;      // "Load Exam"
    QAction* customExamAction_ = nullptr;      // "Custom Exam..."
    QAction* loadCustomExamAction_ = nullptr;  // "Load Custom Exam"
    QMenu* scoresMenu_ = nullptr;        // "View Previous Scores"
    QAction* progressAction_ = nullptr;  // "View Progress"
    QMenu* practiseMenu_ = nullptr;      // "Practise Missed Questions"
    QAction* saveProgressAction_ = nullptr;
    QAction* optionsAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* aboutAction_ = nullptr;
    HtmlPane* pane_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    CatalogueMenus* catalogue_ = nullptr;
    ScoreMenu* scoreMenu_ = nullptr;
    MissedQuestionsMenu* missedMenu_ = nullptr;
    ExamPanel* exam_ = nullptr;
    QPointer<ResultsWindow> results_;
    QPointer<ExitConfirmation> exitConfirmation_;
    QPointer<AboutBox> about_;
    QPointer<ProgressWindow> progress_;
    QPointer<OptionsWizard> options_;
    QPointer<CustomExamWindow> customExam_;

    int browserTop_ = 0;
    bool painted_ = false;
    bool keyPreview_ = false;
    const QEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyReceiver_;
};

}  // namespace qav
