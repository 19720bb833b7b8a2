#pragma once
// The answer given at a position: one of the choices a to d, or none yet.
#include <QString>

namespace qav {

enum class Choice { None, A, B, C, D };

// "a" to "d", as the saved runs write them; empty for None.
QString LetterOf(Choice choice);
// The choice a letter stands for, in either case; None for anything else.
Choice ChoiceOfLetter(QStringView letter);
// The choice an answer key stands for ('A'/'a' .. 'D'/'d'), None for any other key.
Choice ChoiceOfKey(int key);

// The choice buttons are numbered 1 to 4 for a to d.
inline int ButtonOf(Choice choice) { return int(choice); }
inline Choice ChoiceOfButton(int button) { return button >= 1 && button <= 4 ? Choice(button) : Choice::None; }

}  // namespace qav
