#pragma once
// "View Progress": the kept scores of a chosen bank from the oldest to the
// newest, and every domain quiz's latest score as a bar with the weakest
// marked. Modeless, so it can stay open beside the main window while the
// candidate practises: each time it becomes the active window it catches up
// with scores saved since. Deletes itself when closed.
#include "savedwork/ScoreProgress.h"

#include <QDialog>

#include <functional>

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
    // Where the window's numbers come from: the whole report, worked out
    // from the score files and their banks, and the cheap stamp of the score
    // files that tells whether the report is out of date.
    struct Sources {
        std::function<ProgressReport()> Collect;
        std::function<QStringList()> Stamp;
    };
    ProgressWindow(Sources sources, QWidget* parent);

    // The report worked out again and shown.
    void Refresh();
    // Refresh, only when a score file came, went or changed since the report
    // on screen was made. Called whenever the window becomes active.
    void RefreshIfChanged();

    // Shows report. The bank chosen before stays chosen while it has scores;
    // otherwise the one with the newest score is. Without any score the
    // window says so instead of showing empty charts.
    void ShowReport(ProgressReport report);
    const ProgressReport& Report() const { return report_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowBank(int index);

    Sources sources_;
    ProgressReport report_;
    bool chartsShown_ = false;

    QLabel* emptyNote_ = nullptr;
    QWidget* charts_ = nullptr;  // everything below, hidden without scores
    QLabel* bankLabel_ = nullptr;
    QComboBox* bankChooser_ = nullptr;
    ScoreTrendChart* trendChart_ = nullptr;
    QLabel* quizHeading_ = nullptr;
    QuizScoreBars* quizBars_ = nullptr;
    QLabel* skippedNote_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qav
