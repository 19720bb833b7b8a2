#include "exam/ui/ExamPanel.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/CaptionFit.h"
#include "common/ui/HtmlPane.h"
#include "exam/QuestionAnswers.h"
#include "exam/RunControls.h"
#include "exam/RunController.h"
#include "exam/RunOverview.h"
#include "exam/ui/EndExamDialog.h"
#include "exam/ui/OverviewWindow.h"
#include "exam/ui/QuestionLineFit.h"
#include "exam/ui/ViewAnswerDialog.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include <iterator>
#include <optional>

namespace qav {
namespace {

// What a screen reader says of the time left, until a warning tells more.
QString TimeLeftDescription()
{
    return QCoreApplication::translate("qav::ExamPanel", "Time Left");
}

void ShowIf(bool shown, std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets)
        w->setVisible(shown);
}

}  // namespace

ExamPanel::ExamPanel(RunController& controller, const QuestionBank& bank, ErrorLog& log, PageWriter& pages,
                     const OptionValues& options, HtmlPane& pane, QAction& saveProgress, QWidget* parent)
    : QObject(parent), run_(controller.Run()), controller_(controller), bank_(bank), log_(log),
      pages_(pages), options_(options), pane_(pane), saveProgress_(saveProgress)
{
    BuildControls(parent);
    connect(&controller_, &RunController::timeRanOut, this, [this] {
        pane_.Navigate(QStringLiteral("about:<b>") + tr("Time Up.") + QStringLiteral("</b>"));
        Refresh();
    });
    connect(&controller_, &RunController::timeTicked, this, &ExamPanel::ShowTick);
    connect(&controller_, &RunController::started, this, [this] {
        Refresh();
        UnselectChoices();
        ShowQuestionLine();
        ShowPageOfPosition(1);
    });
    connect(&controller_, &RunController::steppedOn, this, &ExamPanel::ShowStepOn);
    connect(&controller_, &RunController::steppedBack, this, &ExamPanel::ShowStepBack);
    connect(&controller_, &RunController::wentTo, this, &ExamPanel::ShowPosition);
    connect(&controller_, &RunController::flagToggled, this, [this] { ShowQuestionLine(); });
    // Studying, the answer just completed is kept: its choices no longer act.
    connect(&controller_, &RunController::studyAnswerShown, this, [this] { Refresh(); });
    // What the time-up announced has been told.
    connect(&controller_, &RunController::delayedFinishDue, this, [this] { QuietTimeDescription(); });
}

