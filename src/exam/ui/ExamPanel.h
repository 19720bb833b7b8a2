#pragma once
// The exam run in the main window: the question line and the time left above
// the pane, the choices and command buttons below it, the countdown and the
// delayed finish after the time is up, and the End Exam and View Answer windows
// it opens. The main window places the two frames and supplies the pane, the
// "Save Domain Quiz or Exam" entry and the hand-overs that leave the run.
#include "exam/ExamRun.h"
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionTable.h"
#include "settings/OptionValues.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace qav {

class PlatformServices;

class EndExamDialog;
class ErrorLog;
class HtmlPane;
class PageWriter;
class ViewAnswerDialog;

class ExamPanel : public QObject {
    Q_OBJECT
public:
    struct State {
        ExamRun& run;
        QuestionBank& bank;
    };
    struct HandOvers {
        // Stores the finished run and leaves the main window for the results.
        std::function<void()> finishedRun;
        // Back to the idle main window (End Exam answered "Yes").
        std::function<void()> returnToIdle;
        // Before a started run is ended the candidate is offered to save it.
        // False when a save was asked for and failed: the run stays.
        std::function<bool()> offerToSaveProgress;
        // Closes every other open window, in the order the delayed finish closes them.
        std::function<void()> closeOtherWindows;
    };

    ExamPanel(State state, ErrorLog& log, PageWriter& pages, const OptionValues& options, HtmlPane& pane,
              QAction& saveProgress, HandOvers handOvers, QWidget* parent);

    // The loaded-but-not-started state, ready for a newly chosen bank: no
    // answers, no order, the bank's texts emptied for the loader, the countdown stopped.
    void ResetForNewBank();
    // A newly loaded bank: the captions of its kind on Start and End Exam.
    void ShowBankKind(BankKind kind);
    // The idle state of the main window: no bank, no run, nothing shown.
    void ResetToIdle();

    // Handlers of the run's controls.
    void StartRun();
    void NextQuestion();
    void PreviousQuestion();
    void RecordChoice(int choice);  // 1..4
    void AnswerKey(int key);
    void FinishRun();
    void AskToEndRun();
    void ShowAnswer();

    // A saved run taken up again, already put into the exam run: its controls
    // at its current position and the countdown going on from the saved time.
    struct Resumed {
        // The question line starts with this instead of the run's title.
        QString lineTitle;
        // The restore message, shown before the countdown starts.
        std::function<void()> tell;
        // For a run saved after its last answer: said, then shown as the page.
        // Empty when nothing is to be said.
        std::function<void()> tellFinished;
        QString finishedPage;
    };
    void ShowResumedRun(const Resumed& how);
    // The countdown stops (a score being viewed).
    void StopCountdown();

    // One second of the countdown.
    void CountdownTick();
    // Three seconds after the time is up: the run is handed over.
    void DelayedFinishTick();
    // A pending delayed finish is dropped (another bank was chosen meanwhile).
    void CancelDelayedFinish();
    // The delayed finish closes these among the other windows.
    void CloseEndExamDialog();
    void CloseViewAnswer();

    // The panels' fixed sizes, in pixels.
    static constexpr int kPanelWidth = 760;
    static constexpr int kTopPanelHeight = 32;
    static constexpr int kButtonPanelHeight = 100;

    // Controls. Object names are the window's design names (Num_Label1, Command2, ...).
    QFrame* topPanel = nullptr;           // the question line and the time left
    QLabel* questionLine = nullptr;
    QLabel* timeLeftLabel = nullptr;      // "Time Left:"
    QLabel* timeLeft = nullptr;           // the remaining time
    QFrame* buttonPanel = nullptr;        // the choices and the commands
    QLabel* choosePrompt = nullptr;
    std::array<QRadioButton*, 4> choices{};  // A to D
    QPushButton* startButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* finishButton = nullptr;
    QPushButton* endButton = nullptr;
    QPushButton* viewAnswerButton = nullptr;
    QTimer* countdownTimer = nullptr;     // 1 s
    QTimer* finishDelayTimer = nullptr;   // 3 s, once per time-up

    // Windows the run opens; null while closed.
    QPointer<EndExamDialog> endExamDialog;
    QPointer<ViewAnswerDialog> viewAnswerDialog;

    // 1..4 for the selected choice, 0 for none.
    int SelectedChoice() const;

private:
    enum class Phase { NoRun, Running, TimeUp, Finished };

    void BuildControls(QWidget* parent);
    void SelectChoice(int choice);  // as a click: records the letter again
    void UnselectChoices();
    void ShowQuestionLine();
    void ShowPageOfPosition(int position);
    State state_;
    ErrorLog& log_;
    PlatformServices& platform_;
    PageWriter& pages_;
    const OptionValues& options_;
    HtmlPane& pane_;
    QAction& saveProgress_;
    HandOvers handOvers_;
    QButtonGroup* choiceGroup_ = nullptr;
    Phase phase_ = Phase::NoRun;
};

}  // namespace qav
