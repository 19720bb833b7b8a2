#include "exam/Choice.h"

namespace qav {

QString LetterOf(Choice choice)
{
    const int n = ButtonOf(choice);
    return n >= 1 && n <= kMostLetteredChoices ? QString(QChar(u'a' + n - 1)) : QString();
}

Choice ChoiceOfLetter(QStringView letter)
{
    return letter.size() == 1 ? ChoiceOfKey(letter.front().unicode()) : Choice::None;
}

Choice ChoiceOfKey(int key)
{
    if (key >= 'A' && key <= 'Z')
        return Choice(key - 'A' + 1);
    if (key >= 'a' && key <= 'z')
        return Choice(key - 'a' + 1);
    return Choice::None;
}

}  // namespace qav
