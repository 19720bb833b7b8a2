#pragma once
// The charts of the progress window, painted with QPainter: a bank's scores
// from the oldest kept to the newest, a bar of every domain quiz's latest
// score, and how the chance of passing the full exam moved. Each tells its numbers as its accessible description and
// tool tip too, so they are not only in pixels.
#include "savedwork/ReadinessHistory.h"
#include "savedwork/ScoreProgress.h"

#include <QWidget>

namespace qav {

class ScoreTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit ScoreTrendChart(QWidget* parent = nullptr);

    void SetSeries(const BankProgress& bank);
    const BankProgress& Series() const { return bank_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BankProgress bank_;
};

class QuizScoreBars : public QWidget {
    Q_OBJECT
public:
    explicit QuizScoreBars(QWidget* parent = nullptr);

    void SetStandings(const std::vector<QuizStanding>& standings);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The title of a row as it is drawn at the bars' present width: whole
    // unless the longest title would take more than two fifths of it.
    QString TitleShown(size_t row) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int RowHeight() const;
    QRect Area() const;
    // The width of the titles' column: the widest title in bold, the way the
    // weakest is drawn, measured to the fraction of a pixel and rounded up.
    int TitleColumnWidth() const;

    std::vector<QuizStanding> standings_;
};

// The chance of passing the full exam at each moment an answer was given,
// oldest at the left and evenly spaced like the scores, with its interval as a
// band; with too little evidence yet it says so instead.
class ReadinessTrendChart : public QWidget {
    Q_OBJECT
public:
    explicit ReadinessTrendChart(QWidget* parent = nullptr);

    void SetReport(const ReadinessReport& report);
    const std::vector<ReadinessPoint>& Points() const { return points_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<ReadinessPoint> points_;
    QString emptyText_;
};

}  // namespace qav
