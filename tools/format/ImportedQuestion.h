#pragma once
// What every import makes of what it read, in one place: imported text as the
// lines of a bank, a multiple-choice question composed into a bank question,
// and the title and intro of a bank made from a format that has neither.
#include "HtmlImages.h"
#include "ImportedText.h"

#include "questionbank/BankWriter.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qavbank {

// A question of a kind a bank cannot hold, found by an import: where it is
// ("quiz.gift:12", "quiz.xml: question 3") and what it is ("true/false").
// A malformed question (a fault in its own text, such as an answer without
// text) is named the same way, with the fault as its kind: it stops the build
// as a fault, or is passed over with --skip-unsupported as the others are.
struct UnsupportedQuestion {
    QString Where;
    QString Kind;
    bool Malformed = false;
};

class SourceError;

// The question at where that fault e was found in, passed over whole.
UnsupportedQuestion MalformedQuestion(const QString& where, const SourceError& e);

// What an import read: the questions a bank can hold, composed as the Aiken
// import composes them, and those of other kinds, in the order they came.
// Bank is complete only when Unsupported is empty; otherwise the caller
// refuses the source or builds the rest. Bank holds no question when every
// question was unsupported.
struct ImportedBank {
    qav::BankContent Bank;
    std::vector<UnsupportedQuestion> Unsupported;
};

// One choice of an imported multiple-choice question, its texts already bank
// lines; Weight is the percentage of the marks it earns.
struct ImportedChoice {
    QStringList Text;
    double Weight = 0;
    QStringList Feedback;
};

// A multiple-choice question as GIFT and Moodle XML describe it.
struct ImportedMultipleChoice {
    QStringList Text;
    std::vector<ImportedChoice> Choices;
    QStringList GeneralFeedback;
    bool Single = true;                    // Moodle's "one answer only"
    bool TrueFalse = false;                // a true/false question: the choices True and False
    bool SelectAll = false;                // the platform tells "Select one or more:"
    std::optional<QString> ImageProblem;  // why one of its images cannot be carried
    std::optional<QString> OtherFile;     // a file of the export it refers to that is not an image
};

// An imported text as lines of a bank (BankLines, or ChoiceLines for a
// choice) with its images carried in it (EmbedImages); why an image cannot be
// carried is kept in question.ImageProblem, a file it refers to that is not an
// image (FileNotCarried) in question.OtherFile.
QStringList ImportedLines(QString text, TextFormat format, const ExportedFiles& files,
                          ImportedMultipleChoice& question, bool isChoice = false);

// Adds the question to the bank when the bank can hold it: two to six
// choices and a key. With one answer only (Single), one choice is right
// (100 %) and the others wrong (0 %, or less: a penalty changes nothing in a
// run, where a wrong answer earns nothing); a choice earning a part makes the
// question one of partial marks, which the bank cannot hold. With several
// answers allowed (not Single), every choice earning anything is right: one
// of them makes a question of one right choice, more a question of several
// right choices, judged all or nothing, whose page says how many to choose,
// or "Select all that apply." where the platform tells "Select one or more:"
// (SelectAll).
// A true/false question is a question of one right choice of its kind. The
// explanation is the general feedback, else the right choice's feedback (none
// for several right choices; for true or false, else the feedback to a wrong
// answer), else none, which the program shows as "The correct answer is X."
// as for Aiken. A question of another kind is not
// added: the kind is returned, named after noun ("multiple-choice question",
// "multichoice question").
std::optional<QString> AddMultipleChoice(qav::BankContent& bank, ImportedMultipleChoice&& q, const QString& noun,
                                         const QString& where);

// The title and intro of a bank made from a format that has neither: the
// title from --title (a fault when it is blank), the intro from the title and
// the question count. fileKind names the format in the fault ("an Aiken").
void ComposeImportedHeader(qav::BankContent& bank, const QString& fileName, const QString& title,
                           const QString& fileKind);

// The end of an import: no question at all is a fault; with questions the
// bank gets its title and intro.
void FinishImport(ImportedBank& result, const QString& fileName, const QString& title, const QString& fileKind);

}  // namespace qavbank
