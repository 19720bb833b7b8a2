#pragma once
// Dates and times as the program writes them for people: in the error log and
// in the saved-score captions.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace qav {

// The locale's general date-and-time text: its short date and its time with
// seconds, without a time zone (en_US: "12/12/26 9:30:05 AM", de_DE:
// "12.12.26 09:30:05"). The seconds keep two entries of one minute apart.
QString GeneralDateTime(const QDateTime& when, const QLocale& locale = QLocale::system());

}  // namespace qav
