#include "exam/Choice.h"

namespace qav {

QString LetterOf(Choice choice)
{
    return choice == Choice::None ? QString() : QString(QChar(u'a' + int(choice) - 1));
}

Choice ChoiceOfLetter(QStringView letter)
{
    if (letter.size() != 1)
        return Choice::None;
    const char16_t c = letter.front().toLower().unicode();
    return c >= u'a' && c <= u'd' ? Choice(c - u'a' + 1) : Choice::None;
}

Choice ChoiceOfKey(int key)
{
    if (key >= 'A' && key <= 'D')
        return Choice(key - 'A' + 1);
    if (key >= 'a' && key <= 'd')
        return Choice(key - 'a' + 1);
    return Choice::None;
}

}  // namespace qav
