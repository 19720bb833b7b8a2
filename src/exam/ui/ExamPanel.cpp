#include "exam/ui/ExamPanel.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/BlockingCall.h"
#include "common/ui/HtmlPane.h"
#include "exam/Countdown.h"
#include "exam/ExamKind.h"
#include "exam/ExamNavigation.h"
#include "exam/ui/EndExamDialog.h"
#include "exam/ui/ViewAnswerDialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <iterator>
#include <optional>

namespace qav {
namespace {

void ShowAll(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        w->show();
}

void HideAll(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        w->hide();
}

// A draw from a generator seeded from the platform the first time it is asked
// for, so a step that places no question takes no seed.
UniformDraw LazySeededDraw(PlatformServices& platform)
{
    auto draw = std::make_shared<std::optional<UniformDraw>>();
    return [draw, &platform] {
        if (!*draw)
            *draw = SeededUniform(platform.RandomSeed());
        return (**draw)();
    };
}

}  // namespace

ExamPanel::ExamPanel(State state, ErrorLog& log, PageWriter& pages, const OptionValues& options, HtmlPane& pane,
                     QAction& saveProgress, HandOvers handOvers, QWidget* parent)
    : QObject(parent), state_(state), log_(log), platform_(log.Platform()), pages_(pages), options_(options),
      pane_(pane), saveProgress_(saveProgress), handOvers_(std::move(handOvers))
{
    BuildControls(parent);
}

void ExamPanel::BuildControls(QWidget* parent)
{
    // Every control has a place of its own that never changes: a button that
    // appears or goes leaves the others where they are, so nothing moves under
    // the pointer between questions.
    topPanel = new QFrame(parent);
    topPanel->setObjectName(QStringLiteral("Frame2"));
    topPanel->setFixedSize(kPanelWidth, kTopPanelHeight);
    questionLine = new QLabel(topPanel);
    questionLine->setObjectName(QStringLiteral("Num_Label1"));
    questionLine->setGeometry(8, 6, 560, 20);
    timeLeftLabel = new QLabel(QStringLiteral("Time Left:"), topPanel);
    timeLeftLabel->setObjectName(QStringLiteral("Time_Left"));
    timeLeftLabel->setToolTip(QStringLiteral("Time Left"));
    timeLeftLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeLeftLabel->setGeometry(576, 6, 80, 20);
    timeLeft = new QLabel(topPanel);
    timeLeft->setObjectName(QStringLiteral("TimeLeft"));
    timeLeft->setToolTip(QStringLiteral("Time Left"));
    timeLeft->setGeometry(662, 6, 90, 20);
    // A screen reader reads the time itself, described by its caption. The
    // label never takes the focus and raises no alert, so the change every
    // second is not announced.
    timeLeft->setAccessibleDescription(QStringLiteral("Time Left"));

    buttonPanel = new QFrame(parent);
    buttonPanel->setObjectName(QStringLiteral("Frame1"));
    buttonPanel->setFixedSize(kPanelWidth, kButtonPanelHeight);
    choosePrompt =
        new QLabel(QStringLiteral("Choose the best answer and select the corresponding letter below."), buttonPanel);
    choosePrompt->setObjectName(QStringLiteral("Label3"));
    choosePrompt->setToolTip(QStringLiteral("Choose an answer from the letters below:"));
    choosePrompt->setGeometry(8, 4, 744, 20);
    choiceGroup_ = new QButtonGroup(this);
    for (int n = 1; n <= 4; ++n) {
        QRadioButton* button = new QRadioButton(QString(QChar(u'A' + n - 1)), buttonPanel);
        button->setObjectName(QStringLiteral("Option%1").arg(n));
        button->setGeometry(8 + (n - 1) * 64, 28, 56, 24);
        choiceGroup_->addButton(button, n);
        connect(button, &QRadioButton::clicked, this, [this, n] { RecordChoice(n); });
        choices[static_cast<size_t>(n - 1)] = button;
    }

    int slot = 0;
    auto button = [this, &slot](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, buttonPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setGeometry(8 + slot++ * 124, 62, 118, 30);
        // Buttons take focus like any other, so a run can be taken with the
        // keyboard; the letter keys still answer, the window sees them first.
        b->setFocusPolicy(Qt::StrongFocus);
        return b;
    };
    startButton = button("Start_Test", QStringLiteral("Start Test"), QStringLiteral("Click here to begin the test"));
    previousButton = button("Back_Command1", QStringLiteral("Previous Question"),
                            QStringLiteral("Click here to go to the previous question"));
    nextButton = button("Command2", QStringLiteral("Next Question"),
                        QStringLiteral("Click here to go to the next question"));
    finishButton = button("Finish", QStringLiteral("Finish"),
                          QStringLiteral("Press this button to score your exam and display explainations for "
                                         "incorrectly answered questions"));
    viewAnswerButton = button("ViewAnswer", QStringLiteral("View Answer"),
                              QStringLiteral("Click here to see the answer and explanation of this question"));
    endButton = button("EndExam", QStringLiteral("End Exam"), QStringLiteral("Click here to end the current exam"));
    // Tab follows the screen: the choices, then the buttons from left to right.
    QWidget* order[] = {choices[0], choices[1], choices[2], choices[3], startButton, previousButton,
                        nextButton, finishButton, viewAnswerButton, endButton};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    connect(startButton, &QPushButton::clicked, this, [this] { StartRun(); });
    connect(nextButton, &QPushButton::clicked, this, [this] { NextQuestion(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { PreviousQuestion(); });
    connect(finishButton, &QPushButton::clicked, this, [this] { FinishRun(); });
    connect(endButton, &QPushButton::clicked, this, [this] { AskToEndRun(); });
    connect(viewAnswerButton, &QPushButton::clicked, this, [this] { ShowAnswer(); });

    countdownTimer = new QTimer(this);
    countdownTimer->setObjectName(QStringLiteral("Timer1"));
    countdownTimer->setInterval(1000);
    connect(countdownTimer, &QTimer::timeout, this, [this] { CountdownTick(); });
    finishDelayTimer = new QTimer(this);
    finishDelayTimer->setObjectName(QStringLiteral("Timer2"));
    finishDelayTimer->setInterval(3000);
    // Once per time-up: the hand-over it starts may show boxes, inside which a
    // repeating timer would fire again and hand the run over twice.
    finishDelayTimer->setSingleShot(true);
    connect(finishDelayTimer, &QTimer::timeout, this, [this] { DelayedFinishTick(); });
}

void ExamPanel::ResetForNewBank()
{
    log_.Trap(logsite::Initialize, [&] {
        state_.run.ExamStarted = false;
        state_.run.PractisingMissed = false;
        phase_ = Phase::NoRun;
        saveProgress_.setEnabled(false);

        viewAnswerButton->hide();
        startButton->show();
        nextButton->setText(QStringLiteral("Next Question"));
        finishButton->hide();
        endButton->show();
        HideAll({previousButton, nextButton, questionLine, choices[0], choices[1], choices[2], choices[3],
                 choosePrompt});

        pane_.Navigate(QStringLiteral("about:Select a new Domain Quiz or Exam from the file menu to begin."));

        UnselectChoices();
        HideAll({timeLeftLabel, timeLeft});
        countdownTimer->stop();

        questionLine->setText(QString());

        // The bank's texts go; its count stays until the loader sets the new one.
        state_.run.ClearAnswersAndOrder();
        for (QuestionRecord& r : state_.bank.QuestionTable)
            r = QuestionRecord{};
    });
}

void ExamPanel::ShowBankKind(BankKind kind)
{
    const bool exam = kind == BankKind::Exam;
    endButton->setText(exam ? QStringLiteral("End Exam") : QStringLiteral("End Domain Quiz"));
    startButton->setText(exam ? QStringLiteral("Start Exam") : QStringLiteral("Start Domain Quiz"));
}

void ExamPanel::ResetToIdle()
{
    ExamRun& run = state_.run;
    run.ExamStarted = false;
    run.PractisingMissed = false;
    phase_ = Phase::NoRun;
    run.ClearAnswersAndOrder();
    state_.bank.Clear();

    HideAll({finishButton, endButton, viewAnswerButton});
    UnselectChoices();

    run.CurrentPosition = 1;
    run.TimeLeftHours = 0;
    run.TimeLeftMinutes = 0;
    run.TimeLeftSeconds = 0;

    previousButton->hide();
    nextButton->setText(QStringLiteral("Next Question"));
    HideAll({nextButton, questionLine, startButton});
    countdownTimer->stop();
    finishDelayTimer->stop();
    timeLeft->hide();
    timeLeft->setText(QString());
    HideAll({timeLeftLabel, choices[0], choices[1], choices[2], choices[3], choosePrompt});
}

void ExamPanel::StartRun()
{
    log_.Trap(logsite::StartTest, [&] {
        ExamRun& run = state_.run;
        // One seeding per Start: each Start draws a new order.
        BeginRun(run, state_.bank.QuestionCount, SeededUniform(platform_.RandomSeed()));

        const QString message = StartMessage(ExamKindOf(run.ExamTitle));
        if (!message.isEmpty())
            platform_.MessageBox(message, kApplicationTitle);

        // From here on the candidate has dismissed the message: the allowance
        // starts with the first question.
        ShowAll({viewAnswerButton, questionLine, choices[0], choices[1], choices[2], choices[3], choosePrompt,
                 endButton});
        startButton->hide();
        saveProgress_.setEnabled(!run.PractisingMissed);
        run.ExamStarted = true;
        phase_ = Phase::Running;
        ShowAll({nextButton, timeLeftLabel, timeLeft});
        countdownTimer->start();
        UnselectChoices();

        ShowQuestionLine();
        ShowPageOfPosition(1);
    });
}

void ExamPanel::NextQuestion()
{
    log_.Trap(logsite::NextQuestion, [&] {
        ExamRun& run = state_.run;
        const int count = state_.bank.QuestionCount;
        if (SelectedChoice() == 0) {
            platform_.MessageBox(QStringLiteral("Please choose an answer from the choices below"),
                                        kApplicationTitle);
            // The time may have run out, or the run been handed over, while the
            // box was open: then "Time Up." or the next window stays.
            if (phase_ != Phase::Running)
                return;
        } else if (run.CurrentPosition <= count) {
            const int stored = AdvanceRun(run, count, LazySeededDraw(platform_));
            if (stored != 0)
                SelectChoice(stored);
            else
                UnselectChoices();
            if (run.CurrentPosition > 1)
                previousButton->show();
        }

        nextButton->setText(NextButtonCaption(run, count));
        if (!RunPastLastQuestion(run, count)) {
            finishButton->hide();
            ShowQuestionLine();
            ShowPageOfPosition(run.CurrentPosition);
        } else {
            // The last answer has just been confirmed.
            nextButton->hide();
            finishButton->show();
            questionLine->setText(QString());
            FinishRun();
        }
    });
}

void ExamPanel::PreviousQuestion()
{
    log_.Trap(logsite::PreviousQuestion, [&] {
        ExamRun& run = state_.run;
        const int count = state_.bank.QuestionCount;
        // An unanswered position leaves the buttons as they are.
        if (const int stored = StepBack(run); stored != 0)
            SelectChoice(stored);
        if (run.CurrentPosition <= count)
            finishButton->hide();
        ShowQuestionLine();
        if (run.CurrentPosition == 1) {
            previousButton->hide();
        } else if (run.CurrentPosition <= count) {
            nextButton->setText(QStringLiteral("Next Question"));
            nextButton->show();
        }
        ShowPageOfPosition(run.CurrentPosition);
    });
}

void ExamPanel::RecordChoice(int choice)
{
    // The last choice at a position counts.
    qav::RecordChoice(state_.run, choice);
}

void ExamPanel::AnswerKey(int key)
{
    // The keys act whether or not the choices are shown.
    if (const int choice = ChoiceOfKey(key); choice != 0)
        SelectChoice(choice);
}

void ExamPanel::FinishRun()
{
    log_.Trap(logsite::Finish, [&] {
        countdownTimer->stop();
        phase_ = Phase::Finished;
        // The run keeps its state: the results are taken from it.
        handOvers_.finishedRun();
    });
}

void ExamPanel::AskToEndRun()
{
    log_.Trap(logsite::EndExam, [&] {
        if (!endExamDialog) {
            endExamDialog = new EndExamDialog(
                state_.run.ExamTitle,
                EndExamDialog::Answers{[this] { return state_.run.ExamStarted; }, handOvers_.offerToSaveProgress,
                                       handOvers_.returnToIdle},
                log_, buttonPanel->window());
        }
        endExamDialog->show();
        endExamDialog->raise();
        endExamDialog->activateWindow();
    });
}

void ExamPanel::ShowAnswer()
{
    log_.Trap(logsite::ViewAnswer, [&] {
        // Built anew at each click for the position on screen.
        viewAnswerDialog =
            new ViewAnswerDialog(state_.run, state_.bank, log_, pages_, options_, buttonPanel->window());
        viewAnswerDialog->show();
    });
}

void ExamPanel::ShowResumedRun(const Resumed& how)
{
    ExamRun& run = state_.run;
    const int count = state_.bank.QuestionCount;
    saveProgress_.setEnabled(true);
    viewAnswerButton->show();
    how.tell();

    ShowAll({questionLine, choices[0], choices[1], choices[2], choices[3], choosePrompt, endButton});
    previousButton->setVisible(run.CurrentPosition >= 2);
    questionLine->setText(QuestionLine(how.lineTitle, run.CurrentPosition, count));
    // The question the restored order names for the position: the order stays
    // as it was saved, so the run keeps asking every question once.
    ShowPageOfPosition(run.CurrentPosition);
    startButton->hide();
    ShowAll({nextButton, timeLeftLabel, timeLeft});
    phase_ = Phase::Running;
    countdownTimer->start();
    UnselectChoices();

    if (RunPastLastQuestion(run, count)) {
        nextButton->hide();
        finishButton->show();
        questionLine->setText(QString());
        if (how.tellFinished) {
            how.tellFinished();
            ShowPage(pane_, pages_, how.finishedPage, options_.QuestionFontSize());
        }
    }
}

void ExamPanel::StopCountdown()
{
    countdownTimer->stop();
}

void ExamPanel::CountdownTick()
{
    log_.Trap(logsite::Countdown, [&] {
        if (CountdownStep(state_.run)) {
            // Time up: the run stops here and is handed over three seconds later.
            platform_.Beep();
            HideAll({previousButton, nextButton, questionLine, choices[0], choices[1], choices[2], choices[3],
                     choosePrompt});
            pane_.Navigate(QStringLiteral("about:<b>Time Up.</b>"));
            phase_ = Phase::TimeUp;
            finishDelayTimer->start();
            countdownTimer->stop();
            endButton->hide();
        }
        timeLeft->setText(TimeLeftCaption(state_.run));
    });
}

void ExamPanel::DelayedFinishTick()
{
    log_.Trap(logsite::DelayedFinish, [&] {
        // Stopped first: nothing inside the hand-over can start it over.
        finishDelayTimer->stop();
        handOvers_.closeOtherWindows();
        phase_ = Phase::Finished;
        handOvers_.finishedRun();
    });
}

void ExamPanel::CancelDelayedFinish()
{
    finishDelayTimer->stop();
}

void ExamPanel::CloseEndExamDialog()
{
    if (endExamDialog)
        endExamDialog->close();
}

void ExamPanel::CloseViewAnswer()
{
    if (viewAnswerDialog)
        viewAnswerDialog->close();
}

int ExamPanel::SelectedChoice() const
{
    const int id = choiceGroup_->checkedId();
    return id < 0 ? 0 : id;
}

void ExamPanel::SelectChoice(int choice)
{
    choices[static_cast<size_t>(choice - 1)]->setChecked(true);
    // Selecting from the program counts as a click: the letter is recorded again.
    RecordChoice(choice);
}

void ExamPanel::UnselectChoices()
{
    choiceGroup_->setExclusive(false);
    for (QRadioButton* b : choices)
        b->setChecked(false);
    choiceGroup_->setExclusive(true);
}

void ExamPanel::ShowQuestionLine()
{
    questionLine->setText(QuestionLine(state_.run.ExamTitle, state_.run.CurrentPosition, state_.bank.QuestionCount));
}

void ExamPanel::ShowPageOfPosition(int position)
{
    ShowPage(pane_, pages_, QuestionAtPosition(state_.run, state_.bank, position), options_.QuestionFontSize());
}

}  // namespace qav
