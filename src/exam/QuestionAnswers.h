#pragma once
// One question as answering it sees it: the choices it offers (how many, and
// their texts where the bank's layout gives them), its key, whether one or
// several choices are right, and the one rule that tells whether a given
// answer is right. Scoring, the missed questions, the review and the report
// judge answers through it alone.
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
    // choice), or for several right choices their letters. choiceTexts holds
    // the choices' texts in order, or nothing when the layout does not give
    // them.
    QuestionAnswers(int choiceCount, QString key, std::vector<QString> choiceTexts = {},
                    QuestionKind kind = QuestionKind::OneRight, ChooseHint hint = ChooseHint::None);
    // The question of a bank record.
    static QuestionAnswers Of(const QuestionRecord& record);
    // The same, with the choices' texts where the question's HTML ends in the
    // layout the bank writer gives it (ChoiceTextsOf): what a screen reader
    // is told of each choice.
    static QuestionAnswers WithTextsOf(const QuestionRecord& record);

    int ChoiceCount() const { return choiceCount_; }
    QuestionKind Kind() const { return kind_; }
    // Answered with check boxes, any number of choices at once.
    bool TakesSeveral() const { return kind_ == QuestionKind::SeveralRight; }
    // The text of a choice; empty for None, a choice the question does not
    // offer, or when the layout does not give the texts.
    QString ChoiceText(Choice choice) const;
    // The key as the pages show it: the bank's text upper-cased, for several
    // right choices their letters listed ("A and C").
    QString KeyText() const;
    // The choice the key names when one is right; None when it names none of
    // the choices, or several.
    Choice RightChoice() const { return right_.Single(); }
    // Every right choice.
    Answer RightAnswer() const { return right_; }
    // How many choices the candidate is to choose: the right ones.
    int ChoicesToChoose() const { return TakesSeveral() ? right_.Count() : 1; }
    // What the page tells a candidate of a question with several right
    // choices: "Choose two.", "Select all that apply." or nothing, as the bank
    // says.
    QString ChooseText() const;
    // The answer as the pages show it: its letter upper-cased; for a question
    // with several right choices every letter with whether it is one of them,
    // "A (right), D (wrong)". Empty for no answer.
    QString GivenText(Answer given) const;
    // An answer is complete when it holds as many choices as are to be chosen.
    bool IsComplete(Answer given) const { return !given.IsEmpty() && given.Count() == ChoicesToChoose(); }

    // The rule: an answer is right when it is exactly the choices the key
    // names, all of them and no other (all or nothing). A choice the question
    // does not offer is wrong, and so is no answer, unless the key is empty (a
    // question whose answer line is missing: it names nothing, and nothing
    // matches it).
    bool IsRight(Answer given) const;

private:
    int choiceCount_ = 0;
    QString key_;
    QuestionKind kind_ = QuestionKind::OneRight;
    ChooseHint hint_ = ChooseHint::None;
    Answer right_;
    std::vector<QString> choiceTexts_;
};

// The choices' texts of a question whose HTML ends in the layout the bank
// writer gives it: "<br><br>a. " before the first choice and a line
// "<br>b. ", "<br>c. " ... before each next one, in letter order (a choice of
// several lines goes on over plain lines). The texts as plain text, tags
// taken out and blanks simplified. Nothing when the HTML is not laid out so
// (fewer than two choices found).
std::vector<QString> ChoiceTextsOf(const QString& questionHtml);

}  // namespace qav
