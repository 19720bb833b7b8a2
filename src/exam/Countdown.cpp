#include "exam/Countdown.h"

#include <algorithm>

namespace qav {

using namespace std::chrono_literals;

bool TimeLeft::Step()
{
    const bool timeUp = IsZero();
    if (Seconds >= 1s) {
        --Seconds;
    } else if (Minutes >= 1min) {
        --Minutes;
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
    return QString::number(Hours.count()) + QLatin1Char(':') + QString::number(Minutes.count()) + QLatin1Char(':')
           + QString::number(Seconds.count());
}

TimeLeft TimeAllowance(std::chrono::seconds perQuestion, int questionCount)
{
    return TimeSpan(perQuestion * questionCount);
}

TimeLeft TimeSpan(std::chrono::seconds length)
{
    const std::chrono::seconds total = std::max(length, std::chrono::seconds(0));
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(total);
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(total - hours);
    return {hours, minutes, total - hours - minutes};
}

}  // namespace qav
