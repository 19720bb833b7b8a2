#pragma once
// A platform for tests: records every message, question, file-save question,
// beep and ending of the program, answers questions from queues, and never
// blocks or exits.
#include "common/PlatformServices.h"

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
    bool AskYesNo(const QString& text, const QString& title) override
    {
        questions.push_back({text, title, Icon::None});
        // A question dismissed while it was open is answered No.
        const int open = dismissals;
        if (onQuestion)
            onQuestion(questions.back());
        if (dismissals != open)
            return false;
        if (yesNoAnswers.empty())
            return false;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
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
    void DismissQuestions() override { ++dismissals; }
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

    std::vector<Message> messages;
    std::vector<Message> questions;
    std::deque<bool> yesNoAnswers;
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
