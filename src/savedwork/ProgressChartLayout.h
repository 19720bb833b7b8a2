#pragma once
// Where the progress charts put things, in pixels of a plot area. The score
// points of a bank stand evenly spaced in the order they were saved, oldest at
// the left, each labelled with its date: a bank keeps at most five scores, and
// several runs of one evening would crowd into one spot on a time scale.
#include <QPointF>
#include <QRectF>

#include <vector>

namespace qav {

// The horizontal centre of point index (0 = oldest) of count: the first and
// the last on the plot's edges, a lone point in the middle.
double PointX(int index, int count, const QRectF& plot);

// 0% on the plot's bottom edge, 100% on its top; a value outside 0..100
// stands on the nearer edge.
double PercentY(int percent, const QRectF& plot);

// The length of a bar of percent in a track fullLength long (0..100 clamped).
double BarLength(int percent, double fullLength);

// The points, of count spaced spacing apart, that get a date label when each
// label is labelWidth wide: every k-th counted back from the newest, k as
// small as keeps neighbouring labels from touching, so the newest always has
// its label. Ascending.
std::vector<int> LabelledPoints(int count, double spacing, double labelWidth);

// A chance (0 to 1) as PercentY places its percentage, to the fraction of a
// pixel.
double ChanceY(double chance, const QRectF& plot);

// The band between the lows and the highs of count = low.size() points
// spaced as PointX spaces them: the highs from the oldest to the newest, then
// the lows back, a polygon to fill. Empty without points or when low and high
// differ in length.
std::vector<QPointF> IntervalBand(const std::vector<double>& low, const std::vector<double>& high,
                                  const QRectF& plot);

}  // namespace qav
