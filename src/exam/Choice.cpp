/*
 * Maps choices to and from letters and keys. An answer is kept as a 32-bit mask with bit n-1 for
 * choice n, so toggling, counting and trimming are bit operations.
 */
#include "exam/Choice.h"

#include <bit>

namespace qav {

QString LetterOf(Choice choice)
{
    const int n = ButtonOf(choice);
    // Choice 3 gives u'a' + 2, which is "c".
    return n >= 1 && n <= kMostLetteredChoices ? QString(QChar(u'a' + n - 1)) : QString();
}

Choice ChoiceOfLetter(QStringView letter)
{
    return letter.size() == 1 ? ChoiceOfKey(letter.front().unicode()) : Choice::None;
}

Choice ChoiceOfKey(int key)
{
    // 'C' and 'c' both give Choice(3).
    if (key >= 'A' && key <= 'Z')
        return Choice(key - 'A' + 1);
    if (key >= 'a' && key <= 'z')
        return Choice(key - 'a' + 1);
    return Choice::None;
}

Answer Answer::OfLetters(QStringView letters)
{
    Answer answer;
    for (const QChar c : letters) {
        const Choice choice = ChoiceOfKey(c.unicode());
        // A single character that is no letter empties the whole answer, so "a1" gives no choice
        // at all rather than "a".
        if (choice == Choice::None)
            return {};
        answer.bits_ |= BitOf(choice);
    }
    return answer;
}

int Answer::Count() const
{
    return std::popcount(bits_);
}

std::vector<Choice> Answer::Choices() const
{
    std::vector<Choice> choices;
    for (int n = 1; n <= kMostLetteredChoices; ++n)
        if (Has(Choice(n)))
            choices.push_back(Choice(n));
    return choices;
}

Answer Answer::Toggled(Choice choice) const
{
    Answer toggled = *this;
    toggled.bits_ ^= BitOf(choice);
    return toggled;
}

Answer Answer::Within(int count) const
{
    Answer within = *this;
    // With count 3 the mask (1 << 3) - 1 = 0b111 keeps a to c. A count of 26 or more leaves the
    // answer unchanged, and 0 or less empties it.
    if (count < kMostLetteredChoices)
        within.bits_ &= count <= 0 ? 0 : (quint32(1) << count) - 1;
    return within;
}

QString LettersOf(Answer answer)
{
    QString letters;
    for (const Choice choice : answer.Choices())
        letters += LetterOf(choice);
    return letters;
}

}  // namespace qav
