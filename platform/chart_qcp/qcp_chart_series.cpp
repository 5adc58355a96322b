/*
 * Keeps six line graphs on one QCustomPlot in step with the data put into them. A binding or a
 * fill settles the point count first, then hands each graph its values and breaks, sets the
 * labels, and last places the points along X through one map that the graphs share. Colour and
 * line width are kept here and go to the graphs as a whole new pen. The getters and setters check
 * the series number before they index the arrays, while the loops over all six go straight to the
 * graphs.
 */
#include "chart_qcp/qcp_chart_series.h"

#include "chart_qcp/qcp_series_plot.h"
#include "widgets/qt_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Answers a read of a series number out of range. It fails std::isfinite, so a caller that tests
// for a missing value needs no second test.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

const std::array<QColor, QcpChartSeries::kCount> kDefaultColours{
    QColor(214, 39, 40),  QColor(255, 127, 14), QColor(140, 86, 75),
    QColor(31, 119, 180), QColor(44, 160, 44),  QColor(148, 103, 189),
};

} // namespace

// New plottables go to the plot's current layer, so "main" is chosen before the graphs are made.
// Each graph gets the address of the same map_, so this object must stay where it is in memory
// while the graphs live.
QcpChartSeries::QcpChartSeries(QCustomPlot* plot) : plot_(plot)
{
    plot_->setCurrentLayer(QStringLiteral("main"));
    for (int s = 0; s < kCount; ++s) {
        graphs_[s] = new QcpSeriesPlot(plot_->xAxis, plot_->yAxis);
        graphs_[s]->setAntialiased(false);
        graphs_[s]->setXMap(&map_);
        colours_[s] = fromQColor(kDefaultColours[s]);
        applyPen(s);
    }
}

// Labels count towards the number of points too: arrays of 5 and 3 values with 7 labels make 7
// points. Arrays past the sixth are left out of the count as they have no graph.
void QcpChartSeries::bind(const ChartDataArray& data, bool grown)
{
    const auto& arrays = data.valueArrays();
    const auto& summaries = data.summaries();
    const LabelView* labels = data.labels();
    qsizetype count = labels ? data.labelsCount() : 0;
    for (size_t s = 0; s < arrays.size() && s < kCount; ++s)
        count = std::max(count, static_cast<qsizetype>(arrays[s].size()));

    // The gaps between the points, numbered by point.
    gaps_.clear();
    // Gaps come numbered by record and are kept by point. A gap needs a point on both sides: with
    // gapsFirst() 100 and 6 points, a gap before-record of 104 becomes point 4 and stays, while
    // 105 becomes 5, the last point, and is dropped.
    for (const TimeGap& gap : data.timeGaps()) {
        const qsizetype before = gap.before - data.gapsFirst();
        if (before >= 0 && before < count - 1)
            gaps_.push_back({before, gap.seconds});
    }
    // Held as pointers for origin(), so the data's file list and record numbers must stay alive
    // until the next bind or fill replaces them.
    files_ = data.recordFiles();
    numbers_ = data.recordNumbers();
    firstRecord_ = data.gapsFirst();
    joins_.clear();
    if (files_ && files_->isJoin()) {
        // The first file is skipped because nothing precedes it. A later file that starts at or
        // before point 0, or past the last point, has no join within these points.
        for (auto file = files_->files.begin() + 1; file != files_->files.end(); ++file) {
            const qsizetype point = file->firstRecord - firstRecord_;
            if (point > 0 && point < count)
                joins_.push_back({point, file->name});
        }
    }
    // Runs over all six graphs, not just the bound arrays: a series without an array gets an empty
    // span, which replaces the values of an earlier binding.
    for (int s = 0; s < kCount; ++s) {
        const auto k = static_cast<size_t>(s);
        graphs_[s]->setBreaks(gaps_);
        graphs_[s]->values().bind(k < arrays.size() ? arrays[k] : ValueSpan(), count,
                                  k < summaries.size() ? summaries[k] : SeriesSummarySlice());
    }
    if (labels)
        labels_.assign(*labels, data.labelsFirst(), data.labelsCount(), count);
    else
        labels_.reset(count);
    // The time stamps and the point count must be in place before place(), which reads both.
    labels_.assignTimeStamps(data.timeStamps());
    pointCount_ = static_cast<int>(count);
    place(grown);
}

// True when the axis changed. The points are then placed afresh, since there is no earlier placing
// of the same kind to extend.
bool QcpChartSeries::setTimeAxis(bool on)
{
    if (timeAxis_ == on)
        return false;
    timeAxis_ = on;
    place(false);
    return true;
}

// Without time stamps the points go by index even when the time axis is on. Grown data extends the
// existing time placing; other data is placed from the start.
void QcpChartSeries::place(bool grown)
{
    const StampSpan stamps = labels_.timeStamps();
    if (!timeAxis_ || stamps.empty())
        map_.placeByIndex(pointCount_);
    else if (grown)
        map_.extendByTime(stamps);
    else
        map_.placeByTime(stamps);
}

