/*
 * Builds the confirmation shown on closing the explanation window. Its text is chosen by the kind
 * ExamKindOf reports for the bank's title. Yes closes the dialog and then emits confirmed; No only
 * closes it.
 */
#include "results/ui/CloseExplanationDialog.h"

#include "exam/ExamKind.h"

#include <QCoreApplication>
#include <QPushButton>

namespace qav {

QString CloseExplanationQuestion(const QString& examTitle)
{
    switch (ExamKindOf(examTitle)) {
    case ExamKind::Exam:
        return QCoreApplication::translate("qav::CloseExplanationDialog", "Are you sure you wish to close the Explanation window? This will reset the Exam");
    case ExamKind::DomainQuiz:
        return QCoreApplication::translate(
            "qav::CloseExplanationDialog",
            "Are you sure you wish to close the Explanation window? This will reset the Domain Quiz.");
    case ExamKind::None:
        break;
    }
    // Reached for ExamKind::None, so a title of no known kind gets the general exam-or-quiz text.
    return QCoreApplication::translate("qav::CloseExplanationDialog", "Are you sure you wish to close the Explanation window? This will reset the exam or quiz.");
}

CloseExplanationDialog::CloseExplanationDialog(const QString& examTitle)
    : QuestionDialog({"Dialog2", "Command2", "Command1"}, tr("Exit Explanation Dialog"),
                     CloseExplanationQuestion(examTitle), nullptr)
{
    connect(yesButton_, &QPushButton::clicked, this, [this] {
        // The results go first; this window closes with them.
        close();
        // Emitted after close(), so the receiver sees this dialog already closed.
        emit confirmed();
    });
    connect(noButton_, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace qav
