#include "exam/QuestionAnswers.h"

#include "questionbank/AnswerLine.h"

namespace qav {
namespace {

bool Offers(int choiceCount, Choice choice)
{
    return ButtonOf(choice) >= 1 && ButtonOf(choice) <= choiceCount;
}

// The choices the key names among choiceCount: one letter in either case, or
// for several right choices their letters; nothing when it names anything
// else.
Answer RightOf(const QString& key, int choiceCount, QuestionKind kind)
{
    if (kind == QuestionKind::SeveralRight) {
        const Answer named = Answer::OfLetters(key);
        return named.Within(choiceCount) == named ? named : Answer();
    }
    const Choice named = ChoiceOfLetter(key);
    return Offers(choiceCount, named) ? Answer(named) : Answer();
}

const char* const kCountWords[] = {"", "one", "two", "three", "four", "five", "six"};

}  // namespace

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

QString QuestionAnswers::ChoiceText(Choice choice) const
{
    const int n = ButtonOf(choice);
    return Offers(choiceCount_, choice) && size_t(n) <= choiceTexts_.size() ? choiceTexts_[size_t(n - 1)] : QString();
}

QString QuestionAnswers::KeyText() const
{
    return TakesSeveral() ? LetterList(key_.toUpper()) : key_.toUpper();
}

QString QuestionAnswers::ChooseText() const
{
    if (!TakesSeveral())
        return {};
    switch (hint_) {
    case ChooseHint::Count:
        if (right_.Count() >= 1 && right_.Count() < int(std::size(kCountWords)))
            return QStringLiteral("Choose %1.").arg(QLatin1String(kCountWords[right_.Count()]));
        return {};
    case ChooseHint::All:
        return QStringLiteral("Select all that apply.");
    case ChooseHint::None:
        break;
    }
    return {};
}

QString QuestionAnswers::GivenText(Answer given) const
{
    if (!TakesSeveral())
        return LettersOf(given).toUpper();
    QString text;
    for (const Choice choice : given.Choices()) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += LetterOf(choice).toUpper()
            + (right_.Has(choice) ? QStringLiteral(" (right)") : QStringLiteral(" (wrong)"));
    }
    return text;
}

bool QuestionAnswers::IsRight(Answer given) const
{
    if (given.IsEmpty())
        return key_.isEmpty();
    return !right_.IsEmpty() && given == right_;
}

}  // namespace qav
