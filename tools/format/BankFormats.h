#pragma once
// The clear-text forms a question bank is authored in, each read by a reader
// of its own into the content of a bank for the core's bank writer, and the
// formats a bank is written back in. Faults are SourceError ("file:line:
// message"); fileName only labels them.
#include "AuthoredQuestion.h"
#include "ImportedQuestion.h"
#include "SourceText.h"

#include "questionbank/BankWriter.h"

#include <QByteArray>
#include <QString>

namespace qavbank {

// The bank source format (".qsrc").
qav::BankContent ParseBankSource(const QByteArray& utf8, const QString& fileName);

// The plain-text Aiken format. It has no title, intro or explanations: the
// title comes from the caller and a short intro is made up from it. A
// malformed question is named in Unsupported, with the line of its fault.
ImportedBank ParseAiken(const QByteArray& utf8, const QString& fileName, const QString& title);

// Moodle GIFT text: multiple-choice questions with two to six choices and one
// right answer or several, and true/false questions; the title comes from the
// caller as for Aiken.
ImportedBank ParseGift(const QByteArray& utf8, const QString& fileName, const QString& title);

// Moodle XML (<quiz> of <question> elements): multiple-choice questions with
// two to six choices and one right answer or several, and true/false
// questions; categories are passed over. A
// file that is not well-formed fails with the XML reader's line and message.
ImportedBank ParseMoodleXml(const QByteArray& xml, const QString& fileName, const QString& title);

// The writers that carry a bank to a learning platform: its questions as
// multiple-choice and true/false questions under a category named after the
// title, their texts HTML, so that reading the file back gives the same
// questions, answers and explanations.

// Moodle GIFT, UTF-8: one question to a line, line ends as \n, images as the
// data: URIs the bank holds (GIFT carries no files).
QByteArray WriteGift(const QString& title, const std::vector<AuthoredQuestion>& questions);

// Moodle XML, UTF-8: texts in CDATA, images as <file> elements. Throws
// SourceError for a character XML cannot carry.
QByteArray WriteMoodleXml(const QString& title, const std::vector<AuthoredQuestion>& questions);

// The bank source format, UTF-8, line ends as \n: the title, the intro's
// paragraphs (intro as the program loads it, its paragraphs parted by an
// empty line) and the questions with their kinds, for an author to edit.
QByteArray WriteBankSource(const QString& title, const QString& intro,
                           const std::vector<AuthoredQuestion>& questions);

}  // namespace qavbank
