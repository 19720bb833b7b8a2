#pragma once
// A full bank shaped like the real ones, for the benchmarks: 1000 two-line
// questions, four choices of moderate length, two-line explanations.
#include "exam/Choice.h"
#include "exam/ExamRun.h"
#include "questionbank/BankWriter.h"
#include "questionbank/QuestionBank.h"

#include <QString>

namespace qav::bench {

inline BankContent FullBankContent(const QString& title)
{
    BankContent bank;
    bank.Title = title;
    for (QString& intro : bank.Intro)
        intro = QStringLiteral("An introduction paragraph of ordinary length.");
    for (int q = 1; q <= kMaxQuestions; ++q) {
        BankQuestion question;
        question.Text = {
            QStringLiteral("Question %1: a scenario described in a sentence of ordinary length, which").arg(q),
            QStringLiteral("goes on over a second line before it asks which choice is best?")};
        for (int c = 0; c < 4; ++c)
            question.Choices[c] = {QStringLiteral("A choice of moderate length for question %1").arg(q)};
        question.Answer = QString(QChar(u'a' + q % 4));
        question.Explanation = {QStringLiteral("The explanation of question %1 says why the answer is right").arg(q),
                                QStringLiteral("and why the other three choices are not.")};
        bank.Questions.push_back(question);
    }
    return bank;
}

// A finished run of the bank: every question asked in a rotated order, every
// fifth answered wrongly (offset by shift, so that runs miss different ones).
inline RunSnapshot FinishedRun(const QuestionBank& bank, int shift)
{
    RunSnapshot run;
    const int n = bank.Count();
    for (int p = 1; p <= n; ++p) {
        const int q = (p + shift * 37 - 1) % n + 1;
        run.Order.push_back(q);
        const int right = ButtonOf(ChoiceOfLetter(bank.Question(q).Answer));
        run.Answers.push_back(ChoiceOfButton((p + shift) % 5 == 0 ? right % 4 + 1 : right));
    }
    run.CurrentPosition = n + 1;
    run.FurthestPosition = n + 1;
    return run;
}

}  // namespace qav::bench