void ExamPanel::BuildControls(QWidget* parent)
{
    // Every control has a place of its own that never changes: a button that
    // appears or goes leaves the others where they are, so nothing moves under
    // the pointer between questions. The places come from layouts, so each
    // caption shows whole at any scale and system font.
    topPanel_ = new QFrame(parent);
    topPanel_->setObjectName(QStringLiteral("Frame2"));
    questionLine_ = new QLabel(topPanel_);
    questionLine_->setObjectName(QStringLiteral("Num_Label1"));
    // A title is text: a tag in it shows as written.
    questionLine_->setTextFormat(Qt::PlainText);
    // The line takes the room left; a long title never widens the panel.
    questionLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    timeLeftLabel_ = new QLabel(tr("Time Left:"), topPanel_);
    timeLeftLabel_->setObjectName(QStringLiteral("Time_Left"));
    timeLeftLabel_->setToolTip(tr("Time Left"));
    timeLeftLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeLeft_ = new QLabel(topPanel_);
    timeLeft_->setObjectName(QStringLiteral("TimeLeft"));
    timeLeft_->setToolTip(tr("Time Left"));
    // Room for a long allowance, so the time never shifts as it counts.
    timeLeft_->setMinimumWidth(
        std::max(90, timeLeft_->fontMetrics().horizontalAdvance(QStringLiteral("00000:00:00")) + 8));
    timeLeft_->setMargin(2);
    // A screen reader reads the time itself, described by its caption. The
    // label never takes the focus and raises no alert, so the change every
    // second is not announced; only the time warnings are.
    timeLeft_->setAccessibleDescription(TimeLeftDescription());
    auto* topRow = new QHBoxLayout(topPanel_);
    topRow->setContentsMargins(8, 4, 8, 4);
    topRow->addWidget(questionLine_, 1);
    topRow->addWidget(timeLeftLabel_);
    topRow->addWidget(timeLeft_);
    // Short of room, the title gives way first: the position and the flag
    // mark always show, and the whole line is the tooltip and what a screen
    // reader reads.
    questionLine_->setMinimumWidth(questionLine_->fontMetrics().horizontalAdvance(
        FittedQuestionLine(questionLine_->fontMetrics(), 0, QStringLiteral("x"), kMaxQuestions, kMaxQuestions, true)));
    RefitOnResize(*questionLine_, [this] {
        if (!questionLine_->text().isEmpty())
            questionLine_->setText(FittedLine());
    });

    buttonPanel_ = new QFrame(parent);
    buttonPanel_->setObjectName(QStringLiteral("Frame1"));
    choosePrompt_ = new QLabel(ChoosePrompt(QuestionAnswers()), buttonPanel_);
    choosePrompt_->setObjectName(QStringLiteral("Label3"));
    choosePrompt_->setToolTip(tr("Choose an answer from the letters below:"));
    // Room for the longest of the label's texts, whichever question shows.
    int widestPrompt = 0;
    for (const ChooseHint hint : {ChooseHint::None, ChooseHint::Count, ChooseHint::All})
        for (int right = 1; right <= kMostChoices; ++right)
            widestPrompt = std::max(
                widestPrompt,
                choosePrompt_->fontMetrics().horizontalAdvance(ChoosePrompt(QuestionAnswers(
                    kMostChoices, QStringLiteral("abcdef").left(right), {}, QuestionKind::SeveralRight, hint))));
    choosePrompt_->setMinimumWidth(std::max(widestPrompt, choosePrompt_->sizeHint().width()));
    auto* column = new QVBoxLayout(buttonPanel_);
    column->setContentsMargins(8, 4, 8, 8);
    column->addWidget(choosePrompt_);
    auto* choiceRow = new QHBoxLayout;
    // Each choice has one place, which its radio button takes for a question
    // with one right choice and its check box for one with several.
    auto* choicePlaces = new QGridLayout;
    choicePlaces->setContentsMargins(0, 0, 0, 0);
    choiceGroup_ = new QButtonGroup(this);
    const auto keepPlace = [](QWidget* w) {
        w->setMinimumWidth(56);
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    };
    for (int n = 1; n <= kMostChoices; ++n) {
        const QString letter(QChar(u'A' + n - 1));
        QRadioButton* button = new QRadioButton(letter, buttonPanel_);
        button->setObjectName(QStringLiteral("Option%1").arg(n));
        keepPlace(button);
        choiceGroup_->addButton(button, n);
        connect(button, &QRadioButton::clicked, this, [this, n] { RecordChoice(n); });
        choices_[static_cast<size_t>(n - 1)] = button;
        choicePlaces->addWidget(button, 0, n - 1);
        // Named by its letter alone, as the radio buttons are.
        auto* box = new QCheckBox(letter, buttonPanel_);
        box->setObjectName(QStringLiteral("Check%1").arg(n));
        box->setAccessibleName(letter);
        keepPlace(box);
        box->hide();
        connect(box, &QCheckBox::clicked, this, [this, n] { ToggleChoice(ChoiceOfButton(n)); });
        checks_[static_cast<size_t>(n - 1)] = box;
        choicePlaces->addWidget(box, 0, n - 1);
    }
    choiceRow->addLayout(choicePlaces);
    choiceRow->addStretch(1);
    // Flag and Overview share the row of the choices, at its right end, each
    // in a place of its own wide enough for its whole caption.
    flagButton_ = new QPushButton(tr("Fla&g"), buttonPanel_);
    flagButton_->setObjectName(QStringLiteral("flagButton"));
    flagButton_->setToolTip(tr("Click here to flag this question for review, or to take its flag off (G)"));
    flagButton_->setCheckable(true);
    overviewButton_ = new QPushButton(tr("&Overview"), buttonPanel_);
    overviewButton_->setObjectName(QStringLiteral("overviewButton"));
    overviewButton_->setToolTip(
        tr("Click here to see every question reached so far and go back to one of them (O)"));
    for (QPushButton* b : {flagButton_, overviewButton_}) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(true);
        // As tall as the command buttons below them.
        FitCaptions(*b, {b->text()}, QSize(118, 30));
        choiceRow->addWidget(b);
    }
    // The plain keys besides the access keys (Alt+G, Alt+O). Each belongs to
    // its button, so it acts only while the button is shown. Neither is the
    // letter of a choice (A to F).
    auto* flagKey = new QShortcut(QKeySequence(Qt::Key_G), flagButton_);
    flagKey->setObjectName(QStringLiteral("flagKey"));
    connect(flagKey, &QShortcut::activated, flagButton_, &QPushButton::click);
    auto* overviewKey = new QShortcut(QKeySequence(Qt::Key_O), overviewButton_);
    overviewKey->setObjectName(QStringLiteral("overviewKey"));
    connect(overviewKey, &QShortcut::activated, overviewButton_, &QPushButton::click);
    column->addLayout(choiceRow);
    // The prompt keeps its line while hidden.
    QSizePolicy promptPolicy = choosePrompt_->sizePolicy();
    promptPolicy.setRetainSizeWhenHidden(true);
    choosePrompt_->setSizePolicy(promptPolicy);

    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, buttonPanel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        // Buttons take focus like any other, so a run can be taken with the
        // keyboard; the letter keys still answer, the window sees them first.
        // Return presses the button with the focus, as Space does.
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(true);
        return b;
    };
    startButton_ = button("Start_Test", tr("&Start Test"),
                          tr("Click here to begin the test"));
    previousButton_ = button("Back_Command1", tr("&Previous Question"),
                             tr("Click here to go to the previous question"));
    nextButton_ = button("Command2", tr("&Next Question"),
                         tr("Click here to go to the next question"));
    finishButton_ = button("Finish", tr("F&inish"),
                           tr("Press this button to score your exam and display explainations for "
                              "incorrectly answered questions"));
    viewAnswerButton_ = button("ViewAnswer", tr("&View Answer"),
                               tr("Click here to see the answer and explanation of this question"));
    endButton_ = button("EndExam", tr("&End Exam"),
                        tr("Click here to end the current exam"));
    // Each as wide as the widest caption it can take, at least the width the
    // window was drawn with at the usual font.
    const QSize least(118, 30);
    FitCaptions(*startButton_,
                {startButton_->text(), tr("&Start Exam"),
                 tr("&Start Domain Quiz")},
                least);
    FitCaptions(*previousButton_, {previousButton_->text()}, least);
    FitCaptions(*nextButton_, {nextButton_->text(), tr("Fi&nish")}, least);
    FitCaptions(*finishButton_, {finishButton_->text()}, least);
    FitCaptions(*viewAnswerButton_, {viewAnswerButton_->text()}, least);
    FitCaptions(*endButton_, {endButton_->text(), tr("&End Domain Quiz")}, least);
    // Start shows only before a run and Previous only during one: they share
    // the first place.
    auto* commands = new QGridLayout;
    commands->addWidget(startButton_, 0, 0);
    commands->addWidget(previousButton_, 0, 0);
    commands->addWidget(nextButton_, 0, 1);
    commands->addWidget(finishButton_, 0, 2);
    commands->addWidget(viewAnswerButton_, 0, 3);
    commands->addWidget(endButton_, 0, 4);
    commands->setColumnStretch(5, 1);
    column->addLayout(commands);

    // The panels keep one size, the larger of the drawn one and what their
    // contents need; both as wide as the wider.
    const QSize topNeeds = topPanel_->sizeHint();
    const QSize buttonsNeed = buttonPanel_->sizeHint();
    const int width = std::max({kPanelWidth, topNeeds.width(), buttonsNeed.width()});
    topPanel_->setFixedSize(width, std::max(kTopPanelHeight, topNeeds.height()));
    buttonPanel_->setFixedSize(width, std::max(kButtonPanelHeight, buttonsNeed.height()));

    // Tab follows the screen: the choices, then the buttons from left to right.
    // A question shows either the check boxes or the radio buttons.
    std::vector<QWidget*> order(checks_.begin(), checks_.end());
    order.insert(order.end(), choices_.begin(), choices_.end());
    order.insert(order.end(), {flagButton_, overviewButton_, startButton_, previousButton_, nextButton_, finishButton_,
                               viewAnswerButton_, endButton_});
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    connect(startButton_, &QPushButton::clicked, this, [this] { StartRun(); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { NextQuestion(); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { PreviousQuestion(); });
    connect(finishButton_, &QPushButton::clicked, this, [this] { FinishRun(); });
    connect(endButton_, &QPushButton::clicked, this, [this] { AskToEndRun(); });
    connect(viewAnswerButton_, &QPushButton::clicked, this, [this] { ShowAnswer(); });
    // Whatever changes the button's state flags the question: a click, its
    // keys, or the toggle action of assistive technology.
    connect(flagButton_, &QPushButton::toggled, this, [this](bool checked) { FollowFlagButton(checked); });
    connect(overviewButton_, &QPushButton::clicked, this, [this] { ShowOverview(); });

    // Page Down and Page Up move as Next and Previous do, while those are
    // shown; Page Down never finishes the run in Next's stead. While the pane
    // has the focus and can scroll that way, they scroll it instead.
    auto* pageDown = new QShortcut(QKeySequence(Qt::Key_PageDown), parent);
    pageDown->setObjectName(QStringLiteral("pageDownKey"));
    connect(pageDown, &QShortcut::activated, this, [this] {
        if (ScrollPane(QAbstractSlider::SliderPageStepAdd))
            return;
        if (nextButton_->isVisible() && nextButton_->isEnabled() && run_.CurrentPosition() < run_.QuestionCount())
            nextButton_->click();
    });
    auto* pageUp = new QShortcut(QKeySequence(Qt::Key_PageUp), parent);
    pageUp->setObjectName(QStringLiteral("pageUpKey"));
    connect(pageUp, &QShortcut::activated, this, [this] {
        if (ScrollPane(QAbstractSlider::SliderPageStepSub))
            return;
        if (previousButton_->isVisible() && previousButton_->isEnabled())
            previousButton_->click();
    });
}

void ExamPanel::Refresh()
{
    const RunControls c = ControlsFor(run_);
    startButton_->setVisible(c.Start);
    nextButton_->setVisible(c.Next);
    previousButton_->setVisible(c.Previous);
    finishButton_->setVisible(c.Finish);
    endButton_->setVisible(c.End);
    viewAnswerButton_->setVisible(c.ViewAnswer);
    flagButton_->setVisible(c.Flag);
    overviewButton_->setVisible(c.Overview);
    flagButton_->setChecked(run_.IsFlagged(run_.CurrentPosition()));
    questionLine_->setVisible(c.QuestionLine);
    ShowIf(c.Choices, {choosePrompt_});
    // The choices' texts are read from the page once, for the screen reader.
    const QuestionAnswers question =
        QuestionAnswers::WithTextsOf(bank_.Question(run_.QuestionAt(run_.CurrentPosition())));
    const int offered = std::clamp(question.ChoiceCount(), 0, kMostChoices);
    const bool several = question.TakesSeveral();
    // The check boxes always show the choices stored at the position.
    const Answer stored = several ? run_.AnswerAt(run_.CurrentPosition()) : Answer();
    for (int n = 1; n <= kMostChoices; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        choices_[i]->setVisible(c.Choices && !several && n <= offered);
        checks_[i]->setVisible(c.Choices && several && n <= offered);
        checks_[i]->setChecked(stored.Has(ChoiceOfButton(n)));
        checks_[i]->setAccessibleDescription(question.ChoiceText(ChoiceOfButton(n)));
        choices_[i]->setAccessibleDescription(question.ChoiceText(ChoiceOfButton(n)));
    }
    choosePrompt_->setText(ChoosePrompt(question));
    // With no question on screen there is nothing to answer or look up; in
    // study mode an answer once complete is kept.
    viewAnswerButton_->setEnabled(!c.PastLastQuestion);
    const bool answerable = !c.PastLastQuestion && !controller_.AnswerKept(run_.CurrentPosition());
    for (QRadioButton* b : choices_)
        b->setEnabled(answerable);
    for (QCheckBox* b : checks_)
        b->setEnabled(answerable);
    ShowIf(c.TimeLeft, {timeLeftLabel_, timeLeft_});
    saveProgress_.setEnabled(c.SaveProgress);

    // A run taken up again below a mark shows its warning without announcing it.
    const TimeWarning warning = c.TimeLeft ? WarningAt(run_.Allowance(), run_.Time().Total()) : TimeWarning::None;
    ShowTimeWarning(warning);
    if (warning == TimeWarning::None)
        QuietTimeDescription();

    if (run_.Phase() == RunPhase::Idle || run_.Phase() == RunPhase::Loaded) {
        // Start and End name the kind of the last chosen bank; before the
        // first choice they keep their first captions.
        if (run_.Phase() == RunPhase::Loaded) {
            const bool exam = run_.Kind() == BankKind::Exam;
            endButton_->setText(
                exam ? tr("&End Exam") : tr("&End Domain Quiz"));
            startButton_->setText(
                exam ? tr("&Start Exam") : tr("&Start Domain Quiz"));
        }
        nextButton_->setText(tr("&Next Question"));
        questionLine_->setText(QString());
        timeLeft_->setText(QString());
        UnselectChoices();
    }
}

void ExamPanel::StartRun()
{
    controller_.Start();
}

void ExamPanel::NextQuestion()
{
    if (QuestionOnScreen().TakesSeveral())
        controller_.Next(CheckedChoices());
    else
        controller_.Next(ChoiceOfButton(SelectedChoice()));
}

void ExamPanel::ShowStepOn(bool moved, Answer stored)
{
    if (moved) {
        ShowStoredChoice(stored);
    }
    nextButton_->setText(NextButtonCaption(run_));
    Refresh();
    if (!run_.PastLastQuestion()) {
        ShowQuestionLine();
        ShowPageOfPosition(run_.CurrentPosition());
    } else {
        // The last answer has just been confirmed: the hand-over follows.
        questionLine_->setText(QString());
    }
}

void ExamPanel::PreviousQuestion()
{
    controller_.Previous();
}

void ExamPanel::ShowStepBack(Answer stored)
{
    // An unanswered position leaves the buttons as they are; a question with
    // several right choices shows its check boxes instead.
    if (QuestionOnScreen().TakesSeveral())
        UnselectChoices();
    else if (!stored.IsEmpty())
        CheckChoice(stored.Single());
    if (run_.CurrentPosition() <= run_.QuestionCount())
        nextButton_->setText(tr("&Next Question"));
    Refresh();
    ShowQuestionLine();
    ShowPageOfPosition(run_.CurrentPosition());
}

void ExamPanel::RecordChoice(int choice)
{
    // The last choice at a position counts.
    controller_.Choose(ChoiceOfButton(choice));
}

void ExamPanel::ToggleChoice(Choice choice)
{
    controller_.Toggle(choice);
    Refresh();
}

void ExamPanel::AnswerKey(int key, Qt::KeyboardModifiers modifiers)
{
    // A letter with Alt, Ctrl or Meta is a command, never an answer.
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return;
    // Past the last question no question is on screen to answer.
    if (ControlsFor(run_).PastLastQuestion)
        return;
    // The keys act whether or not the choices are shown, for the choices the
    // question offers.
    const Choice choice = ChoiceOfKey(key);
    // Studying, a kept answer takes no other choice.
    if (choice == Choice::None || ButtonOf(choice) > ChoicesOffered()
        || controller_.AnswerKept(run_.CurrentPosition()))
        return;
    if (QuestionOnScreen().TakesSeveral())
        ToggleChoice(choice);
    else
        SelectChoice(choice);
}

void ExamPanel::FinishRun()
{
    controller_.Finish();
}

void ExamPanel::AskToEndRun()
{
    log_.Trap(logsite::EndExam, [&] {
        if (!endExamDialog_) {
            endExamDialog_ = new EndExamDialog(run_.Title(), log_, buttonPanel_->window());
            connect(endExamDialog_, &EndExamDialog::confirmed, this, &ExamPanel::endConfirmed);
        }
        endExamDialog_->show();
        endExamDialog_->raise();
        endExamDialog_->activateWindow();
    });
}

void ExamPanel::ShowAnswer()
{
    log_.Trap(logsite::ViewAnswer, [&] {
        // Past the last question no question is on screen to tell of.
        if (!controller_.ViewAnswer())
            return;
        // Built anew at each click for the position on screen.
        viewAnswerDialog_ = new ViewAnswerDialog(run_, bank_, log_, pages_, options_, buttonPanel_->window());
        viewAnswerDialog_->show();
    });
}

void ExamPanel::ToggleFlag()
{
    flagButton_->toggle();
}

void ExamPanel::FollowFlagButton(bool checked)
{
    // The button set to show the run asks nothing of it.
    if (checked == run_.IsFlagged(run_.CurrentPosition()))
        return;
    // The question line follows a change (flagToggled); the button follows
    // the run, also when the run refused the change.
    if (!controller_.ToggleFlag())
        flagButton_->setChecked(run_.IsFlagged(run_.CurrentPosition()));
}

void ExamPanel::ShowOverview()
{
    log_.Trap(logsite::Overview, [&] {
        // Built anew at each click from the run as it stands.
        if (overviewWindow_)
            overviewWindow_->close();
        overviewWindow_ = new OverviewWindow(OverviewRows(run_, bank_), run_.CurrentPosition(), buttonPanel_->window());
        connect(overviewWindow_, &OverviewWindow::positionChosen, this, &ExamPanel::GoToPosition);
        overviewWindow_->show();
    });
}

void ExamPanel::GoToPosition(int position)
{
    controller_.GoTo(position);
}

void ExamPanel::ShowPosition(int position, Answer stored)
{
    ShowStoredChoice(stored);
    nextButton_->setText(NextButtonCaption(run_));
    Refresh();
    ShowQuestionLine();
    ShowPageOfPosition(position);
}

void ExamPanel::ShowResumedRun(const QString& lineTitle)
{
    Refresh();
    QuietTimeDescription();
    ShowQuestionLine(lineTitle);
    // The question the restored order names for the position: the order stays
    // as it was saved, so the run keeps asking every question once.
    ShowPageOfPosition(run_.CurrentPosition());
    UnselectChoices();
    if (run_.PastLastQuestion())
        questionLine_->setText(QString());
}

void ExamPanel::ShowTick(bool timeUp, TimeWarning reached)
{
    // What the last step announced has been told: the time left is described
    // by its caption again.
    QuietTimeDescription();
    timeLeft_->setText(run_.Time().Caption());
    ShowTimeWarning(WarningAt(run_.Allowance(), run_.Time().Total()));
    if (timeUp)
        AnnounceTime(tr("Time Up."));
    else if (reached != TimeWarning::None)
        AnnounceTime(WarningText(reached, run_.Allowance()));
}

void ExamPanel::ShowTimeWarning(TimeWarning warning)
{
    // Roles of the palette, never colours of our own: the warning reads in
    // any theme, high contrast included, as selected text does.
    const bool on = warning != TimeWarning::None;
    timeLeft_->setAutoFillBackground(on);
    timeLeft_->setBackgroundRole(on ? QPalette::Highlight : QPalette::Window);
    timeLeft_->setForegroundRole(on ? QPalette::HighlightedText : QPalette::WindowText);
}

void ExamPanel::QuietTimeDescription()
{
    if (timeLeft_->accessibleDescription() != TimeLeftDescription())
        timeLeft_->setAccessibleDescription(TimeLeftDescription());
}

void ExamPanel::AnnounceTime(const QString& text)
{
    // Screen readers read a changed description of the label, and read the
    // label again on its name changing; the time stays its name. The next
    // step gives the label its own description back.
    timeLeft_->setAccessibleDescription(text);
    QAccessibleEvent changed(timeLeft_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void ExamPanel::CloseEndExamDialog()
{
    if (endExamDialog_)
        endExamDialog_->close();
}

void ExamPanel::CloseViewAnswer()
{
    if (viewAnswerDialog_)
        viewAnswerDialog_->close();
}

void ExamPanel::CloseOverview()
{
    if (overviewWindow_)
        overviewWindow_->close();
}

QWidget& ExamPanel::TopPanel() const
{
    return *topPanel_;
}

QWidget& ExamPanel::ButtonPanel() const
{
    return *buttonPanel_;
}

QWidget& ExamPanel::FirstChoice() const
{
    return *checks_[0];
}

QuestionAnswers ExamPanel::QuestionOnScreen() const
{
    return QuestionAnswers::Of(bank_.Question(run_.QuestionAt(run_.CurrentPosition())));
}

int ExamPanel::ChoicesOffered() const
{
    return std::clamp(QuestionOnScreen().ChoiceCount(), 0, kMostChoices);
}

QString ExamPanel::ChoosePrompt(const QuestionAnswers& question)
{
    if (!question.TakesSeveral())
        return tr("Choose the best answer and select the corresponding letter below.");
    const QString choose = question.ChooseText();
    if (choose.isEmpty())
        return tr("Choose the right answers and mark the corresponding letters below.");
    return choose + QLatin1Char(' ') + tr("Mark the corresponding letters below.");
}

Answer ExamPanel::CheckedChoices() const
{
    Answer checked;
    for (int n = 1; n <= kMostChoices; ++n)
        if (checks_[static_cast<size_t>(n - 1)]->isChecked())
            checked = checked.Toggled(ChoiceOfButton(n));
    return checked;
}

int ExamPanel::SelectedChoice() const
{
    const int id = choiceGroup_->checkedId();
    return id < 0 ? 0 : id;
}

void ExamPanel::SelectChoice(Choice choice)
{
    if (!CheckChoice(choice))
        return;
    // Selecting from the program counts as a click: the letter is recorded again.
    controller_.Choose(choice);
}

bool ExamPanel::CheckChoice(Choice choice)
{
    if (ButtonOf(choice) < 1 || ButtonOf(choice) > kMostChoices)
        return false;
    choices_[static_cast<size_t>(ButtonOf(choice) - 1)]->setChecked(true);
    return true;
}

void ExamPanel::ShowStoredChoice(Answer stored)
{
    if (!stored.IsEmpty() && !QuestionOnScreen().TakesSeveral())
        CheckChoice(stored.Single());
    else
        UnselectChoices();
}

void ExamPanel::UnselectChoices()
{
    choiceGroup_->setExclusive(false);
    for (QRadioButton* b : choices_)
        b->setChecked(false);
    choiceGroup_->setExclusive(true);
}

void ExamPanel::ShowQuestionLine()
{
    ShowQuestionLine(run_.Title());
}

void ExamPanel::ShowQuestionLine(const QString& lineTitle)
{
    const int position = run_.CurrentPosition();
    lineTitle_ = lineTitle;
    const QString whole =
        WithFlagMark(QuestionLine(lineTitle, position, run_.QuestionCount()), run_.IsFlagged(position));
    questionLine_->setToolTip(whole);
    questionLine_->setAccessibleName(whole);
    questionLine_->setText(FittedLine());
    flagButton_->setChecked(run_.IsFlagged(position));
}

bool ExamPanel::ScrollPane(QAbstractSlider::SliderAction step)
{
    if (!pane_.hasFocus())
        return false;
    QScrollBar* bar = pane_.verticalScrollBar();
    const bool down = step == QAbstractSlider::SliderPageStepAdd;
    if (down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum())
        return false;
    bar->triggerAction(step);
    return true;
}

QString ExamPanel::FittedLine() const
{
    const int position = run_.CurrentPosition();
    // Until the line is on screen its width means nothing; it is fitted when
    // it gets one.
    const int width = questionLine_->isVisible() ? questionLine_->contentsRect().width() : QWIDGETSIZE_MAX;
    return FittedQuestionLine(questionLine_->fontMetrics(), width, lineTitle_, position, run_.QuestionCount(),
                              run_.IsFlagged(position));
}

void ExamPanel::ShowPageOfPosition(int position)
{
    ShowPage(pane_, pages_, bank_.Question(run_.QuestionAt(position)).Question, options_.QuestionFontSize);
}

EndExamDialog* ExamPanel::EndExamWindow() const
{
    return endExamDialog_;
}

ViewAnswerDialog* ExamPanel::ViewAnswerWindow() const
{
    return viewAnswerDialog_;
}

OverviewWindow* ExamPanel::Overview() const
{
    return overviewWindow_;
}

}  // namespace qav
