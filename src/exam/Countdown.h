#pragma once
// The time left of a run: one countdown for the whole run, one step per timer
// event, never read from the clock.
#include <QString>

#include <chrono>

namespace qav {

// Hours, minutes and seconds as the countdown keeps them. A run taken up
// again may hold minutes or seconds above 59, which simply count down from
// there, so the three are kept apart rather than as one duration.
struct TimeLeft {
    std::chrono::hours Hours{0};
    std::chrono::minutes Minutes{0};
    std::chrono::seconds Seconds{0};

    bool IsZero() const { return Hours.count() == 0 && Minutes.count() == 0 && Seconds.count() == 0; }
    std::chrono::seconds Total() const { return Hours + Minutes + Seconds; }

    // One step: first tests whether the time is already used up (0:0:0), then
    // takes one second off, borrowing from minutes and hours. Returns the
    // test's answer, so the step that reaches 0:0:0 is not yet the time-up
    // step; the one after it is.
    bool Step();

    // "H:M:S" in plain decimal without leading zeros, e.g. "1:5:9" or "0:0:0".
    QString Caption() const;

    friend bool operator==(const TimeLeft&, const TimeLeft&) = default;
};

// The allowance of a run: the time per question times the number of
// questions, split with minutes and seconds 0 to 59. Exact for any time per
// question of a hand-edited options file (24 hours per question for a full
// bank is 24000:0:0); a negative total counts as no time at all, since the
// countdown can only count down to 0:0:0, never up to it.
TimeLeft TimeAllowance(std::chrono::seconds perQuestion, int questionCount);

// A length of time split as the countdown keeps it, minutes and seconds 0 to
// 59; a negative one counts as none.
TimeLeft TimeSpan(std::chrono::seconds total);

}  // namespace qav
