/*
 * Builds a question window with a word-wrapped question label above a row of Yes and No buttons
 * pushed to the right. The window and the buttons take their object names from names, and the
 * window stays at the size its layout asks for.
 */
#include "common/ui/QuestionDialog.h"

#include "common/ui/FixedSizeWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

QuestionDialog::QuestionDialog(const Names& names, const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(names.window));
    // The dialog is deleted once closed, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    auto* column = new QVBoxLayout(this);
    question_ = new QLabel(text, this);
    question_->setObjectName(QStringLiteral("Label1"));
    question_->setWordWrap(true);
    column->addWidget(question_);
    auto* buttons = new QHBoxLayout;
    // Alt+Y and Alt+N answer; Return presses the button with the focus, the
    // focus starting on "No".
    yesButton_ = new QPushButton(tr("&Yes"), this);
    yesButton_->setObjectName(QString::fromLatin1(names.yes));
    yesButton_->setAutoDefault(true);
    noButton_ = new QPushButton(tr("&No"), this);
    noButton_->setObjectName(QString::fromLatin1(names.no));
    noButton_->setDefault(true);
    // Focus given to the dialog goes on to No.
    setFocusProxy(noButton_);
    buttons->addStretch(1);
    buttons->addWidget(yesButton_);
    buttons->addWidget(noButton_);
    column->addLayout(buttons);
    // This comes last, once the layout holds every control, since it sets the layout's size
    // constraint.
    KeepFixedSize(*this);
}

}  // namespace qav
