// Where the progress charts put their points, bars and date labels.
#include "savedwork/ProgressChartLayout.h"

#include <gtest/gtest.h>

using namespace qav;

namespace {

TEST(ProgressChartLayout, PointsSpreadOverThePlotAndPercentsRiseFromItsBottom)
{
    // Plot spans x 40 to 440 and y 10 to 210, so a fraction f of its height sits at y = 210 - 200
    // f.
    const QRectF plot(40, 10, 400, 200);  // right 440, bottom 210
    const struct {
        int index, count;
        double x;
    } points[] = {{0, 1, 240}, {0, 2, 40}, {1, 2, 440}, {0, 5, 40}, {2, 5, 240}, {4, 5, 440}};
    for (const auto& p : points)
        EXPECT_DOUBLE_EQ(PointX(p.index, p.count, plot), p.x) << p.index << " of " << p.count;

    const struct {
        int percent;
        double y;
    } heights[] = {{0, 210}, {100, 10}, {50, 110}, {38, 134}, {-5, 210}, {120, 10}};
    for (const auto& h : heights)
        EXPECT_DOUBLE_EQ(PercentY(h.percent, plot), h.y) << h.percent;

    EXPECT_DOUBLE_EQ(BarLength(0, 300), 0);
    // A bar is its percent of the full length, capped at the full length: 40% of 300 is 120.
    EXPECT_DOUBLE_EQ(BarLength(40, 300), 120);
    EXPECT_DOUBLE_EQ(BarLength(100, 300), 300);
    EXPECT_DOUBLE_EQ(BarLength(150, 300), 300);
}

// Labels are kept from the newest point back, each next one only where its distance from the last
// kept label exceeds the label width.
TEST(ProgressChartLayout, DateLabelsAreThinnedFromTheNewestSoNoneTouch)
{
    // With 5 points 50 apart and labels 120 wide, point 4 keeps its label, 3 and 2 sit 50 and 100
    // away, and 1 at 150 is the next kept.
    const struct {
        int count;
        double spacing, labelWidth;
        std::vector<int> labelled;
    } cases[] = {
        {0, 100, 60, {}},
        {1, 0, 60, {0}},              // a lone point always has its label
        {5, 100, 60, {0, 1, 2, 3, 4}},
        {5, 100, 100, {0, 2, 4}},     // touching labels count as overlapping
        {5, 50, 120, {1, 4}},
        {4, 50, 60, {1, 3}},          // the newest keeps its label, the oldest goes
        {5, 10, 500, {4}},
        {3, 0, 60, {2}},              // all on one spot
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelledPoints(c.count, c.spacing, c.labelWidth), c.labelled)
            << c.count << " points " << c.spacing << " apart, labels " << c.labelWidth << " wide";
}

TEST(ProgressChartLayout, TheIntervalBandRunsAlongTheHighsAndBackAlongTheLows)
{
    const QRectF plot(40, 10, 400, 200);  // right 440, bottom 210
    // Chance levels use the same scale as percents, clamped to the plot: 0.25 gives 210 - 50 =
    // 160.
    EXPECT_DOUBLE_EQ(ChanceY(0.25, plot), 160);
    EXPECT_DOUBLE_EQ(ChanceY(1.5, plot), 10);
    // Highs run left to right, then lows right to left, closing the polygon; the first point's low
    // 0.1 ends it at (40, 190).
    EXPECT_EQ(IntervalBand({0.1, 0.5, 0.0}, {0.3, 0.75, 0.5}, plot),
              (std::vector<QPointF>{{40, 150}, {240, 60}, {440, 110}, {440, 210}, {240, 110}, {40, 190}}));
    EXPECT_EQ(IntervalBand({0.5}, {1.0}, plot), (std::vector<QPointF>{{240, 10}, {240, 110}}));
    EXPECT_TRUE(IntervalBand({}, {}, plot).empty());
    // Highs and lows of different lengths yield no band.
    EXPECT_TRUE(IntervalBand({0.1}, {0.2, 0.3}, plot).empty());
}

}  // namespace
