/*
 * Chooses the X axis ticks in one of three ways: at round times on a time axis, at points near
 * round times when the points have stamps, or else at points picked so that their own labels fit.
 * generate() clears the caller's vectors, measures the font and hands both on; the chosen way
 * appends ticks and, if asked for, one text per tick. The labels, the map and the axis are
 * borrowed and have to outlive the ticker.
 */
#include "chart_qcp/qcp_label_ticker.h"

#include "chart/label_thinning.h"
#include "chart/time_ticks.h"
#include "chart/x_axis_map.h"
#include "chart_qcp/qcp_point_labels.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// Ticks keep this far apart even when the labels are empty, so the grid
// stays readable.
constexpr double kNarrowestLabel = 40.0;

// Seconds are shown only at steps under a minute, which few views need:
// the room is that of the longer form, so the step never depends on it.
double timeLabelWidth(const QFontMetricsF& metrics)
{
    // The date stands on a line of its own under the time, so the wider of the two counts, not
    // their sum.
    return std::max(metrics.horizontalAdvance(QStringLiteral("00:00:00")),
                    metrics.horizontalAdvance(QStringLiteral("0000/00/00")));
}

} // namespace

QcpLabelTicker::QcpLabelTicker(const QcpPointLabels& labels, const XAxisMap& map, QCPAxis* axis)
    : labels_(labels), map_(map), axis_(axis)
{
}

void QcpLabelTicker::generate(const QCPRange& range, const QLocale&, QChar, int,
                              QVector<double>& ticks, QVector<double>* subTicks,
                              QVector<QString>* tickLabels)
{
    ticks.clear();
    if (subTicks)
        subTicks->clear();
    if (tickLabels)
        tickLabels->clear();

    // Has to be set before the helpers below run: they read the width from this member, not from a
    // parameter.
    chosenForWidth_ = axis_->axisRect()->width();
    const QFontMetricsF metrics(axis_->tickLabelFont());
    const double gap = std::max(12.0, metrics.height());
    if (map_.byTime()) {
        generateTimeAxis(range, timeLabelWidth(metrics), gap, ticks, tickLabels);
        return;
    }
    // A false return has to leave the vectors empty, since the code below appends to the same
    // ones. generateTimes therefore makes both of its checks before its first append.
    if (generateTimes(range, metrics, gap, ticks, tickLabels))
        return;
    const double labelWidth =
        std::max(widestSampleLabel(metrics, range.lower, range.upper), kNarrowestLabel);
    const std::vector<qint64> points =
        chooseLabelledPoints(range.lower, range.upper, labels_.size(), chosenForWidth_, labelWidth,
                             gap, [this](qint64 point) { return labels_.at(point); });
    ticks.reserve(static_cast<qsizetype>(points.size()));
    for (const qint64 point : points) {
        ticks.append(static_cast<double>(point));
        if (tickLabels)
            tickLabels->append(labels_.at(point));
    }
}

bool QcpLabelTicker::generateTimes(const QCPRange& range, const QFontMetricsF& metrics, double gap,
                                   QVector<double>& ticks, QVector<QString>* tickLabels) const
{
    const StampSpan stamps = labels_.timeStamps();
    if (stamps.empty())
        return false;
    const TimeTicks chosen = chooseTimeTicks(stamps, range.lower, range.upper, chosenForWidth_,
                                             timeLabelWidth(metrics), gap);
    if (chosen.step == 0)
        return false;
    ticks.reserve(static_cast<qsizetype>(chosen.ticks.size()));
    for (const TimeTick& tick : chosen.ticks) {
        ticks.append(static_cast<double>(tick.point));
        // The tick's point serves both as its key and as the index of its stamp, which works
        // because stamps are kept only when there is one for each point.
        if (tickLabels)
            tickLabels->append(
                timeTickText(stamps[static_cast<size_t>(tick.point)], chosen.step, tick.withDate));
    }
    return true;
}

void QcpLabelTicker::generateTimeAxis(const QCPRange& range, double labelWidth, double gap,
                                      QVector<double>& ticks, QVector<QString>* tickLabels) const
{
    const TimeAxisTicks chosen =
        chooseTimeAxisTicks(range.lower, range.upper, chosenForWidth_, labelWidth, gap);
    ticks.reserve(static_cast<qsizetype>(chosen.ticks.size()));
    for (const TimeAxisTick& tick : chosen.ticks) {
        ticks.append(static_cast<double>(tick.at));
        if (tickLabels)
            tickLabels->append(timeTickText(tick.at, chosen.step, tick.withDate));
    }
}

double QcpLabelTicker::widestSampleLabel(const QFontMetricsF& metrics, double low,
                                         double high) const
{
    // Labels of one chart share a format, so three samples across the view
    // stand for all of them; measuring each label would cost a million
    // text layouts at full view.
    const qsizetype count = labels_.size();
    // With no points the upper bound of the clamp below would be -1, under its lower bound, and a
    // NaN limit has no index to convert to.
    if (count == 0 || !std::isfinite(low) || !std::isfinite(high))
        return 0.0;
    const auto clampIndex = [count](double index) {
        return static_cast<qsizetype>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
    };
    // A view from 10.2 to 20.7 samples points 11, 15 and 20. A view between two points, say 3.2 to
    // 3.8, gives first 4 and last 3, and the middle is then 4, so the indices stay valid.
    const qsizetype first = clampIndex(std::ceil(low));
    const qsizetype last = clampIndex(std::floor(high));
    double widest = 0.0;
    for (const qsizetype point : {first, first + (last - first) / 2, last})
        widest = std::max(widest, metrics.horizontalAdvance(labels_.at(point)));
    return widest;
}
