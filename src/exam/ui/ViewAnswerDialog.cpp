/*
 * Builds the View Answer window, an HTML pane above a right-aligned OK button at a fixed size,
 * then fills the pane with the answer page of the run's current position. The page is written
 * inside log.Trap under the ViewAnswerLoad site, with the question looked up through the run's
 * current position and the bank.
 */
#include "exam/ui/ViewAnswerDialog.h"

#include "common/ErrorLog.h"
#include "common/PageWriter.h"
#include "common/ui/FixedSizeWindow.h"
#include "common/ui/HtmlPane.h"
#include "exam/AnswerPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

ViewAnswerDialog::ViewAnswerDialog(const ExamRun& run, const QuestionBank& bank, ErrorLog& log, PageWriter& pages,
                                   const OptionValues& options, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog3"));
    // OK calls close(), and with this attribute that deletes the dialog, so no pointer to it may
    // be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("View Answer"));

    auto* column = new QVBoxLayout(this);
    pane_ = new HtmlPane(this);
    pane_->setObjectName(QStringLiteral("WebBrowser1"));
    // Stretch 1 gives the pane all the height the buttons do not need.
    column->addWidget(pane_, 1);
    auto* buttons = new QHBoxLayout;
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OK"));
    okButton_->setToolTip(tr("Click OK to go back to the main exam window."));
    okButton_->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    column->addLayout(buttons);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::close);
    KeepFixedSize(*this, QSize(560, 420));

    log.Trap(logsite::ViewAnswerLoad, [&] {
        const int position = run.CurrentPosition();
        ShowPage(*pane_, pages,
                 ViewAnswerPage(run.Title(), position, bank.Count(), bank.Question(run.QuestionAt(position))),
                 options.QuestionFontSize);
    });
}

}  // namespace qav
