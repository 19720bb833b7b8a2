#pragma once
// The answer line of a bank question. A question with one right choice among
// two to four keeps the classic line: the right letter alone ("b"). Any other
// question (five or six choices, true or false, several right choices) has a
// line of the extended form, which names its kind, how many choices it has,
// its right letters and, for several right choices, what the page tells:
//
//     qav:2 kind=one choices=5 key=e
//     qav:2 kind=truefalse choices=2 key=a
//     qav:2 kind=several choices=5 key=ac hint=count
//
// Fields are separated by one blank, in this order; hint (count or all) is
// only for kind=several and may be left out. A reader of the classic line
// takes such a line as an answer of more than one character: the bank is
// corrupt to it, never misread as a question of one right letter. A line that
// starts with "qav:" but is not one of these (another version of the form, a
// field this version does not know) cannot be read: the bank is refused.
#include "questionbank/QuestionBank.h"

#include <QString>
#include <QStringView>

namespace qav {

// The text that starts every extended answer line.
inline constexpr QStringView kExtendedAnswerTag = u"qav:";

enum class AnswerLineForm {
    Classic,     // any line that does not start with the tag
    Extended,    // an extended line this version reads
    Unreadable,  // an extended line this version cannot read
};

// Reads the answer line (trimmed) into record's Answer, ChoiceCount, Kind and
// Hint. A classic line is kept as written with four choices; an unreadable
// one leaves the record's answer empty.
AnswerLineForm ReadAnswerLine(const QString& line, QuestionRecord& record);

// True when the question is written with a classic line: one right choice
// among two to four.
bool HasClassicAnswerLine(QuestionKind kind, int choiceCount);

// The answer line of a question of kind with choiceCount choices whose right
// letters are key (lower case, in order): the letter alone where the classic
// line can say it, else the extended form.
QString AnswerLineText(QuestionKind kind, int choiceCount, const QString& key, ChooseHint hint);

// True when key is letters of choices among choiceCount (a to the
// choiceCount-th), at least one, lower case, in order, none twice.
bool IsKeyOf(QStringView key, int choiceCount);

// The explanation a question whose explanation line says "no explanation"
// shows: "The correct answer is b.<br><br>", the answer as the line gives it;
// for several right choices "The correct answers are a and c.<br><br>".
QString DefaultExplanation(const QuestionRecord& record);

// Letters joined for a sentence: "a", "a and c", "a, c and e".
QString LetterList(QStringView letters);

}  // namespace qav
