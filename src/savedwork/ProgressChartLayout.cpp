/*
 * Maps score indices, percentages and chances to pixel positions in a plot rectangle, chooses
 * which points get date labels, and builds the closed polygon of an interval band.
 */
#include "savedwork/ProgressChartLayout.h"

#include <algorithm>
#include <cmath>

namespace qav {

double PointX(int index, int count, const QRectF& plot)
{
    if (count <= 1)
        return plot.center().x();
    // For example, count 5 on a plot 100 wide from left 0 puts index 2 at 50.
    return plot.left() + plot.width() * index / (count - 1);
}

double PercentY(int percent, const QRectF& plot)
{
    return plot.bottom() - plot.height() * std::clamp(percent, 0, 100) / 100.0;
}

double BarLength(int percent, double fullLength)
{
    return fullLength * std::clamp(percent, 0, 100) / 100.0;
}

std::vector<int> LabelledPoints(int count, double spacing, double labelWidth)
{
    std::vector<int> labelled;
    if (count <= 0)
        return labelled;
    // Labels are centred on their points: two neighbours k points apart touch
    // unless k * spacing exceeds one label's width.
    int step = 1;
    // For example, a label 25 wide at spacing 10 gives step floor(2.5) + 1 = 3, so points 9, 6, 3
    // and 0 of 10 are labelled.
    if (count > 1 && spacing > 0 && labelWidth >= spacing)
        step = int(std::floor(labelWidth / spacing)) + 1;
    else if (count > 1 && spacing <= 0)
        step = count;
    for (int i = count - 1; i >= 0; i -= step)
        labelled.push_back(i);
    std::reverse(labelled.begin(), labelled.end());
    return labelled;
}

double ChanceY(double chance, const QRectF& plot)
{
    // Screen y grows downward, so a higher chance is subtracted from the bottom edge.
    return plot.bottom() - plot.height() * std::clamp(chance, 0.0, 1.0);
}

std::vector<QPointF> IntervalBand(const std::vector<double>& low, const std::vector<double>& high,
                                  const QRectF& plot)
{
    std::vector<QPointF> band;
    if (low.empty() || low.size() != high.size())
        return band;
    const int count = int(low.size());
    // Highs left to right, then lows right to left, close the outline without crossing itself.
    for (int i = 0; i < count; ++i)
        band.emplace_back(PointX(i, count, plot), ChanceY(high[size_t(i)], plot));
    for (int i = count - 1; i >= 0; --i)
        band.emplace_back(PointX(i, count, plot), ChanceY(low[size_t(i)], plot));
    return band;
}

}  // namespace qav
