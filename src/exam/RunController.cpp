#include "exam/RunController.h"

#include "common/ErrorLog.h"
#include "common/PlatformServices.h"
#include "exam/RunControls.h"

#include <QTimer>

namespace qav {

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
