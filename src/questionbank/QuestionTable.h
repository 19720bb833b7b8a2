#pragma once
// The loaded question bank: one table for the whole process, filled by the
// loader and read by the exam run, the results and the saved-work code.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace qav {

// Most questions one bank may hold; questions stand at indices 1..kMaxQuestions.
inline constexpr int kMaxQuestions = 1000;
// Slots of the loader's line table (1..kLineTableSize). A file that reaches
// this many physical lines counts as corrupt.
inline constexpr int kLineTableSize = 10000;

struct QuestionRecord {
    QString Intro;        // only record 1: the bank's introduction page
    QString Question;     // HTML: the question and its choices a to d
    QString Explanation;  // HTML
    QString Answer;       // the letter of the correct choice
};

struct QuestionBank {
    // Records 0..kMaxQuestions; record 0 is never a question.
    std::vector<QuestionRecord> QuestionTable = std::vector<QuestionRecord>(kMaxQuestions + 1);
    qint16 QuestionCount = 0;

    // Empties every text and the count, keeping all kMaxQuestions + 1 records.
    void Clear()
    {
        QuestionTable.resize(kMaxQuestions + 1);
        for (QuestionRecord& r : QuestionTable)
            r = QuestionRecord{};
        QuestionCount = 0;
    }
};

}  // namespace qav
