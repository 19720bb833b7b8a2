#pragma once
// "View Progress": the kept scores of a chosen bank from the oldest to the
// newest, and every domain quiz's latest score as a bar with the weakest
// marked. Modeless, so it can stay open beside the main window; deletes itself
// when closed.
#include "savedwork/ScoreProgress.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qav {

class QuizScoreBars;
class ScoreTrendChart;

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent);

    // Shows report. The bank chosen before stays chosen while it has scores;
    // otherwise the one with the newest score is. Without any score the
    // window says so instead of showing empty charts.
    void ShowReport(ProgressReport report);
    const ProgressReport& Report() const { return report_; }

    QLabel* emptyNote = nullptr;
    QWidget* charts = nullptr;  // everything below, hidden without scores
    QLabel* bankLabel = nullptr;
    QComboBox* bankChooser = nullptr;
    ScoreTrendChart* trendChart = nullptr;
    QLabel* quizHeading = nullptr;
    QuizScoreBars* quizBars = nullptr;
    QLabel* skippedNote = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void ShowBank(int index);

    ProgressReport report_;
};

}  // namespace qav
