#pragma once
// The question overview: one row for every position the run has reached, with
// whether it is answered, flagged for review and whether its answer was looked
// at, to go back to one of them. Modal to the user, yet shown without a nested
// event loop, so the countdown keeps ticking and the delayed finish after the
// time is up can close it. Escape closes it; choosing a row closes it and
// tells the position. Deletes itself when closed.
#include "exam/RunOverview.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

namespace qav {

class OverviewWindow : public QDialog {
    Q_OBJECT
public:
    // The rows listed in order, the row of currentPosition selected.
    OverviewWindow(const std::vector<OverviewRow>& rows, int currentPosition, QWidget* parent);

    // Goes to the selected row, as "Go To" does.
    void GoToSelected();

signals:
    // A row was chosen: the run goes to its position.
    void positionChosen(int position);

private:
    std::vector<OverviewRow> rows_;
    QListWidget* list_ = nullptr;
    QPushButton* goButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qav
