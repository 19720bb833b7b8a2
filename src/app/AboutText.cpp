/*
 * Builds the texts of the About window and splash; each is looked up for translation under the
 * context qav::AboutText before its numbers or the application title are filled in.
 */
#include "app/AboutText.h"

#include "common/ApplicationTitle.h"

#include <QCoreApplication>

namespace qav {

QString VersionLine(const ProgramVersion& v)
{
    // Major, Minor and Revision fill %1 to %3 in order, so version 26.12.13 gives Version
    // 26.12.13.
    return QCoreApplication::translate("qav::AboutText", "Version %1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Revision);
}

QString DateLine(const ProgramVersion& v)
{
    // Fills month, day, then year: version 26.12.13 gives Date: 12/13/26.
    return QCoreApplication::translate("qav::AboutText", "Date: %1/%2/%3").arg(v.Minor).arg(v.Revision).arg(v.Major);
}

QString CompanyLabel()
{
    return QCoreApplication::translate("qav::AboutText", "The QAV Demo developers");
}

QString OwnershipNotice()
{
    return QCoreApplication::translate("qav::AboutText", "%1 is made and owned by the QAV Demo developers.")
        .arg(kApplicationTitle);
}

QString LegalWarning()
{
    return QCoreApplication::translate("qav::AboutText",
                                       "Warning: this program is protected by copyright law. Reproducing or "
                                       "distributing it, or any part of it, without permission is not allowed.");
}

}  // namespace qav
