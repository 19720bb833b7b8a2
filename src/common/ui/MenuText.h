#pragma once
// Text shown as a menu entry's caption: bank titles and score captions stand
// as they are, so an "&" in them is shown, not taken for an access key.
#include <QString>

namespace qav {

inline QString MenuCaption(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace qav
