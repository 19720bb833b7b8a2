/*
 * Builds the review window: a summary row scored again from the run and bank, an optional table of
 * results by domain, a filter list, the page pane and the Previous, Next and Close buttons.
 * Stepping and filtering both go through review_, the RunReview that holds the list of positions
 * and the one shown. Each of them ends in ShowCurrent, which redraws the question line and the
 * page and sets which step buttons are enabled. The window deletes itself when closed, so an owner
 * keeps it through a guarded pointer, as the results window does with its QPointer.
 */
#include "results/ui/ReviewWindow.h"

#include "common/PageWriter.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/NamedButton.h"
#include "common/ui/ScreenFit.h"
#include "results/Scoring.h"
#include "results/ui/DomainTable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qav {

ReviewWindow::ReviewWindow(const ExamRun& run, const QuestionBank& bank, PageWriter& pages, const OptionValues& options,
                           QWidget* owner, const ResultsContext& context)
    : QWidget(owner, Qt::Window), pages_(pages), options_(options), review_(run, bank)
{
    setObjectName(QStringLiteral("ReviewWindow"));
    // Close, Escape and the frame's close button all end in close(), so each of them deletes the
    // window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Review All Questions - %1").arg(run.Title()));

    auto* column = new QVBoxLayout(this);
    // The run as a whole: how many were correct and the time it used.
    auto* summary = new QHBoxLayout;
    // The run is scored again here only for its count of correct answers; the rest of the score is
    // dropped.
    const int correct = ScoreRun(run, bank).Fields.TotalCorrect;
    correctLabel_ = new QLabel(CorrectCountText(correct, bank.Count()), this);
    correctLabel_->setObjectName(QStringLiteral("correctLabel"));
    // The verdict is escaped before the bold tags are put round it, so any markup characters in a
    // translation show as plain text.
    passLabel_ = new QLabel(QStringLiteral("<b>")
                                + PassVerdictText(PassesMark(correct, bank.Count(), context.PassMarkPercent))
                                      .toHtmlEscaped()
                                + QStringLiteral("</b>"),
                            this);
    passLabel_->setObjectName(QStringLiteral("passLabel"));
    passMarkLabel_ = new QLabel(PassMarkText(context.PassMarkPercent), this);
    passMarkLabel_->setObjectName(QStringLiteral("passMarkLabel"));
    timeUsedLabel_ = new QLabel(TimeUsedText(run), this);
    timeUsedLabel_->setObjectName(QStringLiteral("timeUsedLabel"));
    // When TimeUsedText gives nothing, the label is hidden rather than shown empty.
    timeUsedLabel_->setVisible(!timeUsedLabel_->text().isEmpty());
    summary->addWidget(correctLabel_);
    summary->addSpacing(16);
    summary->addWidget(passLabel_);
    summary->addSpacing(8);
    summary->addWidget(passMarkLabel_);
    summary->addSpacing(16);
    summary->addWidget(timeUsedLabel_);
    summary->addStretch(1);
    column->addLayout(summary);
    // The table is added only when ShowsDomainTable accepts the results by domain; no pointer to
    // it is kept, since nothing changes it afterwards.
    if (const std::vector<DomainResult> domains = ResultsByDomain(run, bank, context.Domains);
        ShowsDomainTable(domains))
        column->addWidget(MakeDomainTable(domains, "domainTable", this));
    auto* top = new QHBoxLayout;
    filterLabel_ = new QLabel(tr("&Show:"), this);
    filterLabel_->setObjectName(QStringLiteral("filterLabel"));
    filterList_ = new QComboBox(this);
    filterList_->setObjectName(QStringLiteral("filterList"));
    // The entries in the order of ReviewFilter.
    filterList_->addItem(tr("All questions"));
    filterList_->addItem(tr("Wrong answers only"));
    filterList_->setToolTip(tr("Choose whether to review every question or only those answered wrongly"));
    // The buddy lets the &S mnemonic of the label move the focus to the list.
    filterLabel_->setBuddy(filterList_);
    questionLine_ = new QLabel(this);
    questionLine_->setObjectName(QStringLiteral("questionLine"));
    top->addWidget(filterLabel_);
    top->addWidget(filterList_);
    top->addSpacing(16);
    top->addWidget(questionLine_, 1);
    column->addLayout(top);

    pane_ = new HtmlPane(this);
    pane_->setObjectName(QStringLiteral("pane"));
    column->addWidget(pane_, 1);

    auto* buttons = new QHBoxLayout;
    previousButton_ = NamedButton("previousButton", tr("&Previous"),
                                  tr("Click here to see the previous question of the list"), this);
    nextButton_ = NamedButton("nextButton", tr("&Next"),
                              tr("Click here to see the next question of the list"), this);
    closeButton_ = NamedButton("closeButton", tr("&Close"),
                               tr("Click here to close the review and return to the results"), this);
    buttons->addWidget(previousButton_);
    buttons->addWidget(nextButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    column->addLayout(buttons);

    connect(filterList_, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowFilter(index == 1 ? ReviewFilter::WrongOnly : ReviewFilter::AllQuestions); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { ShowPrevious(); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { ShowNext(); });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    // Return presses the button with the focus, as Space does; Escape closes.
    for (QPushButton* b : {previousButton_, nextButton_, closeButton_})
        b->setAutoDefault(true);
    // The shortcut belongs to the window, so Escape closes it whichever child has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    OpenWithinScreen(*this, QSize(760, 560));

    // The first page is drawn only now, because ShowCurrent uses the buttons and the list created
    // above.
    ShowCurrent();
}

void ReviewWindow::ShowNext()
{
    // ShowCurrent runs after every step and redraws everything, so the line, the page and the
    // buttons always match the position review_ now holds.
    review_.Next();
    ShowCurrent();
}

void ReviewWindow::ShowPrevious()
{
    review_.Previous();
    ShowCurrent();
}

void ReviewWindow::ShowFilter(ReviewFilter filter)
{
    // Choosing the filter already in force leaves review_ untouched and only redraws the page.
    if (filter != review_.Filter())
        review_.SetFilter(filter);
    // The list follows when the filter is chosen by a call, not the list.
    const QSignalBlocker quiet(filterList_);
    // The blocker stops currentIndexChanged from firing here, which would otherwise call
    // ShowFilter once more.
    filterList_->setCurrentIndex(filter == ReviewFilter::WrongOnly ? 1 : 0);
    ShowCurrent();
}

void ReviewWindow::ShowCurrent()
{
    questionLine_->setText(review_.Line());
    // Each page is drawn in the question font size from the options, so a change of that option
    // shows at the next step.
    ShowPage(*pane_, pages_, review_.Page(), options_.QuestionFontSize);
    // A button that goes disabled while it has the focus would leave the
    // keyboard nowhere: the focus moves to the other one.
    const bool focusWasOnStep = previousButton_->hasFocus() || nextButton_->hasFocus();
    previousButton_->setEnabled(review_.HasPrevious());
    nextButton_->setEnabled(review_.HasNext());
    // Example: from the second-to-last position, pressing Next reaches the last one, so Next is
    // disabled and loses the focus; Next is not enabled, so the focus goes to Previous.
    if (focusWasOnStep && !previousButton_->hasFocus() && !nextButton_->hasFocus()) {
        // Next is preferred. When the list holds one position, both step buttons are disabled and
        // the focus falls back to the filter list.
        if (nextButton_->isEnabled())
            nextButton_->setFocus();
        else if (previousButton_->isEnabled())
            previousButton_->setFocus();
        else
            filterList_->setFocus();
    }
}

}  // namespace qav
