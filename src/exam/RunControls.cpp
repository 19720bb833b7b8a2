/*
 * Derives the controls from the run's phase alone. Idle and Loaded return early, while Running,
 * TimeUp and Finished share one path that differs only in whether the time ran out and which timer
 * runs.
 */
#include "exam/RunControls.h"

namespace qav {

RunControls ControlsFor(const ExamRun& run)
{
    RunControls c;
    const RunPhase phase = run.Phase();
    c.SaveProgress = run.Started() && !run.PractisingMissed() && phase != RunPhase::Idle
                     && phase != RunPhase::Loaded;
    switch (phase) {
    case RunPhase::Idle:
        return c;
    case RunPhase::Loaded:
        c.Start = c.End = true;
        return c;
    case RunPhase::Running:
    case RunPhase::TimeUp:
    case RunPhase::Finished:
        break;
    }
    const bool past = run.PastLastQuestion();
    c.Finish = c.PastLastQuestion = past;
    c.ViewAnswer = c.TimeLeft = true;
    // Once out of time, Next, Previous, End, Flag and the choices stay false, leaving View Answer,
    // the time and Finish.
    if (!run.TimedOut()) {
        c.Next = !past;
        c.Previous = run.CurrentPosition() >= 2;
        c.End = c.QuestionLine = c.Choices = c.Overview = true;
        c.Flag = !past;
    }
    c.Countdown = phase == RunPhase::Running;
    c.DelayedFinish = phase == RunPhase::TimeUp;
    return c;
}

}  // namespace qav
