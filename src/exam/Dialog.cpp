#include "exam/Dialog.h"

#include "app/AppState.h"
#include "app/Form1.h"
#include "exam/ExamKind.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

Dialog::Dialog(AppState& state, Form1& form) : QDialog(&form), state_(state), form_(form)
{
    setObjectName(QStringLiteral("Dialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("End Exam"));

    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Are you sure you wish to terminate the current exam?"), this);
    Label1->setWordWrap(true);
    column->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("Yes"), this);
    CancelButton = new QPushButton(QStringLiteral("No"), this);
    OKButton->setAutoDefault(false);
    CancelButton->setDefault(true);  // Enter keeps the run
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    column->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    Form_Load();
}

template <class Body>
void Dialog::Trap(const char* procedureName, Body&& body)
{
    state_.Program_Data.Trap(QStringLiteral("Dialog"), QString::fromLatin1(procedureName), true, QString(),
                             std::forward<Body>(body));
}

void Dialog::Form_Load()
{
    Trap("Form_Load()", [&] { Label1->setText(EndExamQuestion(ExamKindOf(state_.Run.ExamTitle), Label1->text())); });
}

void Dialog::OKButton_Click()
{
    Trap("OKButton_Click()", [&] {
        if (state_.Run.ExamStarted)
            OfferToSaveProgress();
        // The idle state, whatever was answered about saving.
        form_.InitializeVariables();
        close();
    });
}

void Dialog::CancelButton_Click()
{
    close();
}

void Dialog::OfferToSaveProgress()
{
    // Call point of the saved-work subsystem: it opens its save prompt Form3
    // here ("Would you like to save your progress before continuing?"), which
    // saves the progress file on "Yes". Until it arrives, ending a started run
    // saves nothing.
}

}  // namespace qav
