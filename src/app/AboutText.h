#pragma once
// The texts of the About window and the splash. The program's version is the
// date of its release: two-digit year, month and day, each without leading
// zeros (26.12.13 for 13 December 2026).
#include <QString>

namespace qav {

struct ProgramVersion {
    int Major = 0;     // year, two digits
    int Minor = 0;     // month
    int Revision = 0;  // day
};

// "Version 12.11.6".
QString VersionLine(const ProgramVersion& version);
// "Date: 11/6/12", the version read as a month/day/year date.
QString DateLine(const ProgramVersion& version);

// The company label of the splash and the About window.
QString CompanyLabel();
// "QAV Demo is made and owned by the QAV Demo developers.", under the date in
// the About window.
QString OwnershipNotice();
// The copyright warning of the splash and the About window.
QString LegalWarning();

}  // namespace qav
