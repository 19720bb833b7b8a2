#pragma once
// The End Exam window: asks whether to end the run. Modeless: the main window
// and the countdown stay live while it is open, and the delayed finish after
// the time is up closes it. Deletes itself when closed.
#include "common/ui/QuestionDialog.h"

namespace qav {

class ErrorLog;

class EndExamDialog : public QuestionDialog {
    Q_OBJECT
public:
    // The question names the kind of the bank titled examTitle.
    EndExamDialog(const QString& examTitle, ErrorLog& log, QWidget* parent);

    // "Yes": the run is to end (a started one is offered for saving first);
    // the window stays until its owner closes it.
    void ConfirmEnd();
    // "No": the run goes on.
    void KeepRunning();

signals:
    void confirmed();

private:
    ErrorLog& log_;
};

}  // namespace qav
