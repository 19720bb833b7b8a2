#include "exam/ui/ExamPanel.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/BlockingCall.h"
#include "common/ui/HtmlPane.h"
#include "exam/ExamKind.h"
#include "exam/RunControls.h"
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

void ShowIf(bool shown, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        w->setVisible(shown);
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

ExamPanel::ExamPanel(ExamRun& run, const QuestionBank& bank, ErrorLog& log, PageWriter& pages,
                     const OptionValues& options, HtmlPane& pane, QAction& saveProgress, QWidget* parent)
    : QObject(parent), run_(run), bank_(bank), log_(log), platform_(log.Platform()), pages_(pages), options_(options),
      pane_(pane), saveProgress_(saveProgress)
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

void ExamPanel::Refresh()
{
    const RunControls c = ControlsFor(run_);
    startButton->setVisible(c.Start);
    nextButton->setVisible(c.Next);
    previousButton->setVisible(c.Previous);
    finishButton->setVisible(c.Finish);
    endButton->setVisible(c.End);
    viewAnswerButton->setVisible(c.ViewAnswer);
    questionLine->setVisible(c.QuestionLine);
    ShowIf(c.Choices, {choices[0], choices[1], choices[2], choices[3], choosePrompt});
    ShowIf(c.TimeLeft, {timeLeftLabel, timeLeft});
    saveProgress_.setEnabled(c.SaveProgress);
    if (!c.Countdown)
        countdownTimer->stop();
    else if (!countdownTimer->isActive())
        countdownTimer->start();
    // Started once, when the time runs out; gone with the state that needs it.
    if (!c.DelayedFinish)
        finishDelayTimer->stop();

    if (run_.Phase() == RunPhase::Idle || run_.Phase() == RunPhase::Loaded) {
        // Start and End name the kind of the last chosen bank; before the
        // first choice they keep their first captions.
        if (run_.Phase() == RunPhase::Loaded) {
            const bool exam = run_.Kind() == BankKind::Exam;
            endButton->setText(exam ? QStringLiteral("End Exam") : QStringLiteral("End Domain Quiz"));
            startButton->setText(exam ? QStringLiteral("Start Exam") : QStringLiteral("Start Domain Quiz"));
        }
        nextButton->setText(QStringLiteral("Next Question"));
        questionLine->setText(QString());
        timeLeft->setText(QString());
        UnselectChoices();
    }
}

void ExamPanel::StartRun()
{
    log_.Trap(logsite::StartTest, [&] {
        // One seeding per Start: each Start draws a new order.
        run_.Begin(SeededUniform(platform_.RandomSeed()));

        const QString message = StartMessage(ExamKindOf(run_.Title()));
        if (!message.isEmpty())
            platform_.MessageBox(message, kApplicationTitle);

        // From here on the candidate has dismissed the message: the allowance
        // starts with the first question.
        Refresh();
        UnselectChoices();
        ShowQuestionLine();
        ShowPageOfPosition(1);
    });
}

void ExamPanel::NextQuestion()
{
    log_.Trap(logsite::NextQuestion, [&] {
        if (SelectedChoice() == 0) {
            platform_.MessageBox(QStringLiteral("Please choose an answer from the choices below"), kApplicationTitle);
            // The time may have run out, or the run been handed over, while the
            // box was open: then "Time Up." or the next window stays.
            if (run_.Phase() != RunPhase::Running)
                return;
        } else if (run_.CurrentPosition() <= run_.QuestionCount()) {
            const Choice stored = run_.Advance(LazySeededDraw(platform_));
            if (stored != Choice::None)
                SelectChoice(stored);
            else
                UnselectChoices();
        }

        nextButton->setText(NextButtonCaption(run_));
        Refresh();
        if (!run_.PastLastQuestion()) {
            ShowQuestionLine();
            ShowPageOfPosition(run_.CurrentPosition());
        } else {
            // The last answer has just been confirmed.
            questionLine->setText(QString());
            FinishRun();
        }
    });
}

void ExamPanel::PreviousQuestion()
{
    log_.Trap(logsite::PreviousQuestion, [&] {
        // An unanswered position leaves the buttons as they are.
        if (const Choice stored = run_.StepBack(); stored != Choice::None)
            SelectChoice(stored);
        if (run_.CurrentPosition() <= run_.QuestionCount())
            nextButton->setText(QStringLiteral("Next Question"));
        Refresh();
        ShowQuestionLine();
        ShowPageOfPosition(run_.CurrentPosition());
    });
}

void ExamPanel::RecordChoice(int choice)
{
    // The last choice at a position counts.
    run_.RecordChoice(ChoiceOfButton(choice));
}

void ExamPanel::AnswerKey(int key)
{
    // The keys act whether or not the choices are shown.
    if (const Choice choice = ChoiceOfKey(key); choice != Choice::None)
        SelectChoice(choice);
}

void ExamPanel::FinishRun()
{
    log_.Trap(logsite::Finish, [&] {
        countdownTimer->stop();
        // The run keeps its state: the results are taken from it.
        emit finishRequested();
    });
}

void ExamPanel::AskToEndRun()
{
    log_.Trap(logsite::EndExam, [&] {
        if (!endExamDialog) {
            endExamDialog = new EndExamDialog(run_.Title(), log_, buttonPanel->window());
            connect(endExamDialog, &EndExamDialog::confirmed, this, &ExamPanel::endConfirmed);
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
        viewAnswerDialog = new ViewAnswerDialog(run_, bank_, log_, pages_, options_, buttonPanel->window());
        viewAnswerDialog->show();
    });
}

void ExamPanel::ShowResumedRun(const QString& lineTitle)
{
    Refresh();
    questionLine->setText(QuestionLine(lineTitle, run_.CurrentPosition(), run_.QuestionCount()));
    // The question the restored order names for the position: the order stays
    // as it was saved, so the run keeps asking every question once.
    ShowPageOfPosition(run_.CurrentPosition());
    UnselectChoices();
    if (run_.PastLastQuestion())
        questionLine->setText(QString());
}

void ExamPanel::CountdownTick()
{
    log_.Trap(logsite::Countdown, [&] {
        if (run_.CountdownStep()) {
            // Time up: the run stops here and is handed over three seconds later.
            platform_.Beep();
            pane_.Navigate(QStringLiteral("about:<b>Time Up.</b>"));
            finishDelayTimer->start();
            Refresh();
        }
        timeLeft->setText(run_.Time().Caption());
    });
}

void ExamPanel::DelayedFinishTick()
{
    log_.Trap(logsite::DelayedFinish, [&] {
        // Stopped first: nothing inside the hand-over can start it over.
        finishDelayTimer->stop();
        emit delayedFinishDue();
    });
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

void ExamPanel::SelectChoice(Choice choice)
{
    choices[static_cast<size_t>(ButtonOf(choice) - 1)]->setChecked(true);
    // Selecting from the program counts as a click: the letter is recorded again.
    run_.RecordChoice(choice);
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
    questionLine->setText(QuestionLine(run_.Title(), run_.CurrentPosition(), run_.QuestionCount()));
}

void ExamPanel::ShowPageOfPosition(int position)
{
    ShowPage(pane_, pages_, bank_.Question(run_.QuestionAt(position)).Question, options_.QuestionFontSize);
}

}  // namespace qav
