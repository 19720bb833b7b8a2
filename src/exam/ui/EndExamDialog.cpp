#include "exam/ui/EndExamDialog.h"

#include "common/ErrorLog.h"
#include "exam/ExamKind.h"

#include <QLabel>
#include <QPushButton>

namespace qav {

EndExamDialog::EndExamDialog(const QString& examTitle, ErrorLog& log, QWidget* parent)
    : QuestionDialog({"Dialog", "OKButton", "CancelButton"}, tr("End Exam"),
                     tr("Are you sure you wish to terminate the current exam?"), parent),
      log_(log)
{
    connect(yesButton_, &QPushButton::clicked, this, [this] { ConfirmEnd(); });
    connect(noButton_, &QPushButton::clicked, this, [this] { KeepRunning(); });

    log_.Trap(logsite::EndExamLoad,
              [&] { question_->setText(EndExamQuestion(ExamKindOf(examTitle), question_->text())); });
}

void EndExamDialog::ConfirmEnd()
{
    // The window stays open under the save prompt, and its owner closes it
    // once the run is ended; should the time run out meanwhile, the delayed
    // finish closes it.
    log_.Trap(logsite::EndExamYes, [&] { emit confirmed(); });
}

void EndExamDialog::KeepRunning()
{
    close();
}

}  // namespace qav
