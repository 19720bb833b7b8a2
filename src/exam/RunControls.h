#pragma once
// Which of the run's controls the main window shows, and which timers run:
// one function of the run's state, so no handler keeps its own list.
#include "exam/ExamRun.h"

namespace qav {

struct RunControls {
    bool Start = false;
    bool Next = false;
    bool Previous = false;
    bool Finish = false;
    bool End = false;
    bool ViewAnswer = false;
    bool Flag = false;      // flags the question on screen for review
    bool Overview = false;  // the positions reached, to go back to one
    bool QuestionLine = false;
    bool Choices = false;  // the question's choices and the prompt above them
    bool TimeLeft = false;  // the time left and its caption
    bool Countdown = false;
    bool DelayedFinish = false;
    bool SaveProgress = false;  // "Save Domain Quiz or Exam"
    // The last answer is confirmed and no question is on screen: View Answer
    // and the choices keep their places but are disabled, and the answer
    // keys do nothing.
    bool PastLastQuestion = false;

    friend bool operator==(const RunControls&, const RunControls&) = default;
};

// Idle: nothing. A chosen bank: Start and End. Under way: the choices, the
// question line and the time, End and View Answer, Next until the last
// answer is confirmed and Finish after it, Previous from the second position
// on, and the countdown. Out of time: View Answer, the time and Finish as
// they were, the delay before the hand-over. A finished run keeps what it
// showed; only the timers stop. A run under way can be saved unless it is a
// quiz of missed questions. Flag and Overview go with the choices, Flag only
// while a question is on screen (not once the last answer is confirmed);
// View Answer and the choices then show but do not act.
RunControls ControlsFor(const ExamRun& run);

}  // namespace qav
