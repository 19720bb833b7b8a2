#pragma once
// What `qavbank check` finds in a bank as the program loads it; `build` warns
// of the same pane problems in the bank it writes.
#include "questionbank/QuestionFileLoader.h"

#include <QString>
#include <QStringList>

namespace qavbank {

struct BankFindings {
    QStringList Errors;    // the program calls the bank corrupt, or a question cannot be answered as written
    QStringList Warnings;  // the bank loads, but shows otherwise than its author may think
};

// Every problem of a loaded bank: the line and question limits, answers that
// name none of the question's choices (a classic answer line: not one letter
// a to d), empty questions (errors); a title without a kind
// marker, missing explanations, overlong words and PaneWarnings (warnings).
BankFindings CheckLoadedBank(const QString& title, const qav::QuestionBank& bank, const qav::LoadReport& report);

// What the pane does not show of each question, explanation and the intro:
// tags it leaves out, images that are not embedded or cannot be drawn, each
// naming the question ("question 3: the question holds a <link> tag, ...").
QStringList PaneWarnings(const qav::QuestionBank& bank);

}  // namespace qavbank
