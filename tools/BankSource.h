#pragma once
// The clear-text forms a question bank is authored in, and their translation
// into the clear lines of a bank file. Enciphering and writing the lines is
// left to the caller.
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

struct SourceQuestion {
    int Line = 0;                  // source line of the question's first directive
    QStringList Text;              // the question, one entry per source line
    QStringList Choices[4];        // choices a to d, one entry per source line
    QString Answer;                // one letter a to d, lower case
    QStringList Explanation;       // may be empty: no explanation
};

struct BankContent {
    QString Title;
    QString Intro[3];  // the three introduction paragraphs, one line each
    std::vector<SourceQuestion> Questions;
};

// One line of a bank file before enciphering.
struct ClearLine {
    bool Marked = false;  // written with a leading '#'
    QString Text;         // never empty: an empty message cannot be enciphered
};

// The bank source format (".qsrc"); fileName only labels the messages.
BankContent ParseBankSource(const QByteArray& utf8, const QString& fileName);

// The plain-text Aiken format. It has no title, intro or explanations: the
// title comes from the caller and a short intro is made up from it.
BankContent ParseAiken(const QByteArray& utf8, const QString& fileName, const QString& title);

// The clear lines of the bank file: title, three intro lines, then for every
// question its marked question, explanation and answer lines with their plain
// continuation lines. Throws SourceError when the bank would break a limit of
// the format (too many questions or lines).
std::vector<ClearLine> ComposeBankLines(const BankContent& bank, const QString& fileName);

// Text for an HTML fragment from plain text: '&', '<' and '>' escaped.
QString EscapeHtml(const QString& plain);

}  // namespace qavbank
