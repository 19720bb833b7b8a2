#pragma once
// The files of a custom exam, one drawn from several domain quizzes. Its
// progress is "Custom Exam.cst" in the User folder and its five newest scores
// "Custom Exam.cst.score1" to ".score5", kept as a bank's are (StoreScore).
// No bank's progress file ends in ".cst", and its score files do not end in
// ".usr.scoreN", so the menus of the banks never take them for theirs.
//
// The text is 8-bit, each line but the saved run's ending in CR LF:
//
//     QAV Demo custom 1
//     feedback end|each
//     seconds <time per question>
//     <number> <fingerprint> <bank file>     one line per question of the exam
//     run
//     <the saved run: the three lines of SavedRunText, and its fourth when it has one>
//
// The questions are listed in the exam's own numbering (the saved run's
// question numbers count them from 1). A question is named by its number in
// its bank file and a fingerprint of its text and answer (eight hex digits),
// so that a question changed since is told from the one drawn; the bank
// file's name (UTF-8) ends the line. Anything else is not a custom exam's file.
#include "exam/CustomExam.h"
#include "questionbank/QuestionBank.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace qav {

inline const QString kCustomExamTitle = QStringLiteral("Custom Exam");

// The progress file of the custom exam in the User folder.
QString CustomProgressPath(const QString& userFolder);

struct CustomQuestionRef {
    CustomQuestion Question;
    QByteArray Fingerprint;  // eight lower-case hex digits
};

struct CustomRun {
    CustomFeedback Feedback = CustomFeedback::AtTheEnd;
    std::chrono::seconds PerQuestion{0};
    std::vector<CustomQuestionRef> Questions;
    QByteArray RunText;  // the saved run, as SavedRunText writes it
};

// The fingerprint of a bank question: its text, its answer and kind.
QByteArray QuestionFingerprint(const QuestionRecord& record);

QByteArray CustomRunText(const CustomRun& run);
// The custom run a text holds, or nothing when it is not one.
std::optional<CustomRun> ParseCustomRun(QByteArrayView text);

}  // namespace qav
