/*
 * Converts between choice numbers, answer letters and answer keys, and moves a run through its
 * public fields: CurrentPosition, FurthestPosition, QuestionOrder and UserAnswers. The vectors are
 * indexed by the position itself rather than by position minus one, and at() throws when a
 * position lies beyond them.
 */
#include "exam/ExamNavigation.h"

namespace qav {
namespace {

const QString kLetters[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};

}  // namespace

QString LetterOfChoice(int choice)
{
    // Any choice outside 1..4, including 0, gives empty text.
    return choice >= 1 && choice <= 4 ? kLetters[choice - 1] : QString();
}

int ChoiceOfLetter(const QString& letter)
{
    for (int choice = 1; choice <= 4; ++choice)
        if (letter == kLetters[choice - 1])
            return choice;
    // The comparison is case-sensitive, so "A" or empty text gives 0.
    return 0;
}

int ChoiceOfKey(int key)
{
    // Upper and lower case give the same choice: 'C' and 'c' both give 3.
    if (key >= 'A' && key <= 'D')
        return key - 'A' + 1;
    if (key >= 'a' && key <= 'd')
        return key - 'a' + 1;
    return 0;
}

void BeginRun(ExamRun& run, int questionCount, const UniformDraw& draw)
{
    run.CurrentPosition = 1;
    run.FurthestPosition = 0;
    ShuffleQuestionOrder(run.QuestionOrder, questionCount, draw);
    // Every stored answer is cleared, so a letter keyed before the start is dropped.
    std::fill(run.UserAnswers.begin(), run.UserAnswers.end(), QString());
}

void RecordChoice(ExamRun& run, int choice)
{
    run.UserAnswers.at(static_cast<size_t>(run.CurrentPosition)) = LetterOfChoice(choice);
}

int AdvanceRun(ExamRun& run, int questionCount, const UniformDraw& draw)
{
    // Once the run is past its last question, Next changes nothing and returns 0.
    if (run.CurrentPosition > questionCount)
        return 0;
    ++run.CurrentPosition;
    // The stored answer is read after the increment, so it belongs to the new position.
    const int stored = ChoiceOfLetter(run.UserAnswers.at(static_cast<size_t>(run.CurrentPosition)));
    if (run.FurthestPosition < run.CurrentPosition)
        run.FurthestPosition = run.CurrentPosition;
    if (PositionNeedsDraw(run, questionCount))
        DrawForCurrentPosition(run, questionCount, draw);
    return stored;
}

int StepBack(ExamRun& run)
{
    // There is no lower bound here, so the caller must not step back from position 1.
    --run.CurrentPosition;
    return ChoiceOfLetter(run.UserAnswers.at(static_cast<size_t>(run.CurrentPosition)));
}

bool RunPastLastQuestion(const ExamRun& run, int questionCount)
{
    // With 20 questions this becomes true at position 21, the step after Finish.
    return run.CurrentPosition >= questionCount + 1;
}

QString NextButtonCaption(const ExamRun& run, int questionCount)
{
    // This is exact equality, so it reads "Finish" only at position 20 of 20.
    return run.CurrentPosition == questionCount ? QStringLiteral("Finish") : QStringLiteral("Next Question");
}

const QString& QuestionAtPosition(const ExamRun& run, const QuestionBank& bank, int position)
{
    const int question = run.QuestionOrder.at(static_cast<size_t>(position));
    return bank.QuestionTable.at(static_cast<size_t>(question)).Question;
}

}  // namespace qav
