#pragma once
// A finished run as the results see it once its score is reopened: a bank of
// count questions (question q reads "<p>Q<q></p>", explains "E<q>" and is
// answered "abcd"[q % 4]) asked in reverse order, every position answered
// rightly unless a case changes it. Cases change the questions and the saved
// run, then Reopen() builds the bank and the run from them.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"

#include <set>
#include <vector>

namespace qav::test {

struct FinishedRun {
    void Answered(int count, const std::set<int>& wrong = {}, const std::set<int>& unanswered = {})
    {
        questions.assign(size_t(count), {});
        saved = RunSnapshot{};
        for (int q = 1; q <= count; ++q) {
            QuestionRecord& r = questions[size_t(q - 1)];
            r.Question = QStringLiteral("<p>Q%1</p>").arg(q);
            r.Explanation = QStringLiteral("E%1").arg(q);
            r.Answer = LetterOf(ChoiceOfButton(q % 4 + 1));
        }
        for (int p = 1; p <= count; ++p) {
            saved.Order.push_back(count + 1 - p);
            saved.Answers.push_back(ChoiceOfLetter(Record(p).Answer));
        }
        saved.CurrentPosition = saved.FurthestPosition = count + 1;
        for (const int p : wrong)
            Wrong(p);
        for (const int p : unanswered)
            saved.Answers[size_t(p - 1)] = Choice::None;
        Reopen();
    }

    // Answers position p with a letter other than the correct one.
    void Wrong(int p)
    {
        saved.Answers[size_t(p - 1)] = ChoiceOfLetter(Record(p).Answer) == Choice::A ? Choice::B : Choice::A;
        Reopen();
    }

    // The question asked at position p.
    QuestionRecord& Record(int p) { return questions[size_t(saved.Order[size_t(p - 1)] - 1)]; }

    void Reopen()
    {
        bank = QuestionBank(QStringLiteral("intro"), questions);
        run.ResetForBank(title, QStringLiteral("bank.qst"), BankKind::Exam, bank.Count(), std::chrono::seconds(60));
        run.OpenScore(saved);
    }

    QString title = QStringLiteral("T");
    std::vector<QuestionRecord> questions;
    RunSnapshot saved;
    QuestionBank bank;
    ExamRun run;
};

}  // namespace qav::test
