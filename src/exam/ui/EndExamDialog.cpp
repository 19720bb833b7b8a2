#include "exam/ui/EndExamDialog.h"

#include "common/ProgramData.h"
#include "common/ui/BlockingCall.h"
#include "exam/ExamKind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {
namespace {

const QString kLogName = QStringLiteral("Dialog");

}  // namespace

EndExamDialog::EndExamDialog(const QString& examTitle, Answers answers, ProgramData& data, QWidget* parent)
    : QDialog(parent), answers_(std::move(answers)), data_(data)
{
    setObjectName(QStringLiteral("Dialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("End Exam"));

    auto* column = new QVBoxLayout(this);
    question = new QLabel(QStringLiteral("Are you sure you wish to terminate the current exam?"), this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setWordWrap(true);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    yesButton = new QPushButton(QStringLiteral("Yes"), this);
    yesButton->setObjectName(QStringLiteral("OKButton"));
    noButton = new QPushButton(QStringLiteral("No"), this);
    noButton->setObjectName(QStringLiteral("CancelButton"));
    yesButton->setAutoDefault(false);
    noButton->setDefault(true);  // Enter keeps the run
    buttons->addStretch(1);
    buttons->addWidget(yesButton);
    buttons->addWidget(noButton);
    column->addLayout(buttons);
    connect(yesButton, &QPushButton::clicked, this, [this] { ConfirmEnd(); });
    connect(noButton, &QPushButton::clicked, this, [this] { KeepRunning(); });

    data_.Trap(kLogName, QStringLiteral("Form_Load()"), true, QString(),
               [&] { question->setText(EndExamQuestion(ExamKindOf(examTitle), question->text())); });
}

void EndExamDialog::ConfirmEnd()
{
    data_.Trap(kLogName, QStringLiteral("OKButton_Click()"), true, QString(), [&] {
        // While the save prompt is open the time can run out; the delayed finish
        // then closes this window and hands the run over, and nothing is left to end.
        if (answers_.runStarted() && !WindowSurvives(this, answers_.offerToSaveProgress))
            return;
        // The idle state, whatever was answered about saving.
        answers_.returnToIdle();
        close();
    });
}

void EndExamDialog::KeepRunning()
{
    close();
}

}  // namespace qav
