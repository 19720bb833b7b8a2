#pragma once
// One question as answering it sees it: the choices it offers (how many, and
// their texts where the bank's layout gives them), its key, and the one rule
// that tells whether a given answer is right. Scoring, the missed questions,
// the review and the report judge answers through it alone.
#include "exam/Choice.h"
#include "questionbank/QuestionBank.h"

#include <QString>

#include <vector>

namespace qav {

class QuestionAnswers {
public:
    QuestionAnswers() = default;
    // A question of choiceCount choices whose key is key, as the bank gives
    // it: the letter of the right choice in either case ("a" is the first
    // choice). choiceTexts holds the choices' texts in order, or nothing when
    // the layout does not give them.
    QuestionAnswers(int choiceCount, QString key, std::vector<QString> choiceTexts = {});
    // The question of a bank record.
    static QuestionAnswers Of(const QuestionRecord& record);

    int ChoiceCount() const { return choiceCount_; }
    // The text of a choice; empty for None, a choice the question does not
    // offer, or when the layout does not give the texts.
    QString ChoiceText(Choice choice) const;
    // The key as the pages show it: the bank's text upper-cased.
    QString KeyText() const { return key_.toUpper(); }
    // The choice the key names; None when it names none of the choices.
    Choice RightChoice() const { return right_; }

    // The rule: an answer is right when it is the choice the key names. A
    // choice the question does not offer is wrong, and so is no answer,
    // unless the key is empty (a question whose answer line is missing: it
    // names nothing, and nothing matches it).
    bool IsRight(Choice given) const;

private:
    int choiceCount_ = 0;
    QString key_;
    Choice right_ = Choice::None;
    std::vector<QString> choiceTexts_;
};

}  // namespace qav
