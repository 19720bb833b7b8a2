#pragma once
// The run's flow without any window: every step the candidate takes in the
// run (start, choose, next, previous, go to, flag, view answer, finish), the
// countdown with its warnings, the time-up and the delayed finish after it,
// the question asked before a run with flags is finished, and the hand-over
// to the results. The session owns
// it; the exam panel shows what it tells and forwards the candidate's
// intents. Its timers are QtCore timers whose ticks are its own handlers, so
// the flow runs without a window and tests drive it tick by tick.
#include "exam/Countdown.h"
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"

#include <QObject>

#include <functional>

class QTimer;

namespace qav {

class ErrorLog;
struct LogSite;
class PlatformServices;

class RunController : public QObject {
    Q_OBJECT
public:
    // run is the session's run, which the controller alone steps.
    RunController(ExamRun& run, ErrorLog& log, QObject* parent = nullptr);

    const ExamRun& Run() const { return run_; }

    // Start: a new order, the start message of the bank's kind, then the
    // countdown from the first question.
    void Start();
    // The answer made at the position on screen; the last one counts.
    void Choose(Answer answer);
    // A check box of a question with several right choices: the choice goes
    // into the answer at the position on screen, or out of it.
    void Toggle(Choice choice);
    // Next with the answer on screen (empty: none made). No answer: the
    // candidate is told to choose. The last answer confirmed finishes the
    // run, asking first while questions are flagged.
    void Next(Answer selected);
    // Previous: one position back, never before the first.
    void Previous();
    // A position already reached, chosen in the overview.
    void GoTo(int position);
    // Flags the question on screen, or takes its flag off. True when the flag
    // changed (flagToggled); the run refuses outside the run's positions.
    bool ToggleFlag();
    // View Answer: the question on screen is marked as looked at. False past
    // the last question, where no question is on screen to tell of.
    bool ViewAnswer();
    // Finish: the run is handed over, asking first while questions are
    // flagged whether to finish all the same.
    void Finish();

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

    // Study: the run is a custom exam that tells after each question (bank
    // is the run's bank), or not (null). Once a question's answer is complete
    // it is kept: the candidate sees whether it was right, and further
    // choices there change nothing.
    void SetStudyBank(const QuestionBank* bank) { studyBank_ = bank; }
    bool Studying() const { return studyBank_ != nullptr; }
    // The answer at position is kept (studying, and complete).
    bool AnswerKept(int position) const;

    bool Counting() const;
    bool FinishPending() const;

signals:
    // A run was started: position 1, no choice.
    void started();
    // Next: moved one position on, the answer stored there (re-recorded)
    // shown, or not moved (no choice was made) and shown as it stands. Past
    // the last question the hand-over follows.
    void steppedOn(bool moved, qav::Answer stored);
    // Previous: the answer stored at the new position (re-recorded), if any.
    void steppedBack(qav::Answer stored);
    // The overview's choice: now at position, its answer (re-recorded), if any.
    void wentTo(int position, qav::Answer stored);
    // The question on screen was flagged or its flag taken off.
    void flagToggled();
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
    // Studying, the question on screen has its answer kept: whether it was
    // right is to be shown (told after the step that showed the question).
    void studyAnswerShown(int position);

private:
    // Finishes through finish, asking first, while questions are flagged,
    // whether to finish all the same: finish runs at once with nothing
    // flagged, and on "Yes" (under site) while the run is still under way.
    void FinishAfterFlagsQuestion(const LogSite& site, std::function<void()> finish);
    // The last answer confirmed, or any other answer: one position on.
    void ConfirmAnswer();
    // What follows a step of Next: shown, and handed over past the last question.
    void StepOn(bool moved, Answer stored);
    // Tells studyAnswerShown when the answer on screen is kept.
    void TellIfKept();

    ExamRun& run_;
    ErrorLog& log_;
    PlatformServices& platform_;
    QTimer* countdownTimer_ = nullptr;    // 1 s
    QTimer* finishDelayTimer_ = nullptr;  // 3 s, once per time-up
    const QuestionBank* studyBank_ = nullptr;
};

}  // namespace qav
