#include "app/ui/ExitConfirmation.h"

#include "common/ApplicationTitle.h"

#include <QPushButton>

namespace qav {

ExitConfirmation::ExitConfirmation(QWidget* parent)
    : QuestionDialog({"Dialog1", "OKButton", "CancelButton"}, QStringLiteral("Exit ") + kApplicationTitle,
                     QStringLiteral("Are you sure you wish to exit ") + kApplicationTitle + QLatin1Char('?'), parent)
{
    setWindowModality(Qt::ApplicationModal);
    yesButton_->setToolTip(QStringLiteral("Click here to exit MERIX Examinarium"));
    connect(yesButton_, &QPushButton::clicked, this, &ExitConfirmation::Confirm);
    connect(noButton_, &QPushButton::clicked, this, &QDialog::close);
}

void ExitConfirmation::Confirm()
{
    // The program ends in there; this window may be closed under the save
    // prompt by then, so nothing of it is touched afterwards.
    emit confirmed();
}

}  // namespace qav
