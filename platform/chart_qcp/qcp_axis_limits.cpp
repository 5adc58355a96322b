#include "chart_qcp/qcp_axis_limits.h"

#include <algorithm>
#include <cmath>

namespace {

// Limits beyond this are shown clamped: the plot cannot map them to pixels.
constexpr double kFarthestLimit = 1e200;

// A Y range around [low, high] with a margin of a twentieth on each side,
// rounded outward to a tenth of its order of magnitude so the limits read
// well when the user edits them.
QCPRange paddedRange(double low, double high)
{
    double span = high - low;
    if (!(span > 0.0))
        span = std::max(1.0, std::abs(low) * 0.1);
    const double padding = span * 0.05;
    const double from = low - padding;
    const double to = high + padding;
    const double unit = std::pow(10.0, std::floor(std::log10(to - from)) - 1.0);
    if (!std::isfinite(unit) || !(unit > 0.0))
        return {low, high}; // values at the edge of what a double holds
    return {std::floor(from / unit) * unit, std::ceil(to / unit) * unit};
}

} // namespace

QCPAxis* QcpAxisLimits::axis(Axis axis) const
{
    switch (axis) {
    case Axis::Left:
        return plot_->yAxis;
    case Axis::Right:
        return plot_->yAxis2;
    case Axis::X:
        return plot_->xAxis;
    default:
        return nullptr;
    }
}

double QcpAxisLimits::min(Axis axis) const
{
    const QCPAxis* shown = this->axis(axis);
    if (!shown)
        return 0.0;
    if (shown->range() == limits_[index(axis)].shown)
        return limits_[index(axis)].min;
    return shown->rangeReversed() ? shown->range().upper : shown->range().lower;
}

double QcpAxisLimits::max(Axis axis) const
{
    const QCPAxis* shown = this->axis(axis);
    if (!shown)
        return 0.0;
    if (shown->range() == limits_[index(axis)].shown)
        return limits_[index(axis)].max;
    return shown->rangeReversed() ? shown->range().lower : shown->range().upper;
}

void QcpAxisLimits::show(Axis axis, double min, double max)
{
    // A minimum above the maximum turns the axis over; equal limits show a
    // small range around the value, since a range of no width has no scale.
    QCPAxis* shown = this->axis(axis);
    double low = std::clamp(std::min(min, max), -kFarthestLimit, kFarthestLimit);
    double high = std::clamp(std::max(min, max), -kFarthestLimit, kFarthestLimit);
    const double scale = std::max({1.0, std::abs(low), std::abs(high)});
    if (!(high - low > scale * 1e-9)) {
        const double pad = 0.5 * std::max(1.0, std::abs(low) * 1e-3);
        low -= pad;
        high += pad;
    }
    shown->setRangeReversed(min > max);
    shown->setRange(low, high);
    limits_[index(axis)].min = min;
    limits_[index(axis)].max = max;
    limits_[index(axis)].shown = shown->range();
}

void QcpAxisLimits::showLastSet(Axis axis)
{
    show(axis, limits_[index(axis)].min, limits_[index(axis)].max);
}

bool QcpAxisLimits::setByHand(Axis axis, double min, double max)
{
    if (!std::isfinite(min) || !std::isfinite(max))
        return false;
    show(axis, min, max);
    limits_[index(axis)].setByHand = !autoScaleY_;
    return true;
}

void QcpAxisLimits::setAutoScaleY(bool on)
{
    autoScaleY_ = on;
    // Off: the limits in force now stay, as limits set by hand do.
    for (const Axis axis : {Axis::Left, Axis::Right})
        limits_[index(axis)].setByHand = !on;
}

void QcpAxisLimits::fit(Axis axis, double low, double high)
{
    if (low <= high) {
        const QCPRange padded = paddedRange(low, high);
        show(axis, padded.lower, padded.upper);
    } else {
        showLastSet(axis);
    }
}

bool QcpAxisLimits::zoomed() const
{
    for (const Axis shown : {Axis::X, Axis::Left, Axis::Right}) {
        if (axis(shown)->range() != limits_[index(shown)].shown)
            return true;
    }
    return false;
}
