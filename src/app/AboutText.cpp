#include "app/AboutText.h"

namespace qav {

QString VersionLine(const ProgramVersion& v)
{
    return QStringLiteral("Version %1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision);
}

QString DateLine(const ProgramVersion& v)
{
    return QStringLiteral("Date: %1/%2/%3").arg(v.Minor).arg(v.Revision).arg(v.Major);
}

}  // namespace qav
