#include "results/ui/ReviewWindow.h"

#include "common/PageWriter.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/NamedButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qav {

ReviewWindow::ReviewWindow(const ExamRun& run, const QuestionBank& bank, PageWriter& pages,
                           const OptionValues& options)
    : QWidget(nullptr), pages_(pages), options_(options), review_(run, bank)
{
    setObjectName(QStringLiteral("ReviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Review All Questions - ") + run.Title());

    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    filterLabel = new QLabel(QStringLiteral("&Show:"), this);
    filterLabel->setObjectName(QStringLiteral("filterLabel"));
    filterList = new QComboBox(this);
    filterList->setObjectName(QStringLiteral("filterList"));
    // The entries in the order of ReviewFilter.
    filterList->addItem(QStringLiteral("All questions"));
    filterList->addItem(QStringLiteral("Wrong answers only"));
    filterList->setToolTip(QStringLiteral("Choose whether to review every question or only those answered wrongly"));
    filterLabel->setBuddy(filterList);
    questionLine = new QLabel(this);
    questionLine->setObjectName(QStringLiteral("questionLine"));
    top->addWidget(filterLabel);
    top->addWidget(filterList);
    top->addSpacing(16);
    top->addWidget(questionLine, 1);
    column->addLayout(top);

    pane = new HtmlPane(this);
    pane->setObjectName(QStringLiteral("pane"));
    column->addWidget(pane, 1);

    auto* buttons = new QHBoxLayout;
    previousButton = NamedButton("previousButton", QStringLiteral("&Previous"),
                                QStringLiteral("Click here to see the previous question of the list"), this);
    nextButton = NamedButton("nextButton", QStringLiteral("&Next"),
                            QStringLiteral("Click here to see the next question of the list"), this);
    closeButton = NamedButton("closeButton", QStringLiteral("&Close"),
                             QStringLiteral("Click here to close the review and return to the results"), this);
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    column->addLayout(buttons);

    connect(filterList, &QComboBox::currentIndexChanged, this,
            [this](int index) { ShowFilter(index == 1 ? ReviewFilter::WrongOnly : ReviewFilter::AllQuestions); });
    connect(previousButton, &QPushButton::clicked, this, [this] { ShowPrevious(); });
    connect(nextButton, &QPushButton::clicked, this, [this] { ShowNext(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 560);

    ShowCurrent();
}

void ReviewWindow::ShowNext()
{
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
    if (filter != review_.Filter())
        review_.SetFilter(filter);
    // The list follows when the filter is chosen by a call, not the list.
    const QSignalBlocker quiet(filterList);
    filterList->setCurrentIndex(filter == ReviewFilter::WrongOnly ? 1 : 0);
    ShowCurrent();
}

void ReviewWindow::ShowCurrent()
{
    questionLine->setText(review_.Line());
    ShowPage(*pane, pages_, review_.Page(), options_.QuestionFontSize);
    // A button that goes disabled while it has the focus would leave the
    // keyboard nowhere: the focus moves to the other one.
    const bool focusWasOnStep = previousButton->hasFocus() || nextButton->hasFocus();
    previousButton->setEnabled(review_.HasPrevious());
    nextButton->setEnabled(review_.HasNext());
    if (focusWasOnStep && !previousButton->hasFocus() && !nextButton->hasFocus()) {
        if (nextButton->isEnabled())
            nextButton->setFocus();
        else if (previousButton->isEnabled())
            previousButton->setFocus();
        else
            filterList->setFocus();
    }
}

}  // namespace qav
