#include "results/ui/CloseExplanationDialog.h"

#include "exam/ExamKind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

QString CloseExplanationQuestion(const QString& examTitle)
{
    switch (ExamKindOf(examTitle)) {
    case ExamKind::Exam:
        return QStringLiteral("Are you sure you wish to close the Explanation window? This will reset the Exam");
    case ExamKind::DomainQuiz:
        return QStringLiteral(
            "Are you sure you wish to close the Explanation window? This will reset the Domain Quiz.");
    case ExamKind::None:
        break;
    }
    return QStringLiteral("Are you sure you wish to close the Explanation window? This will reset the exam or quiz.");
}

CloseExplanationDialog::CloseExplanationDialog(const QString& examTitle, std::function<void()> yes)
    : QDialog(nullptr), yes_(std::move(yes))
{
    setObjectName(QStringLiteral("Dialog2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Exit Explanation Dialog"));

    auto* column = new QVBoxLayout(this);
    question = new QLabel(CloseExplanationQuestion(examTitle), this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setWordWrap(true);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    yesButton = new QPushButton(QStringLiteral("Yes"), this);
    yesButton->setObjectName(QStringLiteral("Command2"));
    noButton = new QPushButton(QStringLiteral("No"), this);
    noButton->setObjectName(QStringLiteral("Command1"));
    noButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(yesButton);
    buttons->addWidget(noButton);
    column->addLayout(buttons);
    connect(yesButton, &QPushButton::clicked, this, [this] {
        // The results go first; this window closes with them.
        const std::function<void()> yes = yes_;
        close();
        yes();
    });
    connect(noButton, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace qav
