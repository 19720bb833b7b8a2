#pragma once
// The choices of a question and the answer given at a position. A choice is
// numbered from 1 and lettered from a; an answer is the set of choices chosen
// there: one for a question with one right choice, any number for one with
// several. How many choices a question offers is the question's to say
// (QuestionAnswers); these mappings know letters only.
#include <QString>
#include <QStringView>

#include <vector>

namespace qav {

// A to F name the first six choices; Choice(n) is the n-th, up to one for
// each letter a to z.
enum class Choice { None, A, B, C, D, E, F };
inline constexpr int kMostLetteredChoices = 26;

// "a" for the first choice, "b" for the second..., as the saved runs write
// them; empty for None.
QString LetterOf(Choice choice);
// The choice a letter a to z stands for, in either case; None for anything else.
Choice ChoiceOfLetter(QStringView letter);
// The choice an answer key stands for ('A'/'a' for the first...), None for
// any key that is no letter a to z.
Choice ChoiceOfKey(int key);

// The choice buttons are numbered from 1 for a.
inline int ButtonOf(Choice choice) { return int(choice); }
inline Choice ChoiceOfButton(int button)
{
    return button >= 1 && button <= kMostLetteredChoices ? Choice(button) : Choice::None;
}

// The choices chosen at a position: none, one, or several. One choice is an
// answer (None is the empty one), so a question with one right choice deals
// in choices alone.
class Answer {
public:
    constexpr Answer() = default;
    constexpr Answer(Choice choice)  // NOLINT(google-explicit-constructor): one choice is an answer
        : bits_(BitOf(choice)) {}

    // The answer of the letters a to z, in either case and any order; nothing
    // else may stand in them (empty for anything else).
    static Answer OfLetters(QStringView letters);

    bool IsEmpty() const { return bits_ == 0; }
    bool Has(Choice choice) const { return choice != Choice::None && (bits_ & BitOf(choice)) != 0; }
    int Count() const;
    // The choices in letter order.
    std::vector<Choice> Choices() const;
    // The choice when the answer is exactly one; None otherwise.
    Choice Single() const { return Count() == 1 ? Choices().front() : Choice::None; }
    // The answer with the choice added, or taken out if it was in it.
    Answer Toggled(Choice choice) const;
    // The answer less any choice past the first count choices.
    Answer Within(int count) const;

    friend bool operator==(Answer, Answer) = default;

private:
    static constexpr quint32 BitOf(Choice choice)
    {
        const int n = int(choice);
        return n >= 1 && n <= kMostLetteredChoices ? quint32(1) << (n - 1) : 0;
    }
    quint32 bits_ = 0;
};

// The letters of an answer in letter order, lower case ("ac"); empty for none.
QString LettersOf(Answer answer);

}  // namespace qav
