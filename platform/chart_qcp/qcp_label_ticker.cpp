#include "chart_qcp/qcp_label_ticker.h"

#include "chart/label_thinning.h"
#include "chart_qcp/qcp_point_labels.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

// Ticks keep this far apart even when the labels are empty, so the grid
// stays readable.
constexpr double kNarrowestLabel = 40.0;

} // namespace

QcpLabelTicker::QcpLabelTicker(const QcpPointLabels& labels, QCPAxis* axis)
    : labels_(labels), axis_(axis)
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

    chosenForWidth_ = axis_->axisRect()->width();
    const QFontMetricsF metrics(axis_->tickLabelFont());
    const double labelWidth =
        std::max(widestSampleLabel(metrics, range.lower, range.upper), kNarrowestLabel);
    const double gap = std::max(12.0, metrics.height());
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

double QcpLabelTicker::widestSampleLabel(const QFontMetricsF& metrics, double low,
                                         double high) const
{
    // Labels of one chart share a format, so three samples across the view
    // stand for all of them; measuring each label would cost a million
    // text layouts at full view.
    const qsizetype count = labels_.size();
    if (count == 0 || !std::isfinite(low) || !std::isfinite(high))
        return 0.0;
    const auto clampIndex = [count](double index) {
        return static_cast<qsizetype>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
    };
    const qsizetype first = clampIndex(std::ceil(low));
    const qsizetype last = clampIndex(std::floor(high));
    double widest = 0.0;
    for (const qsizetype point : {first, first + (last - first) / 2, last})
        widest = std::max(widest, metrics.horizontalAdvance(labels_.at(point)));
    return widest;
}
