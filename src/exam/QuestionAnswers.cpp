/*
 * Builds the judged view of one bank question. The constructor turns the key once into right_, the
 * set of right choices, and IsRight compares a given answer with that set, all or nothing.
 * KeyText, GivenText and ChooseText turn the key, an answer and the choose hint into page text
 * through Qt translation under one context. WithTextsOf also takes the choices' texts from the
 * question's HTML with ChoiceTextsOf, while Of leaves them empty, so ChoiceText then gives nothing
 * for any choice.
 */
#include "exam/QuestionAnswers.h"

#include "questionbank/AnswerLine.h"

#include <QRegularExpression>
#include <QStringList>

#include <QCoreApplication>
#include <QStringList>

namespace qav {
namespace {

// A choice counts as offered when its button number is within 1 to choiceCount; None or a letter
// past the question's choices is not.
bool Offers(int choiceCount, Choice choice)
{
    return ButtonOf(choice) >= 1 && ButtonOf(choice) <= choiceCount;
}

// The choices the key names among choiceCount: one letter in either case, or
// for several right choices their letters; nothing when it names anything
// else.
Answer RightOf(const QString& key, int choiceCount, QuestionKind kind)
{
    // For several right choices the key counts only when restricting it to the offered choices
    // changes nothing: a key naming any letter past choiceCount is dropped whole (empty) rather
    // than trimmed.
    if (kind == QuestionKind::SeveralRight) {
        const Answer named = Answer::OfLetters(key);
        return named.Within(choiceCount) == named ? named : Answer();
    }
    // For one right choice an unreadable or unoffered letter gives an empty right_, so IsRight
    // finds no non-empty answer right.
    const Choice named = ChoiceOfLetter(key);
    return Offers(choiceCount, named) ? Answer(named) : Answer();
}

// What the page tells for a count of right choices to choose, by the count.
const char* const kChooseCount[] = {
    "",
    QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Choose one."),
    QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Choose two."),
    QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Choose three."),
    QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Choose four."),
    QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Choose five."),
    QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Choose six."),
};

// The context matches the QT_TRANSLATE_NOOP markers, so the marked texts are found in the
// translations.
QString Tr(const char* text)
{
    return QCoreApplication::translate("qav::QuestionAnswers", text);
}

}  // namespace

// right_ is computed from key_, which is declared before it and so already holds the moved key
// when RightOf runs.
QuestionAnswers::QuestionAnswers(int choiceCount, QString key, std::vector<QString> choiceTexts, QuestionKind kind,
                                 ChooseHint hint)
    : choiceCount_(choiceCount), key_(std::move(key)), kind_(kind), hint_(hint),
      right_(RightOf(key_, choiceCount, kind)), choiceTexts_(std::move(choiceTexts))
{
}

QuestionAnswers QuestionAnswers::Of(const QuestionRecord& record)
{
    // The bank file's layout writes the choices into the question's HTML, in
    // whatever form its author chose: their texts cannot be told apart.
    return QuestionAnswers(record.ChoiceCount, record.Answer, {}, record.Kind, record.Hint);
}

QuestionAnswers QuestionAnswers::WithTextsOf(const QuestionRecord& record)
{
    std::vector<QString> texts = ChoiceTextsOf(record.Question);
    // More texts than the record's choices means the HTML was not the expected layout, so none are
    // kept; fewer are kept, and ChoiceText is empty past them.
    if (int(texts.size()) > record.ChoiceCount)
        texts.clear();
    return QuestionAnswers(record.ChoiceCount, record.Answer, std::move(texts), record.Kind, record.Hint);
}

std::vector<QString> ChoiceTextsOf(const QString& questionHtml)
{
    // The last marker counts. mid(first + 8) skips the two "<br>" tags, so the first line begins
    // "a. ", which is exactly the start expected while no text is found yet.
    const qsizetype first = questionHtml.lastIndexOf(QStringLiteral("<br><br>a. "));
    if (first < 0)
        return {};
    // The lines of the choices: each next choice starts a line of its own.
    const QStringList lines = questionHtml.mid(first + 8).split(QStringLiteral("\r\n"));
    std::vector<QString> texts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The expected letter follows the texts found so far: after "a" the next choice must begin
        // with "<br>b. ".
        const QChar letter(u'a' + int(texts.size()));
        const QString start = (texts.empty() ? QString() : QStringLiteral("<br>")) + letter + QStringLiteral(". ");
        // A line that is not the next choice, or comes once kMostLetteredChoices texts are found,
        // continues the last choice after a blank.
        if (texts.size() < size_t(kMostLetteredChoices) && line.startsWith(start))
            texts.push_back(line.mid(start.size()));
        else if (!texts.empty())
            texts.back() += u' ' + line;
        else
            return {};
    }
    // A question has two choices at least: one alone is another layout.
    if (texts.size() < 2)
        return {};
    // Tags are stripped and runs of blanks collapsed, so "<i>red</i>  car" becomes "red car".
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    for (QString& text : texts) {
        text.remove(tags);
        text = text.simplified();
    }
    return texts;
}

