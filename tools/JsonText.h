#pragma once
// JSON string literals for the dump command.
#include <QString>

namespace qavbank {

// text as a JSON string literal with its quotes, UTF-8. Control characters are
// escaped (CR and LF as \r and \n); so is any unpaired surrogate, which UTF-8
// cannot carry, so that clear text of any bytes survives the round trip.
QByteArray JsonString(const QString& text);

}  // namespace qavbank
