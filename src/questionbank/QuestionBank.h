#pragma once
// A loaded question bank: its introduction page and its questions, numbered
// from 1 as the bank file lists them.
#include <QString>

#include <vector>

namespace qav {

// Most questions one bank may hold.
inline constexpr int kMaxQuestions = 1000;
// A bank file that reaches this many physical lines counts as corrupt.
inline constexpr int kLineTableSize = 10000;

// The choices a bank file offers a question whose answer line is one letter
// (a to d): the file gives no count of its own, and the question's HTML holds
// the choices' texts.
inline constexpr int kBankFileChoiceCount = 4;
// The most choices a question of any bank offers (a to f): what the exam
// panel has buttons for. The answer line of a question with more than four
// says how many it has.
inline constexpr int kMostChoices = 6;

// How a question is answered, as its answer line says.
enum class QuestionKind {
    OneRight,      // one right choice
    TrueFalse,     // two choices, a. True and b. False, one of them right
    SeveralRight,  // several right choices, to be chosen all together
};

// What a question with several right choices tells the candidate.
enum class ChooseHint {
    None,   // nothing
    Count,  // how many to choose ("Choose two.")
    All,    // "Select all that apply."
};

struct QuestionRecord {
    QString Question;     // HTML: the question and its choices
    QString Explanation;  // HTML
    // The letters of the right choices, as the answer line gives them: the
    // letter of the right choice, in either case, for a line of one letter
    // (what else such a line holds is kept as written); the right letters in
    // order, lower case, for a line of the extended form.
    QString Answer;
    int ChoiceCount = kBankFileChoiceCount;  // the choices offered, lettered from a
    QuestionKind Kind = QuestionKind::OneRight;
    ChooseHint Hint = ChooseHint::None;
};

class QuestionBank {
public:
    QuestionBank() = default;
    QuestionBank(QString intro, std::vector<QuestionRecord> questions)
        : intro_(std::move(intro)), questions_(std::move(questions)) {}

    // The bank's introduction page.
    const QString& Intro() const { return intro_; }
    int Count() const { return int(questions_.size()); }
    const std::vector<QuestionRecord>& Questions() const { return questions_; }

    // Question number (1 to Count()). Any other number, as a saved run of
    // another bank may name, is a record with empty texts.
    const QuestionRecord& Question(int number) const
    {
        static const QuestionRecord kNone;
        return number >= 1 && number <= Count() ? questions_[size_t(number - 1)] : kNone;
    }

    // The bank of the given question numbers of this one, in that order,
    // introduced by intro. Numbers it does not hold are passed over.
    QuestionBank Subset(const std::vector<int>& numbers, QString intro) const
    {
        std::vector<QuestionRecord> picked;
        for (const int number : numbers)
            if (number >= 1 && number <= Count() && int(picked.size()) < kMaxQuestions)
                picked.push_back(questions_[size_t(number - 1)]);
        return QuestionBank(std::move(intro), std::move(picked));
    }

private:
    QString intro_;
    std::vector<QuestionRecord> questions_;
};

}  // namespace qav
