#pragma once
// A main window with a bank loaded as the menus leave it: Initialize, then the
// loader's table and count, title and file name. Questions read
// "Question text <k>" so a page tells which record it shows.
#include "MainWindowFixture.h"
#include "exam/ui/ExamPanel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace qav::test {

class ExamWindowFixture : public MainWindowFixture {
protected:
    MainWindow& LoadBank(const QString& title, int count)
    {
        // A fresh window per bank; the old one goes before the state it uses.
        form.reset();
        state.reset();
        MainWindow& f = Start();
        f.show();
        f.Exam().ResetForNewBank();
        for (int k = 1; k <= count; ++k) {
            QuestionRecord& r = state->Bank.QuestionTable[static_cast<size_t>(k)];
            r.Question = QStringLiteral("Question text %1").arg(k);
            r.Explanation = QStringLiteral("Because\t%1").arg(k);
            r.Answer = QString(QChar(u'a' + k % 4));
        }
        state->Bank.QuestionCount = static_cast<qint16>(count);
        state->Run.ExamTitle = title;
        state->Run.ExamFileName = QStringLiteral("sample.qst");
        state->Run.TimeLeftMinutes = 30;
        return f;
    }

    MainWindow& StartRun(const QString& title, int count)
    {
        MainWindow& f = LoadBank(title, count);
        f.Exam().StartRun();
        return f;
    }

    QRadioButton* OptionButton(int n) const
    {
        return form->Exam().choices[static_cast<size_t>(n - 1)];
    }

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
        return QStringLiteral("Question text %1").arg(state->Run.QuestionOrder[static_cast<size_t>(position)]);
    }
    QString MainPane() const { return form->Pane().toPlainText().trimmed(); }

    void AnswerAndNext(int option)
    {
        OptionButton(option)->click();
        form->Exam().nextButton->click();
    }

    // Windows closed with delete-on-close go at the next deferred-delete pass.
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace qav::test
