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
    QStringList Choices;  // two to four, HTML, each its bank lines joined by CR LF
    int Answer = 0;       // the index of the right choice
    QString Explanation;  // HTML; empty: none
};

// The parts of a loaded record: the question block ends with its choices, the
// first after "<br><br>a. " and each other after "<br>b. ", "<br>c. ",
// "<br>d. " at the start of a line, as the bank writer composes them; an
// explanation that is the program's stand-in for none is none. Nothing when
// the record's choices cannot be found or its answer is not one of them.
std::optional<AuthoredQuestion> SplitRecord(const qav::QuestionRecord& record);

}  // namespace qavbank
