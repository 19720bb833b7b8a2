#pragma once
// A message box runs the event loop until it is dismissed. Timer ticks arrive
// inside it, and the delayed finish after the time is up closes every other
// window, so a window that deletes itself on close can be gone by the time the
// box returns. A handler that shows a box and then touches its own window runs
// the box through WindowSurvives and stops when it answers false.
#include <QPointer>
#include <utility>

namespace qav {

// Runs call (which may show a box) and tells whether window still exists
// afterwards.
template <class Call>
[[nodiscard]] bool WindowSurvives(QObject* window, Call&& call)
{
    const QPointer<QObject> guard(window);
    std::forward<Call>(call)();
    return !guard.isNull();
}

}  // namespace qav
