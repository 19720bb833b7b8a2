#include "exam/QuestionAnswers.h"

namespace qav {
namespace {

bool Offers(int choiceCount, Choice choice)
{
    return ButtonOf(choice) >= 1 && ButtonOf(choice) <= choiceCount;
}

// The choice a key of one letter names, in either case, among choiceCount.
Choice ChoiceOfKeyText(const QString& key, int choiceCount)
{
    const Choice named = ChoiceOfLetter(key);
    return Offers(choiceCount, named) ? named : Choice::None;
}

}  // namespace

QuestionAnswers::QuestionAnswers(int choiceCount, QString key, std::vector<QString> choiceTexts)
    : choiceCount_(choiceCount), key_(std::move(key)), right_(ChoiceOfKeyText(key_, choiceCount)),
      choiceTexts_(std::move(choiceTexts))
{
}

QuestionAnswers QuestionAnswers::Of(const QuestionRecord& record)
{
    // The bank file's layout writes the choices into the question's HTML, in
    // whatever form its author chose: their texts cannot be told apart.
    return QuestionAnswers(record.ChoiceCount, record.Answer);
}

QString QuestionAnswers::ChoiceText(Choice choice) const
{
    const int n = ButtonOf(choice);
    return Offers(choiceCount_, choice) && size_t(n) <= choiceTexts_.size() ? choiceTexts_[size_t(n - 1)] : QString();
}

bool QuestionAnswers::IsRight(Choice given) const
{
    if (given == Choice::None)
        return key_.isEmpty();
    return Offers(choiceCount_, given) && given == right_;
}

}  // namespace qav
