/*
 * Builds a modal dialog listing the given rows, one list item per row with the row's position
 * stored in the item, and preselects the current position or else the first row. Go To, Enter or a
 * double-click accepts the dialog and then emits positionChosen with the selected item's position;
 * Close rejects and emits nothing. The dialog deletes itself once closed.
 */
#include "exam/ui/OverviewWindow.h"

#include "common/ui/FixedSizeWindow.h"
#include "common/ui/NamedButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace qav {

OverviewWindow::OverviewWindow(const std::vector<OverviewRow>& rows, int currentPosition, QWidget* parent)
    : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("OverviewWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Question Overview"));

    auto* column = new QVBoxLayout(this);
    auto* caption = new QLabel(tr("&Questions reached:"), this);
    caption->setObjectName(QStringLiteral("overviewCaption"));
    column->addWidget(caption);
    // One item a row: its text is what a screen reader reads for it.
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("overviewList"));
    list_->setAccessibleName(tr("Questions reached"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    caption->setBuddy(list_);
    for (const OverviewRow& row : rows_) {
        auto* item = new QListWidgetItem(OverviewRowText(row), list_);
        // GoToSelected reads the position back from here, so list order need not match positions:
        // rows for positions 3 and 5 sit at rows 0 and 1.
        item->setData(Qt::UserRole, row.Position);
        if (row.Position == currentPosition)
            list_->setCurrentItem(item);
    }
    // When no row carries currentPosition, the first row is selected so Go To has a target; an
    // empty list selects nothing, and GoToSelected then returns without emitting.
    if (!list_->currentItem() && list_->count() > 0)
        list_->setCurrentRow(0);
    column->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    goButton_ = NamedButton("goButton", tr("&Go To"),
                            tr("Click here to go to the question selected in the list"), this);
    // Enter in the list goes to the selected row.
    goButton_->setDefault(true);
    closeButton_ = NamedButton("closeButton", tr("Close"),
                               tr("Click here to go back to the question on screen"), this);
    // Otherwise Close, once focused, would take Enter away from Go To.
    closeButton_->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(goButton_);
    buttons->addWidget(closeButton_);
    column->addLayout(buttons);
    connect(goButton_, &QPushButton::clicked, this, &OverviewWindow::GoToSelected);
    connect(list_, &QListWidget::itemDoubleClicked, this, &OverviewWindow::GoToSelected);
    // Escape rejects, as in every dialog: the window closes and nothing moves.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
    KeepFixedSize(*this, QSize(420, 400));
    // Arrow keys and Enter act on the list as soon as the window opens.
    list_->setFocus();
}

void OverviewWindow::GoToSelected()
{
    const QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    const int position = item->data(Qt::UserRole).toInt();
    // Closed first: going there may show boxes of its own.
    accept();
    emit positionChosen(position);
}

}  // namespace qav
