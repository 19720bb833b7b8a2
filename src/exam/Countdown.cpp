/*
 * Keeps a run's remaining time as separate hours, minutes and seconds that one Step takes down by
 * a second. From an allowance it works out the two warning marks, which warning a given time left
 * stands at, which warning a step has just reached, and the text that warning shows. TimeAllowance
 * goes through TimeSpan. WarningAt and WarningText each recompute the marks from the allowance, so
 * both must be given the same allowance for their answers to agree.
 */
#include "exam/Countdown.h"

#include <QCoreApplication>
#include <algorithm>

namespace qav {

using namespace std::chrono_literals;

bool TimeLeft::Step()
{
    // The test comes before the decrement. From 0:0:1 a step returns false and leaves 0:0:0; the
    // next step returns true. At 0:0:0 no branch below fires, so every later step also returns
    // true.
    const bool timeUp = IsZero();
    if (Seconds >= 1s) {
        --Seconds;
    } else if (Minutes >= 1min) {
        --Minutes;
        // Borrowing refills the lower units: 0:5:0 becomes 0:4:59. Seconds above 59 from a
        // restored run are counted down first, before any borrowing.
        Seconds = 59s;
    } else if (Hours >= 1h) {
        --Hours;
        Minutes = 59min;
        Seconds = 59s;
    }
    return timeUp;
}

QString TimeLeft::Caption() const
{
    // There is no zero padding, so 1 h 5 min 9 s reads "1:5:9".
    return QString::number(Hours.count()) + QLatin1Char(':') + QString::number(Minutes.count()) + QLatin1Char(':')
           + QString::number(Seconds.count());
}

TimeLeft TimeAllowance(std::chrono::seconds perQuestion, int questionCount)
{
    // A negative questionCount or perQuestion gives a negative product, which TimeSpan turns into
    // 0:0:0.
    return TimeSpan(perQuestion * questionCount);
}

TimeLeft TimeSpan(std::chrono::seconds length)
{
    // Clamping first keeps the truncating casts below working on a non-negative total. For
    // example, 3725 s gives 1 h, then 125 s gives 2 min, leaving 5 s.
    const std::chrono::seconds total = std::max(length, std::chrono::seconds(0));
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(total);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(total - hours);
    return {hours, minutes, total - hours - minutes};
}

TimeWarningMarks WarningMarks(std::chrono::seconds allowance)
{
    using std::chrono::minutes, std::chrono::seconds;
    // Integer division truncates: 1800 s gives a tenth of 180 s, so the marks are 3 min and 1 min.
    // Below 10 s the tenth is 0, so both marks are 0 and no warning comes.
    seconds tenth = std::max(allowance / 10, seconds(0));
    if (tenth >= minutes(1))
        tenth = std::chrono::floor<minutes>(tenth);
    TimeWarningMarks marks{std::min<seconds>(minutes(5), tenth), std::min<seconds>(minutes(1), tenth)};
    // With 10 min both marks come out at 60 s; with 5 min both are 30 s. In each case only Last
    // remains.
    if (marks.Early == marks.Last)
        marks.Early = seconds(0);
    return marks;
}

TimeWarning WarningAt(std::chrono::seconds allowance, std::chrono::seconds left)
{
    const TimeWarningMarks marks = WarningMarks(allowance);
    // A mark of 0 is never reached, not even with 0 s left.
    const auto reached = [left](std::chrono::seconds mark) { return mark.count() > 0 && left <= mark; };
    // Last is tested first, so a time left below both marks gives Last.
    if (reached(marks.Last))
        return TimeWarning::Last;
    if (reached(marks.Early))
        return TimeWarning::Early;
    return TimeWarning::None;
}

TimeWarning WarningReached(TimeWarning before, TimeWarning after)
{
    // This relies on the enum order None < Early < Last. An unchanged warning, or a step back to a
    // lower warning, gives None.
    return after > before ? after : TimeWarning::None;
}

QString WarningText(TimeWarning warning, std::chrono::seconds allowance)
{
    const TimeWarningMarks marks = WarningMarks(allowance);
    const std::chrono::seconds mark = warning == TimeWarning::Early  ? marks.Early
                                      : warning == TimeWarning::Last ? marks.Last
                                                                     : std::chrono::seconds(0);
    if (mark.count() <= 0)
        return {};
    // A mark divisible by 60 is told in minutes: 180 s gives 3. A mark of 30 s stays in seconds.
    const bool minutes = mark.count() % 60 == 0;
    // A mark is at most a few minutes: the count fits an int.
    const int n = int(minutes ? mark.count() / 60 : mark.count());
    // Passing n lets the translation choose the plural form for %n.
    return minutes ? QCoreApplication::translate("qav::Countdown", "%n minutes left", nullptr, n)
                   : QCoreApplication::translate("qav::Countdown", "%n seconds left", nullptr, n);
}

}  // namespace qav
