#pragma once
// What a browser pane shows goes through one page file. These are the rules of
// its text; ProgramData::WritePage writes it and the windows show it.
#include <QByteArray>
#include <QString>

namespace qav {

// Every TAB of a fragment becomes three blanks before it is written.
QString ExpandTabs(QString fragment);

// The bytes of the page file for a fragment: wrapped in a font tag of the
// question font size unless that is 0, then one CR LF; UTF-8, as the pane reads it.
QByteArray PageFileBytes(const QString& fragment, qint16 questionFontSize);

}  // namespace qav
