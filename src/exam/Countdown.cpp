#include "exam/Countdown.h"

namespace qav {

bool CountdownStep(ExamRun& run)
{
    const bool timeUp = run.TimeLeftSeconds == 0 && run.TimeLeftMinutes == 0 && run.TimeLeftHours == 0;
    if (run.TimeLeftSeconds >= 1) {
        --run.TimeLeftSeconds;
    } else if (run.TimeLeftMinutes >= 1) {
        --run.TimeLeftMinutes;
        run.TimeLeftSeconds = 59;
    } else if (run.TimeLeftHours >= 1) {
        --run.TimeLeftHours;
        run.TimeLeftMinutes = 59;
        run.TimeLeftSeconds = 59;
    }
    return timeUp;
}

QString TimeLeftCaption(const ExamRun& run)
{
    return QString::number(run.TimeLeftHours) + QLatin1Char(':') + QString::number(run.TimeLeftMinutes)
           + QLatin1Char(':') + QString::number(run.TimeLeftSeconds);
}

}  // namespace qav
