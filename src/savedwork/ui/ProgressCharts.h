#pragma once
// The two charts of the progress window, painted with QPainter: a bank's
// scores from the oldest kept to the newest, and a bar of every domain quiz's
// latest score. Each tells its numbers as its accessible description and
// tool tip too, so they are not only in pixels.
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
    const std::vector<QuizStanding>& Standings() const { return standings_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int RowHeight() const;

    std::vector<QuizStanding> standings_;
};

}  // namespace qav
