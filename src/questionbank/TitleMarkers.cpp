/*
 * Lower-cases a title and looks for one fixed marker per test, each test on its own.
 */
#include "questionbank/TitleMarkers.h"

namespace qav {

bool IsExamTitle(const QString& title)
{
    return title.toLower().contains(QLatin1String("qav demo"));
}

bool IsQuizTitle(const QString& title)
{
    return title.toLower().contains(QLatin1String("domain demo"));
}

}  // namespace qav
