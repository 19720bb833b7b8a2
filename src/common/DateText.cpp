#include "common/DateText.h"

namespace qav {
namespace {

// The locale's long time format (which carries the seconds) without its time
// zone: every unquoted run of 't' goes, with the blanks that set it apart.
QString TimeWithSecondsFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

}  // namespace

QString GeneralDateTime(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(when.time(), TimeWithSecondsFormat(locale));
}

}  // namespace qav
