#pragma once
// Imported text as the lines of a bank, the one way for every import. A text
// comes in one of the formats Moodle writes (GIFT's [html], [moodle],
// [plain] and [markdown]; Moodle XML's format attribute; Aiken is plain
// text) and becomes HTML that shows on the page what its author meant:
//
// - Html: HTML as written. Line ends are white space, as in any HTML page.
// - Moodle: HTML in which every line end is a line break, as Moodle's own
//   format shows it.
// - Plain and Markdown: plain text, escaped for HTML; every line end is a line
//   break and runs of blanks are kept. Markdown is not rendered: it is shown
//   as the plain text it is written in.
//
// In Html and Moodle text, a <pre> block is kept character for character: its
// line ends stay line ends (CR LF) and its blanks and tabs stay as written,
// all on the bank line where the block starts.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qavbank {

enum class TextFormat { Html, Moodle, Plain, Markdown };

// The format of a Moodle XML format attribute: "html", "moodle_auto_format",
// "plain_text", "markdown"; any other name is Moodle's own format, as Moodle
// reads it.
TextFormat XmlTextFormat(QStringView name);

// Text for an HTML fragment from plain text: '&', '<' and '>' escaped.
QString EscapeHtml(const QString& plain);

// A text as lines of a bank: trimmed, no line empty (a bank line never is).
QStringList BankLines(const QString& text, TextFormat format);

// A choice as lines of a bank. A choice that is one or more paragraphs, as a
// platform's HTML editor wraps every text (<p>22</p>), loses the paragraphs'
// own breaks, so that it stands on the line of its letter; paragraphs inside
// it are parted by a line break. Line breaks at its end are dropped.
QStringList ChoiceLines(const QString& text, TextFormat format);

}  // namespace qavbank
