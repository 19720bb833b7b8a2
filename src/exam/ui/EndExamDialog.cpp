#include "exam/ui/EndExamDialog.h"

#include "common/ErrorLog.h"
#include "common/ui/BlockingCall.h"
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
    log_.Trap(logsite::EndExamYes, [&] {
        // While the save prompt is open the time can run out; the delayed finish
        // then closes this window and hands the run over, and nothing is left to end.
        if (!WindowSurvives(this, [&] { emit confirmed(); }))
            return;
        close();
    });
}

void EndExamDialog::KeepRunning()
{
    close();
}

}  // namespace qav
