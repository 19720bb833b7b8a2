#pragma once
// A platform for tests: records every message, question, file-save question,
// beep and ending of the program, answers questions from queues, and never
// blocks or exits.
#include "common/PlatformServices.h"

#include <QCoreApplication>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace qav::test {

// What the fake platform throws where the real program would end. Not an
// exception of the program's own, so no trap of the program catches it.
struct ProgramEnded {
    int status;
};

// Runs action, which is to end the program; false when it returned instead.
template <class Action>
bool Ends(Action&& action)
{
    try {
        action();
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}

class FakePlatform : public PlatformServices {
public:
    struct Message {
        QString text;
        QString title;
        Icon icon;
    };

    void MessageBox(const QString& text, const QString& title, Icon icon) override
    {
        messages.push_back({text, title, icon});
        if (onMessage)
            onMessage(messages.back());
    }
    // Answers from the queue at once, unless holdQuestions keeps the question
    // open until the test answers it (Answer). A question closed while it was
    // "open" (by onQuestion) replies Closed once onQuestion is done, as the
    // real one does once the event that closed it is handled.
    void AskYesNo(const QString& text, const QString& title, ReplyHandler replied) override
    {
        questions.push_back({text, title, Icon::None});
        const int open = dismissals;
        if (onQuestion)
            onQuestion(questions.back());
        if (dismissals != open) {
            replied(Reply::Closed);
            return;
        }
        if (holdQuestions) {
            openQuestions.push_back(std::move(replied));
            return;
        }
        replied(NextAnswer() ? Reply::Yes : Reply::No);
    }
    // Answers the oldest question held open.
    void Answer(bool yes)
    {
        const ReplyHandler replied = std::move(openQuestions.front());
        openQuestions.pop_front();
        replied(yes ? Reply::Yes : Reply::No);
    }
    QString ChooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override
    {
        saveFileQuestions.push_back({caption, suggestedPath, filter});
        if (onSaveFileQuestion)
            onSaveFileQuestion(saveFileQuestions.back());
        // No answer queued: the user cancelled.
        if (saveFileAnswers.empty())
            return {};
        const QString answer = saveFileAnswers.front();
        saveFileAnswers.pop_front();
        return answer;
    }
    // Questions held open reply Closed from the event loop.
    void DismissQuestions() override
    {
        ++dismissals;
        for (ReplyHandler& replied : openQuestions)
            QTimer::singleShot(0, QCoreApplication::instance(), [replied = std::move(replied)] { replied(Reply::Closed); });
        openQuestions.clear();
    }
    // Records the status and unwinds to the test, as the real program would
    // end here: nothing after the call runs.
    [[noreturn]] void EndProgram(int status) override
    {
        endStatuses.push_back(status);
        throw ProgramEnded{status};
    }
    QDateTime Now() override { return now; }
    quint64 RandomSeed() override { return seed++; }
    QString CommonAppDataFolder() override { return appData; }
    QString ProgramFolder() override { return programFolder; }
    void Beep() override { ++beeps; }

    bool Ended() const { return !endStatuses.empty(); }
    bool NextAnswer()
    {
        if (yesNoAnswers.empty())
            return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

    std::vector<Message> messages;
    std::vector<Message> questions;
    std::deque<bool> yesNoAnswers;
    // Questions asked without waiting stay open until Answer.
    bool holdQuestions = false;
    std::deque<ReplyHandler> openQuestions;
    struct SaveFileQuestion {
        QString caption;
        QString suggestedPath;
        QString filter;
    };
    std::vector<SaveFileQuestion> saveFileQuestions;
    // The paths the file-save questions answer, in turn.
    std::deque<QString> saveFileAnswers;
    // Runs while a file-save question is "open".
    std::function<void(const SaveFileQuestion&)> onSaveFileQuestion;
    std::vector<int> endStatuses;
    // Runs while a message box is "open", for tests that act at that moment.
    std::function<void(const Message&)> onMessage;
    std::function<void(const Message&)> onQuestion;
    int dismissals = 0;
    QDateTime now{QDate(2026, 12, 12), QTime(9, 30, 5)};
    quint64 seed = 20261212;
    QString appData;
    QString programFolder;
    int beeps = 0;
};

}  // namespace qav::test
