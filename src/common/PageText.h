#pragma once
// What a browser pane shows goes through one page file. These are the rules of
// its text; the PageWriter writes it and the windows show it.
#include <QByteArray>
#include <QString>

namespace qav {

// Every TAB of a fragment becomes three blanks before it is written.
QString ExpandTabs(QString fragment);

// The longest run of text without a blank that a pane lays out as it stands.
// Laying out one very long word takes time that grows with its length squared
// (a line of 200,000 characters froze the window for 13 s), so a pane lets
// longer runs break every kLongestUnbrokenWord characters.
inline constexpr int kLongestUnbrokenWord = 100;

// page with an invisible line-break opportunity (U+200B) in every run of more
// than kLongestUnbrokenWord text characters without a blank; tags, entities
// and everything else stay as they are.
QString WithWordBreaks(const QString& page);

// The longest run of text characters without a blank in an HTML fragment
// (tags do not count), for the authoring tool's warning.
qsizetype LongestWord(const QString& fragment);

// The bytes of the page file for a fragment: wrapped in a font tag of the
// question font size unless that is 0, then one CR LF; UTF-8, as the pane reads it.
QByteArray PageFileBytes(const QString& fragment, qint16 questionFontSize);

}  // namespace qav
