#include "app/ui/ExitConfirmation.h"

#include "common/ProgramData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

ExitConfirmation::ExitConfirmation(std::function<void()> exit, QWidget* parent)
    : QDialog(parent), exit_(std::move(exit))
{
    setObjectName(QStringLiteral("Dialog1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Exit ") + kApplicationTitle);

    auto* column = new QVBoxLayout(this);
    question = new QLabel(QStringLiteral("Are you sure you wish to exit ") + kApplicationTitle + QLatin1Char('?'), this);
    question->setObjectName(QStringLiteral("Label1"));
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    yesButton = new QPushButton(QStringLiteral("Yes"), this);
    yesButton->setObjectName(QStringLiteral("OKButton"));
    yesButton->setToolTip(QStringLiteral("Click here to exit MERIX Examinarium"));
    noButton = new QPushButton(QStringLiteral("No"), this);
    noButton->setObjectName(QStringLiteral("CancelButton"));
    noButton->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(yesButton);
    buttons->addWidget(noButton);
    column->addLayout(buttons);
    connect(yesButton, &QPushButton::clicked, this, [this] {
        confirmed_ = true;
        // The program ends in there; this window may be closed under the save
        // prompt by then, so nothing of it is touched afterwards.
        const std::function<void()> exit = exit_;
        exit();
    });
    connect(noButton, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace qav
