#pragma once
// "View Progress": the kept scores of a chosen bank from the oldest to the
// newest, every domain quiz's latest score as a bar with the weakest marked,
// and beside them how ready the candidate is: per domain and for the whole
// exam the chance of reaching the pass mark on a full exam, its interval and
// the answers it rests on, and how the whole exam's chance moved. Modeless, so it can stay open beside the main window while the
// candidate practises: each time it becomes the active window it catches up
// with scores saved since. Deletes itself when closed.
#include "savedwork/ReadinessHistory.h"
#include "savedwork/ScoreProgress.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace qav {

class QuizScoreBars;
class ReadinessTrendChart;
class ScoreTrendChart;

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    // Where the window's numbers come from: the whole report, worked out
    // from the score files and their banks, and the cheap stamp of the score
    // files that tells whether the report is out of date; the same for the
    // readiness (without them the window shows none).
    struct Sources {
        std::function<ProgressReport()> Collect;
        std::function<QStringList()> Stamp;
        std::function<ReadinessReport()> Readiness;
        std::function<QStringList()> ReadinessStamp;
    };
    ProgressWindow(Sources sources, QWidget* parent);

    // The report worked out again and shown.
    void Refresh();
    // Refresh, only when a score file came, went or changed since the report
    // on screen was made, or a file the readiness rests on. Called whenever
    // the window becomes active.
    void RefreshIfChanged();

    // Shows report. The bank chosen before stays chosen while it has scores;
    // otherwise the one with the newest score is. Without any score the
    // window says so instead of showing empty charts.
    void ShowReport(ProgressReport report);
    const ProgressReport& Report() const { return report_; }

    // Shows the readiness: a row for the whole exam, then one per domain;
    // "Not enough answers yet" where the evidence is too little. Hidden
    // while no domain has an answer.
    void ShowReadiness(ReadinessReport report);
    const ReadinessReport& Readiness() const { return readiness_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowBank(int index);

    Sources sources_;
    ProgressReport report_;
    ReadinessReport readiness_;
    bool chartsShown_ = false;

    QLabel* emptyNote_ = nullptr;
    QWidget* charts_ = nullptr;  // everything below, hidden without scores
    QLabel* bankLabel_ = nullptr;
    QComboBox* bankChooser_ = nullptr;
    ScoreTrendChart* trendChart_ = nullptr;
    QLabel* quizHeading_ = nullptr;
    QuizScoreBars* quizBars_ = nullptr;
    QWidget* readinessArea_ = nullptr;  // the readiness, hidden without answers
    QLabel* readinessHeading_ = nullptr;
    QTableWidget* readinessTable_ = nullptr;
    QLabel* readinessNote_ = nullptr;
    QLabel* readinessChartHeading_ = nullptr;
    ReadinessTrendChart* readinessChart_ = nullptr;
    QLabel* skippedNote_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qav
