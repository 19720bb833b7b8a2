/*
 * Paints the progress window's three charts with QPainter, drawing only from what each setter
 * stored. SetSeries, SetStandings and SetReport keep a copy of their data, set the accessible
 * description and tool tip to a text summary of it, and schedule a repaint. paintEvent reads only
 * that copy. The two trend charts share one layout: the plot is inset for the axis labels, grid
 * lines are drawn at fixed percentages, PointX spaces the points, and dates are written below only
 * at the indices LabelledPoints returns. QuizScoreBars draws one row per standing, with a title
 * column, a bar track and a value. PaintFocus runs last, so the focus frame lies on top.
 */
#include "savedwork/ui/ProgressCharts.h"

#include "savedwork/ProgressChartLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace qav {
namespace {

// Pixel spacing between labels, plot edges, bars and values; in QuizScoreBars it is also the
// margin on every side.
constexpr int kGap = 8;
constexpr int kPointRadius = 4;
// Both trend charts draw a grid line and an axis label at each of these percentages. The 0 line is
// solid and the rest are dotted.
constexpr int kGridPercents[] = {0, 25, 50, 75, 100};

// The mark of the weakest quiz, besides its words: a warm colour that stands
// out on light and dark palettes alike.
const QColor kWeakestColour(214, 96, 40);

// Draws the style's focus frame one pixel inside the widget, and only while the widget has
// keyboard focus, so Tab users can see which chart a screen reader is reading.
void PaintFocus(QWidget& widget, QPainter& painter)
{
    if (!widget.hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.rect = widget.rect().adjusted(1, 1, -1, -1);
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

}  // namespace

ScoreTrendChart::ScoreTrendChart(QWidget* parent) : QWidget(parent)
{
    // Reachable by Tab, so a screen reader reads the scores out.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr("Score chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScoreTrendChart::SetSeries(const BankProgress& bank)
{
    bank_ = bank;
    // A bank without points gets an empty description and tool tip, not a summary of nothing.
    const QString summary = bank_.Points.empty() ? QString() : PointsSummary(bank_, locale());
    setAccessibleDescription(summary);
    setToolTip(summary);
    update();
}

QSize ScoreTrendChart::sizeHint() const
{
    return {520, 260};
}

QSize ScoreTrendChart::minimumSizeHint() const
{
    // The width holds the widest axis label plus 160 pixels of plot. The height is eight text
    // lines, e.g. 8 × 16 = 128 px with a 16 px font.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QStringLiteral("100%")) + 160, fm.height() * 8};
}

void ScoreTrendChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QFontMetrics fm(font());
    const QLocale loc = locale();

    // Each date and time is formatted once, here. labelWidth becomes the widest of them and is
    // used both to inset the plot and to size every label box.
    std::vector<QString> dates, times;
    int labelWidth = 0;
    for (const ProgressPoint& p : bank_.Points) {
        dates.push_back(loc.toString(p.SavedAt.date(), QLocale::ShortFormat));
        times.push_back(loc.toString(p.SavedAt.time(), QLocale::ShortFormat));
        labelWidth = std::max({labelWidth, fm.horizontalAdvance(dates.back()), fm.horizontalAdvance(times.back())});
    }

    // The axis labels on the left, the date labels below and half a label
    // beyond the outer points, a percent label above the highest point.
    const int axisWidth = fm.horizontalAdvance(QStringLiteral("100%"));
    // Example: a 520×260 widget, a 16 px font, a 30 px axisWidth and a 60 px labelWidth. The
    // insets are 30+16+30 = 76 on the left, 16+8 = 24 on top, 8+30 = 38 on the right and 32+16 =
    // 48 at the bottom. That leaves a 406×188 plot.
    const QRectF plot = QRectF(rect()).adjusted(axisWidth + 2 * kGap + labelWidth / 2.0, fm.height() + kGap,
                                                -(kGap + labelWidth / 2.0), -(2 * fm.height() + 2 * kGap));
    // When the widget is too small to leave any plot, nothing at all is painted.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;

    for (const int percent : kGridPercents) {
        const double y = PercentY(percent, plot);
        painter.setPen(QPen(pal.color(QPalette::Mid), 1, percent == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(plot.left() - kGap / 2.0, y), QPointF(plot.right() + kGap / 2.0, y));
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(QRectF(kGap, y - fm.height() / 2.0, axisWidth, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(percent) + QLatin1Char('%'));
    }

    // With no scores, only the grid and its labels are drawn, and the paint ends here.
    const int count = int(bank_.Points.size());
    if (count == 0)
        return;
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(PointX(i, count, plot), PercentY(bank_.Points[size_t(i)].Percent, plot));

    const QColor line = pal.color(QPalette::Highlight);
    painter.setPen(QPen(line, 2));
    // The line is drawn before the dots and labels, so they cover it where they meet.
    painter.drawPolyline(points.data(), count);
    painter.setBrush(line);
    for (int i = 0; i < count; ++i) {
        const QPointF& at = points[size_t(i)];
        painter.setPen(QPen(line, 2));
        painter.drawEllipse(at, kPointRadius, kPointRadius);
        painter.setPen(pal.color(QPalette::WindowText));
        const QString percent = QString::number(bank_.Points[size_t(i)].Percent) + QLatin1Char('%');
        // Each percent label sits in a box twice labelWidth wide, centred on its point, with its
        // bottom 2 px above the top of the dot.
        painter.drawText(QRectF(at.x() - labelWidth, at.y() - kPointRadius - fm.height() - 2, 2.0 * labelWidth,
                                fm.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, percent);
    }

    // The distance between neighbouring points, e.g. 400 px over 5 points gives 100 px. A single
    // point gets the whole plot width. LabelledPoints takes this spacing and the width one label
    // needs, and returns the indices whose date and time are written.
    const double spacing = count > 1 ? plot.width() / (count - 1) : plot.width();
    for (const int i : LabelledPoints(count, spacing, labelWidth + kGap)) {
        const double x = points[size_t(i)].x();
        // A box labelWidth+kGap wide, centred under the point. The time goes one text line below
        // the date.
        const QRectF box(x - labelWidth / 2.0 - kGap / 2.0, plot.bottom() + kGap, labelWidth + kGap, fm.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, dates[size_t(i)]);
        painter.drawText(box.translated(0, fm.height()), Qt::AlignHCenter | Qt::AlignTop, times[size_t(i)]);
    }
    PaintFocus(*this, painter);
}

QuizScoreBars::QuizScoreBars(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr("Latest domain quiz scores"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Called with no standings so that the description and tool tip are set from the start, before
    // any report arrives.
    SetStandings({});
}

void QuizScoreBars::SetStandings(const std::vector<QuizStanding>& standings)
{
    standings_ = standings;
    const QString summary = QuizScoresSummary(standings_);
    setAccessibleDescription(summary);
    setToolTip(summary);
    // sizeHint depends on the number of rows, so the layout must ask for it again.
    updateGeometry();
    update();
}

int QuizScoreBars::RowHeight() const
{
    // 9/5 of a text line in integer pixels, e.g. a 15 px font gives 27 px rows.
    return QFontMetrics(font()).height() * 9 / 5;
}

QSize QuizScoreBars::sizeHint() const
{
    // At least one row, to hold the no-scores text. Four standings at 27 px give 4×27+16 = 124 px.
    const int rows = std::max<int>(1, int(standings_.size()));
    return {520, rows * RowHeight() + 2 * kGap};
}

QSize QuizScoreBars::minimumSizeHint() const
{
    return {240, sizeHint().height()};
}

QRect QuizScoreBars::Area() const
{
    // The widget's rectangle less kGap on every side. The rows, the title column cap and the
    // no-scores text are all measured within it.
    return rect().adjusted(kGap, kGap, -kGap, -kGap);
}

int QuizScoreBars::TitleColumnWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold);
    // Example: the widest bold title measures 230.4 px, which rounds up to 231. In a 500 px area
    // the cap is 500×2/5 = 200, so the column is 200 px.
    qreal widest = 0;
    for (const QuizStanding& s : standings_)
        widest = std::max(widest, boldMetrics.horizontalAdvance(s.Title));
    // Long titles are cut short, so a bar always keeps most of the width.
    return std::min(int(std::ceil(widest)), Area().width() * 2 / 5);
}

QString QuizScoreBars::TitleShown(size_t row) const
{
    const QuizStanding& s = standings_.at(row);
    QFont drawn = font();
    drawn.setBold(s.Weakest);
    // Elided with the font the row is drawn in, bold for the weakest, so the text fits the column
    // as it is actually painted.
    return QFontMetricsF(drawn).elidedText(s.Title, Qt::ElideRight, TitleColumnWidth());
}

void QuizScoreBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QRect area = Area();

    // With no standings, only the no-scores text and the focus frame are painted.
    if (standings_.empty()) {
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, NoQuizScoresText());
        PaintFocus(*this, painter);
        return;
    }

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int titleWidth = TitleColumnWidth();
    // Measured on the widest value text possible, in bold, so every value fits the same column.
    const int valueWidth = boldMetrics.horizontalAdvance(QStringLiteral("100%") + tr(" (weakest)"));
    const int trackLeft = area.left() + titleWidth + kGap;
    // The track takes what is left between the titles and the values. It is clamped at 0 when the
    // widget is too narrow.
    const int trackWidth = std::max(0, area.right() - valueWidth - kGap - trackLeft);
    const int rowHeight = RowHeight();

    for (size_t i = 0; i < standings_.size(); ++i) {
        const QuizStanding& s = standings_[i];
        const QRect row(area.left(), area.top() + int(i) * rowHeight, area.width(), rowHeight);
        painter.setFont(s.Weakest ? bold : font());
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(QRect(row.left(), row.top(), titleWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         TitleShown(i));

        // The track fills the middle three fifths of the row's height. The filled part's length
        // comes from BarLength for the percentage.
        const QRectF track(trackLeft, row.top() + rowHeight / 5.0, trackWidth, rowHeight * 3 / 5.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pal.color(QPalette::Midlight));
        painter.drawRect(track);
        painter.setBrush(s.Weakest ? kWeakestColour : pal.color(QPalette::Highlight));
        painter.drawRect(QRectF(track.left(), track.top(), BarLength(s.Percent, track.width()), track.height()));

        painter.setPen(pal.color(QPalette::WindowText));
        const QString value =
            QString::number(s.Percent) + QLatin1Char('%') + (s.Weakest ? tr(" (weakest)") : QString());
        painter.drawText(QRect(trackLeft + trackWidth + kGap, row.top(), valueWidth, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, value);
    }
    PaintFocus(*this, painter);
}

ReadinessTrendChart::ReadinessTrendChart(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr("Chance of passing chart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The summary doubles as the empty chart's message. emptyText_ is kept only when there are no
// points to draw.
void ReadinessTrendChart::SetReport(const ReadinessReport& report)
{
    points_ = report.History;
    const QString summary = ReadinessHistorySummary(report, locale());
    emptyText_ = points_.empty() ? summary : QString();
    setAccessibleDescription(summary);
    setToolTip(summary);
    update();
}

QSize ReadinessTrendChart::sizeHint() const
{
    return {520, 220};
}

QSize ReadinessTrendChart::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QStringLiteral("100%")) + 160, fm.height() * 7};
}

void ReadinessTrendChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QFontMetrics fm(font());
    const QLocale loc = locale();

    if (points_.empty()) {
        painter.setPen(pal.color(QPalette::WindowText));
        // Word-wrapped, since this message can be longer than a line.
        painter.drawText(rect().adjusted(kGap, kGap, -kGap, -kGap), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         emptyText_);
        PaintFocus(*this, painter);
        return;
    }

    std::vector<QString> dates, times;
    int labelWidth = 0;
    for (const ReadinessPoint& p : points_) {
        dates.push_back(loc.toString(p.At.date(), QLocale::ShortFormat));
        times.push_back(loc.toString(p.At.time(), QLocale::ShortFormat));
        labelWidth = std::max({labelWidth, fm.horizontalAdvance(dates.back()), fm.horizontalAdvance(times.back())});
    }

    // As the score chart: the axis labels on the left, the date labels below,
    // the newest chance labelled above its point.
    const int axisWidth = fm.horizontalAdvance(QStringLiteral("100%"));
    const QRectF plot = QRectF(rect()).adjusted(axisWidth + 2 * kGap + labelWidth / 2.0, fm.height() + kGap,
                                                -(kGap + labelWidth / 2.0), -(2 * fm.height() + 2 * kGap));
    if (plot.width() <= 0 || plot.height() <= 0)
        return;

    for (const int percent : kGridPercents) {
        const double y = PercentY(percent, plot);
        painter.setPen(QPen(pal.color(QPalette::Mid), 1, percent == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(QPointF(plot.left() - kGap / 2.0, y), QPointF(plot.right() + kGap / 2.0, y));
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(QRectF(kGap, y - fm.height() / 2.0, axisWidth, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(percent) + QLatin1Char('%'));
    }

    // Low and High are passed to IntervalBand unchanged. Only the estimate is placed through
    // ChanceY here.
    const int count = int(points_.size());
    std::vector<double> low, high;
    std::vector<QPointF> line;
    for (int i = 0; i < count; ++i) {
        const ReadinessFigure& chance = points_[size_t(i)].Chance;
        low.push_back(chance.Low);
        high.push_back(chance.High);
        line.emplace_back(PointX(i, count, plot), ChanceY(chance.Estimate, plot));
    }
    QColor band = pal.color(QPalette::Highlight);
    band.setAlpha(60);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    // The band is painted first, translucent, so the line and dots show over it.
    const std::vector<QPointF> area = IntervalBand(low, high, plot);
    painter.drawPolygon(area.data(), int(area.size()));

    const QColor colour = pal.color(QPalette::Highlight);
    painter.setPen(QPen(colour, 2));
    painter.drawPolyline(line.data(), count);
    painter.setBrush(colour);
    // Points stand out while they are few enough to tell apart.
    const double spacing = count > 1 ? plot.width() / (count - 1) : plot.width();
    // Example: 400 px across 30 points gives about 13.8 px spacing, below 16, so no dots are
    // drawn. A single point always gets one.
    const double radius = spacing >= 4 * kPointRadius || count == 1 ? kPointRadius : 0;
    for (const QPointF& at : line)
        if (radius > 0)
            painter.drawEllipse(at, radius, radius);

    // Only the newest chance is written above its point. points_ is known to be non-empty at this
    // point.
    const QPointF& newest = line.back();
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawText(QRectF(newest.x() - labelWidth, newest.y() - kPointRadius - fm.height() - 2, 2.0 * labelWidth,
                            fm.height()),
                     Qt::AlignHCenter | Qt::AlignBottom, ChanceText(points_.back().Chance.Estimate));

    for (const int i : LabelledPoints(count, spacing, labelWidth + kGap)) {
        const double x = line[size_t(i)].x();
        const QRectF box(x - labelWidth / 2.0 - kGap / 2.0, plot.bottom() + kGap, labelWidth + kGap, fm.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, dates[size_t(i)]);
        painter.drawText(box.translated(0, fm.height()), Qt::AlignHCenter | Qt::AlignTop, times[size_t(i)]);
    }
    PaintFocus(*this, painter);
}

}  // namespace qav