QString QuestionAnswers::ChoiceText(Choice choice) const
{
    const int n = ButtonOf(choice);
    // A text is given only when the choice is offered and the layout supplied that many texts;
    // otherwise empty.
    return Offers(choiceCount_, choice) && size_t(n) <= choiceTexts_.size() ? choiceTexts_[size_t(n - 1)] : QString();
}

QString QuestionAnswers::KeyText() const
{
    // One-right keys, and a several-right key of one letter, are only upper-cased: "b" becomes
    // "B".
    if (!TakesSeveral() || key_.size() < 2)
        return key_.toUpper();
    // "A, C and E".
    QStringList letters;
    // For "ace": letters A, C, E; E is taken off as last, the rest joined as "A, C", giving "A, C
    // and E".
    for (const QChar letter : key_.toUpper())
        letters << QString(letter);
    const QString last = letters.takeLast();
    return Tr(QT_TRANSLATE_NOOP("qav::QuestionAnswers", "%1 and %2")).arg(letters.join(QStringLiteral(", ")), last);
}

QString QuestionAnswers::ChooseText() const
{
    if (!TakesSeveral())
        return {};
    switch (hint_) {
    case ChooseHint::Count:
        // The count comes from right_, not the key text; counts outside 1 to 6 show nothing.
        if (right_.Count() >= 1 && right_.Count() < int(std::size(kChooseCount)))
            return Tr(kChooseCount[right_.Count()]);
        return {};
    case ChooseHint::All:
        return Tr(QT_TRANSLATE_NOOP("qav::QuestionAnswers", "Select all that apply."));
    case ChooseHint::None:
        break;
    }
    return {};
}

QString QuestionAnswers::GivenText(Answer given) const
{
    // One-right answers show only their letters upper-cased, with no right or wrong mark.
    if (!TakesSeveral())
        return LettersOf(given).toUpper();
    QString text;
    for (const Choice choice : given.Choices()) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        // Each chosen letter is marked against right_, so choosing b and d with key "ab" gives "B
        // (right), D (wrong)".
        text += (right_.Has(choice) ? Tr(QT_TRANSLATE_NOOP("qav::QuestionAnswers", "%1 (right)"))
                                    : Tr(QT_TRANSLATE_NOOP("qav::QuestionAnswers", "%1 (wrong)")))
                    .arg(LetterOf(choice).toUpper());
    }
    return text;
}

bool QuestionAnswers::IsRight(Answer given) const
{
    // No answer is right only for an empty key, so an unanswered question with a missing answer
    // line scores right.
    if (given.IsEmpty())
        return key_.isEmpty();
    // Equality with right_ is all or nothing: with key "b", {b} is right and {b, c} wrong. An
    // empty right_ makes every non-empty answer wrong.
    return !right_.IsEmpty() && given == right_;
}

}  // namespace qav
