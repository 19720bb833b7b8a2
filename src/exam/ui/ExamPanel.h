#pragma once
// The exam run in the main window: the question line and the time left above
// the pane, the choices and command buttons below it, and the End Exam, View
// Answer and overview windows it opens. A view of the session's run
// controller: it shows what the controller tells, forwards the candidate's
// intents to it, and never steps the run itself; "Yes" to End Exam it tells
// with a signal. The main window places the
// two frames and supplies the pane and the "Save Domain Quiz or Exam" entry.
#include "exam/ExamRun.h"
#include "exam/QuestionAnswers.h"
#include "questionbank/QuestionBank.h"
#include "settings/OptionValues.h"

#include <QAbstractSlider>
#include <QObject>
#include <QPointer>
#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qav {

class EndExamDialog;
class ErrorLog;
class OverviewWindow;
class HtmlPane;
class PageWriter;
class RunController;
class ViewAnswerDialog;

class ExamPanel : public QObject {
    Q_OBJECT
public:
    // controller steps the session's run, which the panel shows; bank is its bank.
    ExamPanel(RunController& controller, const QuestionBank& bank, ErrorLog& log, PageWriter& pages,
              const OptionValues& options, HtmlPane& pane, QAction& saveProgress, QWidget* parent);

    // Shows the run as it stands: which controls and timers, from the run's
    // state alone. A chosen bank or the idle state also clears the choices,
    // the question line and the time.
    void Refresh();
    // A saved run taken up again (or a score opened): its page, the question
    // line opening with lineTitle, the choices clear.
    void ShowResumedRun(const QString& lineTitle);

    // Handlers of the run's controls: the candidate's intents, forwarded to
    // the controller, which steps the run.
    void StartRun();
    void NextQuestion();
    void PreviousQuestion();
    void RecordChoice(int choice);  // 1 for a, 2 for b...
    // A check box of a question with several right choices: the choice goes
    // into the stored answer or out of it.
    void ToggleChoice(Choice choice);
    // A key's character with the modifiers held: the letters of the choices
    // the question on screen offers (a to f), in either case, answer (a check
    // box toggles), unless Alt, Ctrl or Meta is held or the run has passed
    // its last question.
    void AnswerKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void FinishRun();
    void AskToEndRun();
    // View Answer: the question on screen; nothing past the last question.
    void ShowAnswer();
    // "Flag": flags the question on screen for review, or takes the flag off.
    void ToggleFlag();
    // "Overview": the positions reached, to go back to one.
    void ShowOverview();
    // A position chosen in the overview: shown with its answer selected.
    void GoToPosition(int position);
    // The delayed finish closes these among the other windows.
    void CloseEndExamDialog();
    void CloseViewAnswer();
    void CloseOverview();

    // The panels' least sizes, in pixels, as drawn for the usual font; the
    // panels keep one size, which a larger font or scale makes larger.
    static constexpr int kPanelWidth = 760;
    static constexpr int kTopPanelHeight = 32;
    static constexpr int kButtonPanelHeight = 100;

    // The controller whose run the panel shows and to which it forwards the
    // candidate's intents.
    RunController& Controller() const { return controller_; }

    // The two frames the main window places.
    QWidget& TopPanel() const;
    QWidget& ButtonPanel() const;
    // The first control in the tab order.
    QWidget& FirstChoice() const;
    // Windows the run opens; null while closed.
    EndExamDialog* EndExamWindow() const;
    ViewAnswerDialog* ViewAnswerWindow() const;
    OverviewWindow* Overview() const;

    // The selected choice's number (1 for a), 0 for none.
    int SelectedChoice() const;
    // The choices whose check boxes are checked.
    Answer CheckedChoices() const;

signals:
    // "Yes" to End Exam.
    void endConfirmed();

private:
    void BuildControls(QWidget* parent);
    void SelectChoice(Choice choice);  // as a click: records the letter again
    // The choice's button checked, nothing recorded; false for a choice with no button.
    bool CheckChoice(Choice choice);
    // The question of the position on screen (none past the last question).
    QuestionAnswers QuestionOnScreen() const;
    // How many choices the question on screen offers (its first buttons).
    int ChoicesOffered() const;
    // What the label above the choices tells for question: the bank's "Choose
    // two." and how to answer with check boxes where several are right.
    static QString ChoosePrompt(const QuestionAnswers& question);
    void UnselectChoices();
    // The stored answer of the position on screen checked, or none.
    void ShowStoredChoice(Answer stored);
    void ShowQuestionLine();
    // The question line of lineTitle with the flag of the position on screen,
    // and the Flag button pressed or not to match.
    void ShowQuestionLine(const QString& lineTitle);
    // The question line as it fits the label: the title gives way first.
    QString FittedLine() const;
    void ShowPageOfPosition(int position);
    // A paging key while the pane has the focus: the pane scrolls by a page
    // when it can that way (true); otherwise the key steps (false).
    bool ScrollPane(QAbstractSlider::SliderAction step);
    // The Flag button's state changed, by whatever means: the question on
    // screen is flagged to match, or the button set back when the run refuses.
    void FollowFlagButton(bool checked);
    // The choices, the buttons, the question line and the page after a step
    // of Next (moved: to the position whose answer is stored), of Previous,
    // and of the overview.
    void ShowStepOn(bool moved, Answer stored);
    void ShowStepBack(Answer stored);
    void ShowPosition(int position, Answer stored);
    // What a second of the countdown changed: the time left, its warning, and
    // what is announced.
    void ShowTick(bool timeUp, TimeWarning reached);
    // The time left highlighted from the palette while a warning stands.
    void ShowTimeWarning(TimeWarning warning);
    // Tells assistive technology a time warning just reached, or the time up,
    // in text, until the next step.
    void AnnounceTime(const QString& text);
    // The time left described by its caption alone again.
    void QuietTimeDescription();

    const ExamRun& run_;  // the controller's
    RunController& controller_;
    const QuestionBank& bank_;
    ErrorLog& log_;
    PageWriter& pages_;
    const OptionValues& options_;
    HtmlPane& pane_;
    QAction& saveProgress_;
    QButtonGroup* choiceGroup_ = nullptr;

    // Controls. Object names are the window's design names (Num_Label1, Command2, ...).
    QFrame* topPanel_ = nullptr;  // the question line and the time left
    QLabel* questionLine_ = nullptr;
    QString lineTitle_;  // the title the question line shows
    QLabel* timeLeftLabel_ = nullptr;  // "Time Left:"
    QLabel* timeLeft_ = nullptr;       // the remaining time
    QFrame* buttonPanel_ = nullptr;    // the choices and the commands
    QLabel* choosePrompt_ = nullptr;
    // A to the last letter the banks' questions may offer; a question shows
    // the first of them it offers.
    std::array<QRadioButton*, kMostChoices> choices_{};
    // The same places as check boxes, for a question with several right
    // choices; they show the answer stored at the position.
    std::array<QCheckBox*, kMostChoices> checks_{};
    QPushButton* startButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* finishButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPushButton* viewAnswerButton_ = nullptr;
    QPushButton* flagButton_ = nullptr;      // a toggle, beside the choices
    QPushButton* overviewButton_ = nullptr;  // beside the choices

    // Windows the run opens; null while closed.
    QPointer<EndExamDialog> endExamDialog_;
    QPointer<ViewAnswerDialog> viewAnswerDialog_;
    QPointer<OverviewWindow> overviewWindow_;
};

}  // namespace qav
