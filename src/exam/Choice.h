#pragma once
// The answer given at a position: one of a question's choices, numbered from
// 1 and lettered from a, or none yet. How many choices a question offers is
// the question's to say (QuestionAnswers); these mappings know letters only.
#include <QString>

namespace qav {

// A, B, C and D name the first four choices; a question may offer others
// (Choice(5) is e), up to one for each letter a to z.
enum class Choice { None, A, B, C, D };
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

}  // namespace qav
