/*
 * Builds the View Answer window. Its Form_Load, run from the constructor, renders the answer page
 * for the question at the run's current position into the page file and points the HTML pane at
 * it. The page is written before Navigate, so the pane loads the new content. OK only closes the
 * window, and WA_DeleteOnClose then frees it.
 */
#include "exam/Dialog3.h"

#include "app/AppState.h"
#include "exam/AnswerPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qav {

Dialog3::Dialog3(AppState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Dialog3"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Application modality blocks input to the other windows while this one is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("View Answer"));

    auto* column = new QVBoxLayout(this);
    WebBrowser1 = new HtmlPane(this);
    column->addWidget(WebBrowser1, 1);
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setToolTip(QStringLiteral("Click OK to go back to the main exam window."));
    OK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(OK);
    column->addLayout(buttons);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    resize(560, 420);

    // Running Form_Load here means the page is already written before the opener shows the window.
    Form_Load();
}

void Dialog3::Form_Load()
{
    state_.Program_Data.Trap(QStringLiteral("Dialog3"), QStringLiteral("Form_Load()"), true, QString(), [&] {
        const ExamRun& run = state_.Run;
        const QuestionBank& bank = state_.Bank;
        // at() throws std::out_of_range when the current position is outside QuestionOrder, and
        // that throw happens inside the Trap body.
        const int question = run.QuestionOrder.at(run.CurrentPosition);
        QString page = ViewAnswerPage(run.ExamTitle, run.CurrentPosition, bank.QuestionCount,
                                      bank.QuestionTable.at(question));
        // A failed write is logged by the writer; the pane then shows whatever
        // the page file held before.
        state_.Program_Data.Write_HTML(page.replace(QLatin1Char('\t'), QStringLiteral("   ")));
        WebBrowser1->Navigate(state_.Paths.QuestionPage());
    });
}

void Dialog3::OK_Click()
{
    close();
}

}  // namespace qav
