#pragma once
// The End Exam window: asks whether to end the run. Modeless: the main window
// and the countdown stay live while it is open, and the delayed finish after
// the time is up closes it. Deletes itself when closed.
#include "common/ui/QuestionDialog.h"

#include <functional>

namespace qav {

class ErrorLog;

class EndExamDialog : public QuestionDialog {
    Q_OBJECT
public:
    struct Answers {
        std::function<bool()> runStarted;
        // Shown before a started run is ended; may show a blocking prompt.
        // False when the candidate asked to save and the save failed: the run
        // then stays.
        std::function<bool()> offerToSaveProgress;
        // Back to the idle main window.
        std::function<void()> returnToIdle;
    };

    // The question names the kind of the bank titled examTitle.
    EndExamDialog(const QString& examTitle, Answers answers, ErrorLog& log, QWidget* parent);

    // "Yes": a started run is offered for saving, then the main window goes
    // idle, unless the save failed.
    void ConfirmEnd();
    // "No": the run goes on.
    void KeepRunning();

private:
    Answers answers_;
    ErrorLog& log_;
};

}  // namespace qav
