#pragma once
// The View Answer window: the correct answer and the explanation of the
// question on screen. Modal to the user, yet shown without a nested event
// loop, so the countdown keeps ticking and the delayed finish after the time
// is up can close it. Deletes itself when closed.
#include "exam/ExamRun.h"
#include "questionbank/QuestionBank.h"
#include "settings/OptionValues.h"

#include <QDialog>

class QPushButton;

namespace qav {

class ErrorLog;
class HtmlPane;
class PageWriter;

class ViewAnswerDialog : public QDialog {
    Q_OBJECT
public:
    // Writes and shows the answer page of the run's current position.
    ViewAnswerDialog(const ExamRun& run, const QuestionBank& bank, ErrorLog& log, PageWriter& pages,
                     const OptionValues& options, QWidget* parent);

private:
    HtmlPane* pane_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace qav
