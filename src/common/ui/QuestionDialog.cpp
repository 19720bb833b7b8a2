#include "common/ui/QuestionDialog.h"

#include "common/ui/DialogSize.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

QuestionDialog::QuestionDialog(const Names& names, const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(names.window));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* column = new QVBoxLayout(this);
    question = new QLabel(text, this);
    question->setObjectName(QStringLiteral("Label1"));
    question->setWordWrap(true);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    yesButton = new QPushButton(QStringLiteral("Yes"), this);
    yesButton->setObjectName(QString::fromLatin1(names.yes));
    yesButton->setAutoDefault(false);
    noButton = new QPushButton(QStringLiteral("No"), this);
    noButton->setObjectName(QString::fromLatin1(names.no));
    noButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(yesButton);
    buttons->addWidget(noButton);
    column->addLayout(buttons);
    KeepDialogSize(*this);
}

}  // namespace qav
