#pragma once
// Everything the program does to the world outside its own windows and files
// goes through this interface, so that tests can run every handler with a fake
// that records what was shown and never blocks or exits.
#include <QDateTime>
#include <QString>

#include <functional>

namespace qav {

class PlatformServices {
public:
    enum class Icon { None, Information, Warning, Critical };

    virtual ~PlatformServices() = default;

    // A message box with only an OK button; returns when the user dismissed it.
    virtual void MessageBox(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    // How a Yes/No question was answered: Closed when DismissQuestions closed
    // it, the run's time having run out.
    enum class Reply { Yes, No, Closed };
    using ReplyHandler = std::function<void(Reply)>;

    // A Yes/No question, opened with "No" the default button, with the focus.
    // It returns at once, never waiting for the answer: replied is called
    // once, with Yes or No when the user answers, or with Closed once the
    // event that closed it through DismissQuestions is handled.
    virtual void AskYesNo(const QString& text, const QString& title, ReplyHandler replied) = 0;
    // Asks where to save a file, offering suggestedPath (folder and name);
    // filter names the kinds of file ("PDF files (*.pdf)"). Returns the chosen
    // path, or empty text when the user cancelled. The real one runs the event
    // loop until answered, like a message box.
    virtual QString ChooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter) = 0;
    // Closes every open Yes/No question (the run's time ran out and every
    // other window is closed): each replies Closed.
    virtual void DismissQuestions() = 0;
    // Ends the program at once: no further events, no close handlers. Never
    // returns (a test fake records the call and unwinds to the test).
    [[noreturn]] virtual void EndProgram(int status) = 0;
    virtual QDateTime Now() = 0;
    virtual quint64 RandomSeed() = 0;
    // The per-machine common application-data folder, or empty text when the
    // lookup fails.
    virtual QString CommonAppDataFolder() = 0;
    // The folder holding the program (the Questions folder lies beside it).
    virtual QString ProgramFolder() = 0;
    virtual void Beep() = 0;
};

}  // namespace qav
