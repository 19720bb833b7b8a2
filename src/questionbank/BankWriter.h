#pragma once
// Writing question banks, the counterpart of QuestionFileLoader: the content
// of a bank, the clear lines of its file, their cipher text as the file's
// bytes, and the check that the loader reads back what was written. Where the
// bytes are stored is the caller's business.
//
// Failures are qav::QavError: EINVAL for a bank that breaks a limit of the
// format (the description says which, in words fit for an author),
// ENOTRECOVERABLE for a file the loader reads otherwise than it was written.
#include "common/QavError.h"
#include "questionbank/QuestionFileLoader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

namespace qav {

// One question as it is authored. Every entry of the lists becomes one line.
struct BankQuestion {
    QStringList Text;          // the question
    QStringList Choices[kMostChoices];  // a to f: two to six, each with an entry; the unused ones last and empty
    // The letter of the right choice, or the letters of the right choices in
    // order for several right ones, lower case.
    QString Answer;
    QStringList Explanation;   // may be empty: no explanation
    QuestionKind Kind = QuestionKind::OneRight;
    ChooseHint Hint = ChooseHint::None;  // for several right choices only
};

// The number of choices of a question: those up to the first empty one.
int ChoiceCount(const BankQuestion& question);

struct BankContent {
    QString Title;
    QString Intro[3];  // the three introduction paragraphs, one line each
    std::vector<BankQuestion> Questions;
};

// One line of a bank file before enciphering.
struct ClearLine {
    bool Marked = false;  // written with a leading '#'
    QString Text;         // never empty: an empty message cannot be enciphered
};

// The clear lines of the bank file: title, three intro lines, then for every
// question its marked question, explanation and answer lines with their plain
// continuation lines. The question and its choices form one block: the
// question's lines, then "<br><br>a. " before the first choice and "<br>b. ",
// "<br>c. " ... before the others (two to six choices). A question without
// explanation gets "<br><br>", the file's way of saying so. The answer line is
// the classic one letter for one right choice among two to four, else the
// extended form (AnswerLine.h). Throws EINVAL for a title of blanks only, a
// question with fewer than two choices or a choice after an empty one, a true
// or false question of other than two choices, an answer that names no
// choice (or more than one, but for several right choices), more than
// kMaxQuestions questions, or kLineTableSize lines or more.
std::vector<ClearLine> ComposeBankLines(const BankContent& bank);

// The bytes of the bank file: each line's cipher text in upper-case hex, with
// '#' before a marked line and CR LF after every line. The first line is the
// title: when its cipher text would be longer than kMaxTitleCipherText, so
// that the menus could not list the bank, throws EINVAL; so does a file of
// more than maxBytes, which the program would not read (images embedded in
// the questions can make a bank that large). Throws what EncryptString throws
// for a line it cannot encipher.
QByteArray EncipherBankLines(const std::vector<ClearLine>& lines, const QString& passPhrase,
                             qsizetype maxBytes = kMaxBankFileBytes);

// Checks that the loader reads fileBytes back as bank: not corrupt, the same
// number of questions and the same answers, kinds and choice counts. Throws ENOTRECOVERABLE when it
// does not, and the loader's QuestionFileError for a line it cannot decipher.
void CheckBankReadsBack(QByteArrayView fileBytes, const BankContent& bank, const QString& passPhrase);

}  // namespace qav
