#pragma once
// The countdown of a run: one step per timer event, never read from the clock.
#include "exam/ExamRun.h"

#include <QString>

namespace qav {

// One step: first tests whether the time is already used up (0:0:0), then
// takes one second off, borrowing from minutes and hours. Returns the test's
// answer, so the step that reaches 0:0:0 is not yet the time-up step; the one
// after it is. Fields above 59 (a restored run) simply count down from there.
bool CountdownStep(ExamRun& run);

// "H:M:S" in plain decimal without leading zeros, e.g. "1:5:9" or "0:0:0".
QString TimeLeftCaption(const ExamRun& run);

}  // namespace qav