// Unlike bind, each graph owns its values here. The record pointers are cleared so that origin()
// answers nothing for made-up points. A negative count makes an empty chart.
void QcpChartSeries::fill(int count, double value)
{
    const int points = std::max(count, 0);
    gaps_.clear();
    joins_.clear();
    files_ = nullptr;
    numbers_ = nullptr;
    for (QcpSeriesPlot* graph : graphs_) {
        graph->setBreaks({});
        graph->values().own(std::vector<double>(static_cast<size_t>(points), value));
    }
    labels_.reset(points);
    pointCount_ = points;
    place(false);
}

// Points count from 0 within the bound part, so the first record is added: point 3 of data
// starting at record 200 is record 203.
QString QcpChartSeries::origin(int point) const
{
    if (!files_ || !numbers_ || point < 0 || point >= pointCount_)
        return {};
    return recordOriginText(*files_, *numbers_, firstRecord_ + point);
}

double QcpChartSeries::value(int series, int point) const
{
    return valid(series) ? graphs_[series]->values().at(point) : kNoValue;
}

SeriesStatistics QcpChartSeries::statistics(int series, qsizetype from, qsizetype to) const
{
    return valid(series) ? graphs_[series]->values().statistics(from, to) : SeriesStatistics();
}

qsizetype QcpChartSeries::memoryUsed() const
{
    qsizetype bytes = 0;
    for (const QcpSeriesPlot* graph : graphs_)
        bytes += graph->values().memoryUsed();
    return bytes;
}

Colour QcpChartSeries::colour(int series) const
{
    return valid(series) ? fromQColor(graphs_[series]->pen().color()) : 0;
}

void QcpChartSeries::setColour(int series, Colour colour)
{
    if (!valid(series))
        return;
    colours_[series] = colour;
    applyPen(series);
}

QString QcpChartSeries::name(int series) const
{
    return valid(series) ? graphs_[series]->name() : QString();
}

void QcpChartSeries::setName(int series, const QString& name)
{
    if (valid(series))
        graphs_[series]->setName(name);
}

ChartView::Axis QcpChartSeries::axis(int series) const
{
    return valid(series) ? axes_[series] : Axis::Left;
}

// The result tells the caller whether the Y axes need a new fit. The stored side and the graph's
// own axis change together, as widenToVisible goes by the first and nearestVisible by the second.
bool QcpChartSeries::setAxis(int series, Axis axis)
{
    const Axis side = axis == Axis::Right ? Axis::Right : Axis::Left;
    if (!valid(series) || axes_[series] == side)
        return false;
    axes_[series] = side;
    graphs_[series]->setValueAxis(side == Axis::Right ? plot_->yAxis2 : plot_->yAxis);
    return true;
}

bool QcpChartSeries::visible(int series) const
{
    return valid(series) && graphs_[series]->visible();
}

void QcpChartSeries::setVisible(int series, bool visible)
{
    if (!valid(series))
        return;
    graphs_[series]->setVisible(visible);
    // A hidden series' entry stays, to be clicked back, in grey.
    if (QCPAbstractLegendItem* entry = plot_->legend->itemWithPlottable(graphs_[series]))
        entry->setTextColor(visible ? QColor(Qt::black) : QcpSeriesPlot::hiddenEntryColour());
}

void QcpChartSeries::setLineWidth(int width)
{
    lineWidth_ = std::clamp(width, 1, 10);
    for (int s = 0; s < kCount; ++s)
        applyPen(s);
}

// Only widens, so the caller picks the start values. Starting from +infinity and -infinity gives
// the exact span, and leaves low above high when no series is visible on the axis.
void QcpChartSeries::widenToVisible(Axis axis, double& low, double& high) const
{
    for (int s = 0; s < kCount; ++s) {
        if (axes_[s] != axis || !graphs_[s]->visible())
            continue;
        const QcpSeriesValues& values = graphs_[s]->values();
        low = std::min(low, values.finiteLow());
        high = std::max(high, values.finiteHigh());
    }
}

// Distances are taken in pixels through each series' own Y axis, so that series on the left and
// right scales compare as seen on screen. On a tie the lower series number wins: at row 120,
// series 0 at 112 and series 1 at 128 are both 8 away, and 0 is returned.
int QcpChartSeries::nearestVisible(int point, double y) const
{
    int series = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (int s = 0; s < kCount; ++s) {
        const double v = value(s, point);
        if (!graphs_[s]->visible() || !std::isfinite(v))
            continue;
        const double distance = std::abs(graphs_[s]->valueAxis()->coordToPixel(v) - y);
        if (distance < nearest) {
            nearest = distance;
            series = s;
        }
    }
    return series;
}

// Replaces the whole pen, so a style set on a graph's pen elsewhere is lost at the next colour or
// width change.
void QcpChartSeries::applyPen(int series)
{
    graphs_[series]->setPen(QPen(toQColor(colours_[series]), lineWidth_));
}
