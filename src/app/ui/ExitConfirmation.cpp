#include "app/ui/ExitConfirmation.h"

#include "common/ApplicationTitle.h"

#include <QPushButton>

namespace qav {

ExitConfirmation::ExitConfirmation(QWidget* parent)
    : QuestionDialog({"Dialog1", "OKButton", "CancelButton"}, tr("Exit %1").arg(kApplicationTitle),
                     tr("Are you sure you wish to exit %1?").arg(kApplicationTitle), parent)
{
    setWindowModality(Qt::ApplicationModal);
    yesButton_->setToolTip(tr("Click here to exit MERIX Examinarium"));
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
