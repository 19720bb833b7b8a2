#pragma once
// The one exam run of the program: where the candidate is, the order the
// questions are asked in, the answers given, and the time left.
#include "questionbank/QuestionTable.h"

#include <QString>
#include <vector>

namespace qav {

// Positions 1..QuestionCount hold questions; finishing steps to position
// QuestionCount + 1, so a full bank of kMaxQuestions needs one entry more.
inline constexpr int kPositionSlots = kMaxQuestions + 2;

struct ExamRun {
    qint16 CurrentPosition = 1;
    qint16 FurthestPosition = 0;
    std::vector<qint16> QuestionOrder = std::vector<qint16>(kPositionSlots, 0);  // position -> question number
    std::vector<QString> UserAnswers = std::vector<QString>(kPositionSlots);      // position -> "a".."d" or empty
    bool ExamStarted = false;
    // A quiz of the questions missed in a bank's saved scores: it is neither
    // saved as progress nor kept as one of the bank's scores.
    bool PractisingMissed = false;
    QString ExamTitle;
    QString ExamFileName;
    // Hours are wide enough for 24 hours per question times a full bank.
    qint32 TimeLeftHours = 0;
    qint16 TimeLeftMinutes = 0;
    qint16 TimeLeftSeconds = 0;

    void ClearAnswersAndOrder()
    {
        std::fill(QuestionOrder.begin(), QuestionOrder.end(), 0);
        std::fill(UserAnswers.begin(), UserAnswers.end(), QString());
    }
};

}  // namespace qav
