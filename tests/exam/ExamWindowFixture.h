#pragma once
// A main window with a bank loaded as the menus leave it: Initialize, then the
// loader's table and count, title and file name. Questions read
// "Question text <k>" so a page tells which record it shows.
#include "MainWindowFixture.h"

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
    Form1& LoadBank(const QString& title, int count)
    {
        // A fresh window per bank; the old one goes before the state it uses.
        form.reset();
        state.reset();
        Form1& f = Start();
        f.show();
        f.Initialize();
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

    Form1& StartRun(const QString& title, int count)
    {
        Form1& f = LoadBank(title, count);
        f.Start_Test_Click();
        return f;
    }

    QRadioButton* OptionButton(int n) const
    {
        QRadioButton* const options[] = {form->Option1, form->Option2, form->Option3, form->Option4};
        return options[n - 1];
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
    QString MainPane() const { return form->WebBrowser1->toPlainText().trimmed(); }

    void AnswerAndNext(int option)
    {
        OptionButton(option)->click();
        form->Command2->click();
    }

    // Windows closed with delete-on-close go at the next deferred-delete pass.
    static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace qav::test
