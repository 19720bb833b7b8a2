#pragma once
// The clear-text forms a question bank is authored in, read into the content
// of a bank for the core's bank writer.
#include "questionbank/BankWriter.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace qavbank {

// A fault in a source file, with the place it was found: "file:line: message".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bank source format (".qsrc"); fileName only labels the messages.
qav::BankContent ParseBankSource(const QByteArray& utf8, const QString& fileName);

// The plain-text Aiken format. It has no title, intro or explanations: the
// title comes from the caller and a short intro is made up from it.
qav::BankContent ParseAiken(const QByteArray& utf8, const QString& fileName, const QString& title);

// Text for an HTML fragment from plain text: '&', '<' and '>' escaped.
QString EscapeHtml(const QString& plain);

}  // namespace qavbank
