#pragma once
// A question of a loaded bank taken apart again into what its author wrote:
// the question, its choices and its explanation, for the writers that carry
// a bank to a learning platform.
#include "questionbank/QuestionBank.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qavbank {

struct AuthoredQuestion {
    QString Text;         // the question, HTML, its bank lines joined by CR LF
    QStringList Choices;  // two to six, HTML, each its bank lines joined by CR LF
    QString Key;          // the letters of the right choices, lower case, in order
    qav::QuestionKind Kind = qav::QuestionKind::OneRight;
    qav::ChooseHint Hint = qav::ChooseHint::None;
    QString Explanation;  // HTML; empty: none

    // The index of the right choice of a question of one right choice.
    int Right() const { return Key.isEmpty() ? -1 : Key[0].unicode() - u'a'; }
    bool IsRight(qsizetype index) const { return Key.contains(QChar(u'a' + int(index))); }
};

// The parts of a loaded record: the question block ends with its choices, the
// first after "<br><br>a. " and each other after "<br>b. ", "<br>c. " ... at
// the start of a line, as the bank writer composes them: up to four for a
// classic answer line, else as many as the answer line says; an explanation
// that is the program's stand-in for none is none. Nothing when the record's
// choices cannot be found or its key does not name them.
std::optional<AuthoredQuestion> SplitRecord(const qav::QuestionRecord& record);

// How the writers for a learning platform carry a question's kind:
// - true or false, its choices True and False: the platform's own true/false
//   question (one of other choice texts goes as multiple choice);
// - several right choices: a question allowing several answers, each right
//   choice earning its part of the marks (WeightOfRight) and each wrong one
//   taking them all (-100 %), so that only the right choices all together
//   earn them; read back, the choices that earn are the right ones. Moodle
//   XML tells "Select all that apply." by the platform's standard
//   instruction ("Select one or more:"); else the page tells how many.
bool IsPlatformTrueFalse(const AuthoredQuestion& q);
QString WeightOfRight(const AuthoredQuestion& q);

}  // namespace qavbank
