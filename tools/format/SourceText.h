#pragma once
// The text of a source file as every reader sees it: lines of UTF-8 split by
// the program's one line splitter, and faults that name the file and line.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace qavbank {

// A fault in a source file, with the place it was found: "file:line: message".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A place in a source: "file:line", or the file alone for line 0.
QString Where(const QString& fileName, qint64 line);

// Throws SourceError "where: message".
[[noreturn]] void FailAt(const QString& where, const QString& message);

// Throws SourceError for a line of a file (0: the file as a whole).
[[noreturn]] void Fail(const QString& fileName, qint64 line, const QString& message);

// One line of a source: its number from 1 and its text.
struct SourceLine {
    int Number = 0;
    QString Text;
};

// The lines of UTF-8 text, strictly decoded (a line that is not UTF-8 is a
// fault), without trailing blanks and without a leading byte-order mark.
std::vector<SourceLine> SplitLines(const QByteArray& utf8, const QString& fileName);

// The lines of a text already in memory, split as SplitLines splits a file:
// CR LF, LF and a lone CR each end a line.
QStringList TextLinesOf(const QString& text);

}  // namespace qavbank
