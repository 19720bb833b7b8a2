#pragma once
// The run's flow without any window: the countdown and the delayed finish
// after the time ran out, and the hand-over to the results. The session owns
// it; the exam panel shows what it tells and forwards the candidate's
// intents. Its timers are QtCore timers whose ticks are its own handlers, so
// the flow runs without a window and tests drive it tick by tick.
#include "exam/Countdown.h"
#include "exam/ExamRun.h"

#include <QObject>

class QTimer;

namespace qav {

class ErrorLog;
class PlatformServices;

class RunController : public QObject {
    Q_OBJECT
public:
    // run is the session's run, which the controller alone steps.
    RunController(ExamRun& run, ErrorLog& log, QObject* parent = nullptr);

    const ExamRun& Run() const { return run_; }

    // The timers follow the run's state: the countdown runs while the run is
    // under way; the delayed finish, started once when the time runs out, goes
    // with the state that needs it.
    void FollowRun();
    // One second of the countdown (the 1 s timer, "Timer1").
    void CountdownTick();
    // Three seconds after the time ran out (the 3 s timer, "Timer2", once per
    // time-up): the run is to be handed over.
    void DelayedFinishTick();
    // The run is over: the countdown stops and the run goes to the results.
    void HandOver();

    bool Counting() const;
    bool FinishPending() const;

signals:
    // The step of the countdown that found the time used up: the run stopped
    // and is handed over three seconds later. Told before timeTicked.
    void timeRanOut();
    // A second of the countdown: the time left changed. timeUp on the step
    // that found it used up; reached the warning this step reached, if any.
    void timeTicked(bool timeUp, qav::TimeWarning reached);
    // The run is over: Finish, or the last answer confirmed.
    void finishRequested();
    // Three seconds after the time ran out: the other windows close and the
    // run is handed over.
    void delayedFinishDue();

private:
    ExamRun& run_;
    ErrorLog& log_;
    PlatformServices& platform_;
    QTimer* countdownTimer_ = nullptr;    // 1 s
    QTimer* finishDelayTimer_ = nullptr;  // 3 s, once per time-up
};

}  // namespace qav
