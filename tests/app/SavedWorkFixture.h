#pragma once
// The main window on real banks of numbered questions, with the helpers that
// finish runs and find their saved files.
#include "MainWindowFixture.h"

#include "BankFixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <set>

namespace qav::test {

class SavedWorkTest : public qav::test::MainWindowFixture {
protected:
    // A bank of count questions "Q1".."Qn"; question k's answer is letters[k % 4].
    void AddBank(const QString& fileName, const QString& title, int count)
    {
        QList<QByteArray> lines = qavtest::Header(title);
        for (int k = 1; k <= count; ++k)
            lines += qavtest::Question(QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k),
                                       QString(QChar(u'a' + k % 4)));
        ASSERT_TRUE(qavtest::WriteFile(tree.QuestionsFolder() + QLatin1Char('/') + fileName, qavtest::Join(lines)));
    }

    MainWindow& StartWith(const QString& title, int count)
    {
        AddBank(QStringLiteral("bank.qst"), title, count);
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"), "1\r\n0\r\n0\r\n1\r\n30\r\n0");
        MainWindow& f = Start();
        f.show();
        return f;
    }

    // Chooses the bank, starts and answers positions 1..answered with the
    // right letter, or wrongly where the position is listed in wrong.
    void RunBank(BankKind kind, int answered, std::set<int> wrong = {})
    {
        session->SelectBank(kind, 0);
        form->Exam().StartRun();
        Answer(answered, std::move(wrong));
    }

    // Answers positions 1..answered of the started run as RunBank does.
    void Answer(int answered, std::set<int> wrong = {})
    {
        for (int p = 1; p <= answered; ++p) {
            const int question = Run().QuestionAt(p);
            const int right = Bank().Question(question).Answer.at(0).unicode() - u'a' + 1;
            Ui(*form).choices[size_t((wrong.count(p) ? right % 4 + 1 : right) - 1)]->click();
            Ui(*form).nextButton->click();
        }
    }

    QString Progress() const { return tree.UserFolder() + QStringLiteral("/bank.qst.usr"); }
    QString Score(int slot) const { return Progress() + QStringLiteral(".score%1").arg(slot); }
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::vector<QString> MessageTitles() const
    {
        std::vector<QString> titles;
        for (const auto& m : platform.messages)
            titles.push_back(m.title);
        return titles;
    }
};

}  // namespace qav::test
