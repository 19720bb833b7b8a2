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

// The warnings as the end of the time draws near, in the order they come.
enum class TimeWarning {
    None,
    Early,  // 5 minutes left, or later in a short run
    Last,   // 1 minute left, or later in a short run
};

// When the warnings come, as time left: at 5 minutes and at 1 minute, but
// never before the last tenth of the allowance: a mark that would come
// earlier moves to a tenth of the allowance (whole minutes down, or whole
// seconds below one minute). Two marks that fall together warn once, as the
// last; a mark of 0 never warns. An hour is warned at 5 and 1 minutes left,
// half an hour at 3 and 1, ten minutes at 1 only, five minutes at 30 seconds.
struct TimeWarningMarks {
    std::chrono::seconds Early{0};  // 0: no early warning
    std::chrono::seconds Last{0};   // 0: no warning at all
};
TimeWarningMarks WarningMarks(std::chrono::seconds allowance);

// The warning a run of this allowance stands at with left remaining: the
// latest mark reached.
TimeWarning WarningAt(std::chrono::seconds allowance, std::chrono::seconds left);

// The warning to announce when a countdown step moves the run from warning
// before to warning after: the one just reached, else None. Only a step
// announces; a run taken up again below a mark shows the warning it stands at
// without announcing the marks it passed before it was saved.
TimeWarning WarningReached(TimeWarning before, TimeWarning after);

// What a warning tells: "5 minutes left", "1 minute left", "30 seconds left";
// empty for None.
QString WarningText(TimeWarning warning, std::chrono::seconds allowance);

// A length of time split as the countdown keeps it, minutes and seconds 0 to
// 59; a negative one counts as none.
TimeLeft TimeSpan(std::chrono::seconds total);

}  // namespace qav
