#include "exam/RunController.h"

#include "common/ApplicationTitle.h"
#include "common/ErrorLog.h"
#include "common/PlatformServices.h"
#include "exam/ExamKind.h"
#include "exam/QuestionAnswers.h"
#include "exam/RunControls.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <optional>

namespace qav {
namespace {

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

RunController::RunController(ExamRun& run, ErrorLog& log, QObject* parent)
    : QObject(parent), run_(run), log_(log), platform_(log.Platform())
{
    countdownTimer_ = new QTimer(this);
    countdownTimer_->setObjectName(QStringLiteral("Timer1"));
    countdownTimer_->setInterval(1000);
    connect(countdownTimer_, &QTimer::timeout, this, [this] { CountdownTick(); });
    finishDelayTimer_ = new QTimer(this);
    finishDelayTimer_->setObjectName(QStringLiteral("Timer2"));
    finishDelayTimer_->setInterval(3000);
    // Once per time-up: the hand-over it starts may show boxes, inside which a
    // repeating timer would fire again and hand the run over twice.
    finishDelayTimer_->setSingleShot(true);
    connect(finishDelayTimer_, &QTimer::timeout, this, [this] { DelayedFinishTick(); });
}

void RunController::Start()
{
    log_.Trap(logsite::StartTest, [&] {
        // One seeding per Start: each Start draws a new order.
        run_.Begin(SeededUniform(platform_.RandomSeed()));

        const QString message = StartMessage(ExamKindOf(run_.Title()));
        if (!message.isEmpty())
            platform_.MessageBox(message, kApplicationTitle);

        // From here on the candidate has dismissed the message: the allowance
        // starts with the first question.
        FollowRun();
        emit started();
    });
}

void RunController::Choose(Answer answer)
{
    if (AnswerKept(run_.CurrentPosition()))
        return;
    run_.RecordChoice(answer);
    TellIfKept();
}

void RunController::Toggle(Choice choice)
{
    if (AnswerKept(run_.CurrentPosition()))
        return;
    run_.RecordChoice(run_.AnswerAt(run_.CurrentPosition()).Toggled(choice));
    TellIfKept();
}

bool RunController::AnswerKept(int position) const
{
    if (!studyBank_ || position < 1 || position > run_.QuestionCount())
        return false;
    const int question = run_.QuestionAt(position);
    return question > 0 && QuestionAnswers::Of(studyBank_->Question(question)).IsComplete(run_.AnswerAt(position));
}

void RunController::TellIfKept()
{
    if (AnswerKept(run_.CurrentPosition()))
        emit studyAnswerShown(run_.CurrentPosition());
}

void RunController::Next(Answer selected)
{
    log_.Trap(logsite::NextQuestion, [&] {
        if (selected.IsEmpty()) {
            // The text keeps the translation context of the panel that first
            // showed it.
            platform_.MessageBox(
                QCoreApplication::translate("qav::ExamPanel", "Please choose an answer from the choices below"),
                kApplicationTitle);
            // The time may have run out, or the run been handed over, while the
            // box was open: then "Time Up." or the next window stays.
            if (run_.Phase() != RunPhase::Running)
                return;
        } else if (run_.CurrentPosition() == run_.QuestionCount()) {
            // The last answer confirmed finishes the run. With questions
            // flagged the candidate is asked first, and "No" leaves the last
            // question on screen as it was, its answer still its own.
            FinishAfterFlagsQuestion(logsite::NextQuestion, [this] { ConfirmAnswer(); });
            return;
        } else if (run_.CurrentPosition() < run_.QuestionCount()) {
            ConfirmAnswer();
            return;
        }
        StepOn(false, Answer());
    });
}

void RunController::ConfirmAnswer()
{
    const Answer stored = run_.Advance(LazySeededDraw(platform_));
    // Shown again, the stored answer counts as chosen again.
    if (!stored.IsEmpty())
        run_.RecordChoice(stored);
    StepOn(true, stored);
}

void RunController::StepOn(bool moved, Answer stored)
{
    FollowRun();
    emit steppedOn(moved, stored);
    // The last answer has just been confirmed.
    if (run_.PastLastQuestion())
        HandOver();
    else
        TellIfKept();
}

void RunController::Previous()
{
    log_.Trap(logsite::PreviousQuestion, [&] {
        const Answer stored = run_.StepBack();
        if (!stored.IsEmpty())
            run_.RecordChoice(stored);
        FollowRun();
        emit steppedBack(stored);
        TellIfKept();
    });
}

void RunController::GoTo(int position)
{
    log_.Trap(logsite::Overview, [&] {
        if (!run_.GoTo(position))
            return;
        const Answer stored = run_.AnswerAt(position);
        if (!stored.IsEmpty())
            run_.RecordChoice(stored);
        FollowRun();
        emit wentTo(position, stored);
        TellIfKept();
    });
}

bool RunController::ToggleFlag()
{
    if (!run_.ToggleFlag())
        return false;
    emit flagToggled();
    return true;
}

bool RunController::ViewAnswer()
{
    if (ControlsFor(run_).PastLastQuestion)
        return false;
    run_.MarkAnswerViewed();
    return true;
}

void RunController::Finish()
{
    log_.Trap(logsite::Finish, [&] { FinishAfterFlagsQuestion(logsite::Finish, [this] { HandOver(); }); });
}

void RunController::FinishAfterFlagsQuestion(const LogSite& site, std::function<void()> finish)
{
    const int flagged = run_.FlaggedCount();
    if (flagged == 0 || run_.Phase() != RunPhase::Running) {
        finish();
        return;
    }
    platform_.AskYesNo(FinishWithFlagsQuestion(flagged), kApplicationTitle,
                       [this, &site, finish = std::move(finish)](PlatformServices::Reply reply) {
                           // The time may have run out while the question was
                           // open: then the delayed finish hands the run over.
                           if (reply == PlatformServices::Reply::Yes && run_.Phase() == RunPhase::Running)
                               log_.Trap(site, finish);
                       });
}

void RunController::FollowRun()
{
    const RunControls c = ControlsFor(run_);
    if (!c.Countdown)
        countdownTimer_->stop();
    else if (!countdownTimer_->isActive())
        countdownTimer_->start();
    // Started once, when the time runs out; gone with the state that needs it.
    if (!c.DelayedFinish)
        finishDelayTimer_->stop();
}

void RunController::CountdownTick()
{
    log_.Trap(logsite::Countdown, [&] {
        const TimeWarning before = WarningAt(run_.Allowance(), run_.Time().Total());
        const bool timeUp = run_.CountdownStep();
        if (timeUp) {
            // Time up: the run stops here and is handed over three seconds later.
            platform_.Beep();
            finishDelayTimer_->start();
            FollowRun();
            emit timeRanOut();
        }
        const TimeWarning after = WarningAt(run_.Allowance(), run_.Time().Total());
        emit timeTicked(timeUp, timeUp ? TimeWarning::None : WarningReached(before, after));
    });
}

void RunController::DelayedFinishTick()
{
    log_.Trap(logsite::DelayedFinish, [&] {
        // Stopped first: nothing inside the hand-over can start it over.
        finishDelayTimer_->stop();
        emit delayedFinishDue();
    });
}

void RunController::HandOver()
{
    log_.Trap(logsite::Finish, [&] {
        countdownTimer_->stop();
        // The run keeps its state: the results are taken from it.
        emit finishRequested();
    });
}

bool RunController::Counting() const
{
    return countdownTimer_->isActive();
}

bool RunController::FinishPending() const
{
    return finishDelayTimer_->isActive();
}

}  // namespace qav
