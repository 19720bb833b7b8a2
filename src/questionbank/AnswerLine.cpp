/*
 * Reads and writes a question's answer line. A line without the tag is classic: it is kept whole,
 * as OneRight with kBankFileChoiceCount choices. A tagged line is split into fields and checked by
 * ReadExtended against the kind table, the choice count and the key. AnswerLineText writes the
 * reverse and picks the classic form exactly where HasClassicAnswerLine holds. ReadExtended
 * refuses a kind=one line that could have been classic, so each question has one spelling.
 * LetterList and DefaultExplanation turn a key into sentence text.
 */
#include "questionbank/AnswerLine.h"

#include <QStringList>

namespace qav {
namespace {

constexpr QStringView kVersion = u"2";
// The first field of a line of this version.
constexpr QStringView kFirstField = u"qav:2";

struct KindName {
    QuestionKind Kind;
    QStringView Name;
};
// The one table between kinds and their names, used to write them in NameOf and to read them in
// ReadExtended.
constexpr KindName kKinds[] = {
    {QuestionKind::OneRight, u"one"},
    {QuestionKind::TrueFalse, u"truefalse"},
    {QuestionKind::SeveralRight, u"several"},
};

QStringView NameOf(QuestionKind kind)
{
    for (const KindName& k : kKinds)
        if (k.Kind == kind)
            return k.Name;
    return {};
}

// The value of "name=value", or a null view when the field is another.
QStringView FieldValue(QStringView field, QStringView name)
{
    // The field must be longer than the name: "key" alone is refused, while "key=" gives an empty
    // value, which IsKeyOf then rejects.
    if (field.size() <= name.size() || !field.startsWith(name) || field[name.size()] != u'=')
        return {};
    return field.mid(name.size() + 1);
}

}  // namespace

bool IsKeyOf(QStringView key, int choiceCount)
{
    if (key.isEmpty())
        return false;
    QChar last;
    for (const QChar c : key) {
        // Letters must lie in a to the choiceCount-th and strictly rise: for 5 choices, "ac"
        // passes, while "ca", "aa" and "af" fail.
        if (c < u'a' || c >= QChar(u'a' + choiceCount) || (!last.isNull() && c <= last))
            return false;
        last = c;
    }
    return true;
}

namespace {

bool ReadExtended(QStringView line, QuestionRecord& record)
{
    const QList<QStringView> fields = line.split(u' ');
    // Four fields, or a fifth only when a hint follows; the kinds other than several refuse five
    // below.
    if (fields.size() < 4 || fields.size() > 5 || fields[0] != kFirstField)
        return false;
    const QStringView kindName = FieldValue(fields[1], u"kind");
    const QStringView choicesText = FieldValue(fields[2], u"choices");
    const QStringView key = FieldValue(fields[3], u"key");
    const QuestionKind* kind = nullptr;
    for (const KindName& k : kKinds)
        if (kindName == k.Name)
            kind = &k.Kind;
    // The count is one digit from 2 to kMostChoices: "choices=5" gives 5, and "choices=10" fails
    // on its length.
    if (!kind || choicesText.size() != 1 || choicesText[0] < u'2' || choicesText[0] > QChar(u'0' + kMostChoices))
        return false;
    const int choices = choicesText[0].unicode() - u'0';
    if (!IsKeyOf(key, choices))
        return false;
    ChooseHint hint = ChooseHint::None;
    switch (*kind) {
    case QuestionKind::OneRight:
        // A kind=one line is refused for a count the classic form covers, since AnswerLineText
        // would have written the letter alone there.
        if (key.size() != 1 || fields.size() != 4 || HasClassicAnswerLine(*kind, choices))
            return false;
        break;
    case QuestionKind::TrueFalse:
        if (key.size() != 1 || fields.size() != 4 || choices != 2)
            return false;
        break;
    case QuestionKind::SeveralRight:
        if (fields.size() == 5) {
            const QStringView hintName = FieldValue(fields[4], u"hint");
            if (hintName == u"count")
                hint = ChooseHint::Count;
            else if (hintName == u"all")
                hint = ChooseHint::All;
            else
                return false;
        }
        break;
    }
    // The record is changed only after every check passes. For a refused line, ReadAnswerLine's
    // defaults stay and it clears the answer.
    record.Answer = key.toString();
    record.ChoiceCount = choices;
    record.Kind = *kind;
    record.Hint = hint;
    return true;
}

}  // namespace

AnswerLineForm ReadAnswerLine(const QString& line, QuestionRecord& record)
{
    // The defaults are set first, so every outcome, including Unreadable, leaves Kind, Hint and
    // ChoiceCount set.
    record.ChoiceCount = kBankFileChoiceCount;
    record.Kind = QuestionKind::OneRight;
    record.Hint = ChooseHint::None;
    if (!line.startsWith(kExtendedAnswerTag)) {
        record.Answer = line;
        return AnswerLineForm::Classic;
    }
    if (ReadExtended(line, record))
        return AnswerLineForm::Extended;
    record.Answer.clear();
    return AnswerLineForm::Unreadable;
}

bool HasClassicAnswerLine(QuestionKind kind, int choiceCount)
{
    return kind == QuestionKind::OneRight && choiceCount >= 2 && choiceCount <= kBankFileChoiceCount;
}

QString AnswerLineText(QuestionKind kind, int choiceCount, const QString& key, ChooseHint hint)
{
    if (HasClassicAnswerLine(kind, choiceCount))
        return key;
    // For example, SeveralRight with 5 choices, key "ac" and Count gives "qav:2 kind=several
    // choices=5 key=ac hint=count".
    QString line = QStringLiteral("%1%2 kind=%3 choices=%4 key=%5")
                       .arg(kExtendedAnswerTag, kVersion, NameOf(kind))
                       .arg(choiceCount)
                       .arg(key);
    // A hint is written only for several, the one kind ReadExtended accepts a fifth field for.
    if (kind == QuestionKind::SeveralRight && hint != ChooseHint::None)
        line += hint == ChooseHint::Count ? QStringLiteral(" hint=count") : QStringLiteral(" hint=all");
    return line;
}

QString LetterList(QStringView letters)
{
    QString list;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        // The last join is " and ", the earlier ones ", ": "ace" becomes "a, c and e", and "ac"
        // becomes "a and c".
        if (i > 0)
            list += i + 1 == letters.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        list += letters[i];
    }
    return list;
}

QString DefaultExplanation(const QuestionRecord& record)
{
    // A several question with a single letter takes the singular sentence, like any other kind.
    if (record.Kind == QuestionKind::SeveralRight && record.Answer.size() > 1)
        return QStringLiteral("The correct answers are %1.<br><br>").arg(LetterList(record.Answer));
    return QStringLiteral("The correct answer is %1.<br><br>").arg(record.Answer);
}

}  // namespace qav
