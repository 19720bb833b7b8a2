/*
 * Builds a read-only three-column table with one row per DomainResult: the domain's name, its
 * correct-count text and its percent. The domain column stretches while the other two fit their
 * contents. The widget's height is fixed to the header, the frame and at most kDomainTableRows
 * rows, so longer lists scroll inside it.
 */
#include "results/ui/DomainTable.h"

#include "results/RunReview.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace qav {

QTableWidget* MakeDomainTable(const std::vector<DomainResult>& rows, const char* objectName, QWidget* parent)
{
    auto* table = new QTableWidget(int(rows.size()), 3, parent);
    table->setObjectName(QString::fromLatin1(objectName));
    table->setHorizontalHeaderLabels({QCoreApplication::translate("qav::DomainResults", "Domain"),
                                      QCoreApplication::translate("qav::DomainResults", "Correct"),
                                      QCoreApplication::translate("qav::DomainResults", "Percent")});
    table->setAccessibleName(QCoreApplication::translate("qav::DomainResults", "Results by domain"));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setWordWrap(false);
    for (int r = 0; r < int(rows.size()); ++r) {
        const DomainResult& row = rows[size_t(r)];
        table->setItem(r, 0, new QTableWidgetItem(DomainRowName(row)));
        table->setItem(r, 1, new QTableWidgetItem(CorrectCountText(row.Correct, row.Count)));
        auto* percent = new QTableWidgetItem(QString::number(row.Percent) + QLatin1Char('%'));
        percent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(r, 2, percent);
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Rows are resized first so that the rowHeight calls below read the fitted heights.
    table->resizeRowsToContents();
    // As tall as its rows, up to a few; the rest scrolls.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    // With 6 rows and kDomainTableRows at 4, only rows 0 to 3 add to the height and two rows
    // scroll; with 2 rows the table fits them exactly.
    for (int r = 0; r < std::min(int(rows.size()), kDomainTableRows); ++r)
        height += table->rowHeight(r);
    table->setFixedHeight(height);
    return table;
}

}  // namespace qav
