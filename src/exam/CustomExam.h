#pragma once
// An exam the candidate composes from the domain quizzes: how many questions
// each chosen domain gives, and which ones, drawn at random.
#include "exam/ExamOrder.h"

#include <QString>

#include <chrono>
#include <vector>

namespace qav {

// Which questions of the chosen domains may be drawn.
enum class CustomPick {
    All,            // every question
    Missed,         // those whose most recent answer was wrong
    NeverAnswered,  // those no score or practice ever asked
};

// When the candidate sees whether an answer was right.
enum class CustomFeedback {
    AtTheEnd,       // in the results, as every exam
    AfterEachQuestion,  // study: once answered, the question tells; the answer is kept
};

// What the candidate asks for in the custom exam window.
struct CustomExamRequest {
    std::vector<QString> BankFiles;  // the chosen domain quizzes
    int QuestionCount = 25;
    CustomPick Pick = CustomPick::All;
    std::chrono::seconds PerQuestion{0};
    CustomFeedback Feedback = CustomFeedback::AtTheEnd;
};

// A domain quiz as the custom exam window offers it.
struct CustomDomain {
    QString Title;
    QString BankFile;
    int Questions = 0;
    std::vector<int> Missed;         // as the practise menu counts them
    std::vector<int> NeverAnswered;  // asked by no score and no practice

    // The questions the pick allows, ascending.
    std::vector<int> Eligible(CustomPick pick) const;
};

// One question of a composed exam: a question number of a bank file.
struct CustomQuestion {
    QString BankFile;
    int Number = 0;

    friend bool operator==(const CustomQuestion&, const CustomQuestion&) = default;
};

// A domain offered to the draw: its bank file and the question numbers that
// may be drawn from it (as the pick allows), and its size, what its share
// follows.
struct CustomPool {
    QString BankFile;
    std::vector<int> Eligible;
    int Size = 0;
};

// How many questions each pool gives to an exam of count questions: in
// proportion to the pools' sizes, at least one from each pool that has any to
// give (when the count is smaller than the pools, one from each of the first),
// the rest to the pools furthest below their exact shares (ties to the
// earlier pool), never more than a pool can give. The shares add up to count,
// or to all the pools can give when that is less.
std::vector<int> ShareOut(const std::vector<CustomPool>& pools, int count);

// The questions of the exam: each pool's share drawn at random from its
// eligible questions, the pools in order, each pool's questions in ascending
// number (the run shuffles the order it asks them in).
std::vector<CustomQuestion> DrawCustomExam(const std::vector<CustomPool>& pools, int count, const UniformDraw& draw);

}  // namespace qav
