#pragma once
// The clear-text forms a question bank is authored in, read into the content
// of a bank for the core's bank writer.
#include "questionbank/BankWriter.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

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

// A question of a kind a bank cannot hold, found by an import: where it is
// ("quiz.gift:12", "quiz.xml: question 3") and what it is ("true/false").
struct UnsupportedQuestion {
    QString Where;
    QString Kind;
};

// What an import read: the questions a bank can hold, composed as the Aiken
// import composes them, and those of other kinds, in the order they came.
// Bank is complete only when Unsupported is empty; otherwise the caller
// refuses the source or builds the rest. Bank holds no question when every
// question was unsupported.
struct ImportedBank {
    qav::BankContent Bank;
    std::vector<UnsupportedQuestion> Unsupported;
};

// Moodle GIFT text: multiple-choice questions with four choices and one right
// answer; the title comes from the caller as for Aiken.
ImportedBank ParseGift(const QByteArray& utf8, const QString& fileName, const QString& title);

// Moodle XML (<quiz> of <question> elements): multiple-choice questions with
// four choices and one right answer; categories are passed over. A file that
// is not well-formed fails with the XML reader's line and message.
ImportedBank ParseMoodleXml(const QByteArray& xml, const QString& fileName, const QString& title);

// Text for an HTML fragment from plain text: '&', '<' and '>' escaped.
QString EscapeHtml(const QString& plain);

}  // namespace qavbank
