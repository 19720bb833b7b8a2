/*
 * Scores a run by counting its wrong positions, rounds the percent half to even, judges the pass
 * mark with RightAnswersToPass, composes explanation pages, and steps an ExplanationCursor over
 * the wrong positions only. FirstExplanation must set the cursor up before NextExplanation or
 * PreviousExplanation moves it. The cursor's Page counts wrong positions from 1, while Position is
 * the run position of the one shown.
 */
#include "results/Scoring.h"

#include "exam/QuestionAnswers.h"
#include "results/Readiness.h"

#include <QCoreApplication>

namespace qav {

bool IsWrongPosition(const ExamRun& run, const QuestionBank& bank, int position)
{
    const int question = run.QuestionAt(position);
    // A position without a question counts as wrong without looking at its answer.
    return question == 0 || !QuestionAnswers::Of(bank.Question(question)).IsRight(run.AnswerAt(position));
}

int RoundedPercent(int correct, int count)
{
    if (correct == 0 || count <= 0)
        return 0;
    // The product is taken in 64 bits, so correct * 100 cannot overflow an int.
    const qint64 scaled = qint64{correct} * 100;
    qint64 percent = scaled / count;
    const qint64 twice = 2 * (scaled % count);
    // Halves round to the even percent. For 1 of 8, 100 / 8 leaves 12 with remainder 4, and twice
    // 8 equals count with 12 even, so the result stays 12. For 3 of 8, 37 is odd, so it becomes
    // 38. For 2 of 3, twice 4 exceeds 3, so it gives 67.
    if (twice > count || (twice == count && percent % 2 == 1))
        ++percent;
    return int(percent);
}

bool PassesMark(int correct, int count, int passMarkPercent)
{
    // The percent becomes a fraction for RightAnswersToPass; an empty run never passes.
    return count > 0 && correct >= RightAnswersToPass(count, passMarkPercent / 100.0);
}

Score ScoreRun(const ExamRun& run, const QuestionBank& bank)
{
    Score score;
    int wrong = 0;
    for (int p = 1; p <= bank.Count(); ++p) {
        if (IsWrongPosition(run, bank, p)) {
            // FirstWrong stays 0 when every position is right.
            if (score.FirstWrong == 0)
                score.FirstWrong = p;
            ++wrong;
        }
    }
    score.Fields.WrongCount = qint16(wrong);
    score.Fields.TotalCorrect = qint16(bank.Count() - wrong);
    score.Fields.TestScore = qint16(RoundedPercent(score.Fields.TotalCorrect, bank.Count()));
    return score;
}

QString ExplanationPageFor(const QuestionRecord& record, const QString& givenAnswer)
{
    // A question of several right choices names them all.
    const QuestionAnswers question = QuestionAnswers::Of(record);
    const bool several = question.TakesSeveral();
    return record.Question + QStringLiteral("<br><br><hr><br>")
           + (several ? QCoreApplication::translate("qav::Scoring", "Your answers: ")
                      : QCoreApplication::translate("qav::Scoring", "Your answer: "))
           + givenAnswer + QStringLiteral("<br><b>")
           + (several ? QCoreApplication::translate("qav::Scoring", "The correct answers are: ")
                      : QCoreApplication::translate("qav::Scoring", "The correct answer is: "))
           + question.KeyText() + QStringLiteral("</b><br><br>")
           + QCoreApplication::translate("qav::Scoring", "Explanation: ") + record.Explanation;
}

QString ExplanationPage(const ExamRun& run, const QuestionBank& bank, int position)
{
    const QuestionRecord& question = bank.Question(run.QuestionAt(position));
    return ExplanationPageFor(question, QuestionAnswers::Of(question).GivenText(run.AnswerAt(position)));
}

QString NoQuestionPage()
{
    return ExplanationPageFor(QuestionRecord{}, QCoreApplication::translate("qav::Scoring", "NONE"));
}

QString ExplanationLine(const QString& examTitle, int page, int wrongCount)
{
    return QCoreApplication::translate("qav::Scoring", "%1 | Question %2 of %3")
        .arg(examTitle, QString::number(page), QString::number(wrongCount));
}

ExplanationCursor FirstExplanation(const Score& score)
{
    ExplanationCursor cursor;
    cursor.Page = 1;
    cursor.Position = score.FirstWrong;
    cursor.WrongCount = score.Fields.WrongCount;
    // Next shows only when a second wrong position exists to move to.
    cursor.NextVisible = score.Fields.TestScore != 100 && cursor.WrongCount >= 2;
    return cursor;
}

void NextExplanation(ExplanationCursor& cursor, const ExamRun& run, const QuestionBank& bank)
{
    ++cursor.Page;
    // Reaching the last wrong page hides Next.
    if (cursor.Page == cursor.WrongCount)
        cursor.NextVisible = false;
    if (cursor.Page > 1)
        cursor.BackVisible = true;
    // The search starts just after the current position. When no wrong position follows, Position
    // stays where it was, although Page has already moved.
    for (int p = cursor.Position + 1; p <= bank.Count(); ++p) {
        if (IsWrongPosition(run, bank, p)) {
            cursor.Position = p;
            cursor.NoQuestion = run.QuestionAt(p) == 0;
            return;
        }
    }
}

void PreviousExplanation(ExplanationCursor& cursor, const ExamRun& run, const QuestionBank& bank)
{
    --cursor.Page;
    if (cursor.Page < cursor.WrongCount) {
        cursor.BackVisible = true;
        cursor.NextVisible = true;
    }
    for (int p = cursor.Position - 1; p >= 1; --p) {
        if (IsWrongPosition(run, bank, p)) {
            cursor.Position = p;
            cursor.NoQuestion = false;
            break;
        }
    }
    // Back is hidden again once the cursor is back on the first page.
    if (cursor.Page <= 1)
        cursor.BackVisible = false;
}

}  // namespace qav
