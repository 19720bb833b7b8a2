#pragma once
// A main window with a bank loaded as the menus leave it: Initialize, then the
// loader's table and count, title and file name. Questions read
// "Question text <k>" so a page tells which record it shows.
#include "MainWindowFixture.h"

#include "BankFixture.h"
#include "exam/ui/ExamPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <chrono>
#include <optional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace qav::test {

class ExamWindowFixture : public MainWindowFixture {
protected:
    // A fresh window with a bank of count questions titled title chosen, as
    // a select entry leaves it (whatever the title's markers). Question k
    // reads "Question text <k>", explains "Because<TAB><k>" and is answered
    // "abcd"[k % 4]. The options give each question perQuestion, or by
    // default half an hour for the run when count divides it.
    MainWindow& LoadBank(const QString& title, int count, std::optional<std::chrono::seconds> perQuestionTime = {})
    {
        QList<QByteArray> lines = qavtest::Header(title);
        for (int k = 1; k <= count; ++k)
            lines += qavtest::Question(QStringLiteral("Question text %1").arg(k) + questionTail,
                                       QStringLiteral("Because\t%1").arg(k), QString(QChar(u'a' + k % 4)));
        qavtest::WriteFile(tree.QuestionsFolder() + QStringLiteral("/sample.qst"), qavtest::Join(lines));
        const qint64 perQuestion = perQuestionTime ? perQuestionTime->count()
                                   : count > 0 && 1800 % count == 0 ? 1800 / count
                                                                    : 90;
        TestDataTree::Write(tree.UserFolder() + QStringLiteral("/option.usr"),
                            QStringLiteral("1\r\n0\r\n%1\r\n%2\r\n%3\r\n0")
                                .arg(perQuestion / 3600)
                                .arg(perQuestion / 60 % 60)
                                .arg(perQuestion % 60)
                                .toLatin1());
        MainWindow& f = Start();
        f.show();
        session->LoadBank(CatalogueEntry{QStringLiteral("sample.qst"), title}, BankKind::Exam);
        return f;
    }

    MainWindow& StartRun(const QString& title, int count, std::optional<std::chrono::seconds> perQuestionTime = {})
    {
        MainWindow& f = LoadBank(title, count, perQuestionTime);
        f.Exam().StartRun();
        return f;
    }

    // Follows the text of every question the next LoadBank writes (a long
    // question's lines).
    QString questionTail;

    QRadioButton* OptionButton(int n) const { return Ui(*form).choices[static_cast<size_t>(n - 1)]; }

    // 1..4 for the selected option, 0 for none.
    int Selected() const
    {
        for (int n = 1; n <= 4; ++n)
            if (OptionButton(n)->isChecked())
                return n;
        return 0;
    }

    // The question page the run should show at a position.
    QString QuestionAt(int position) const
    {
        return QStringLiteral("Question text %1").arg(Run().QuestionAt(position));
    }
    QString MainPane() const { return (*Ui(*form).pane).toPlainText().trimmed(); }

    void AnswerAndNext(int option)
    {
        OptionButton(option)->click();
        Ui(*form).nextButton->click();
    }

    // Windows closed with delete-on-close go at the next deferred-delete pass.
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace qav::test
