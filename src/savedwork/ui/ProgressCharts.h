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

}  // namespace qav
