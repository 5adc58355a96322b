#pragma once

#include "chart/chart_view.h"

#include <array>

#include <qcustomplot.h>

// The limits of a chart's three axes: for each, the limits last set (by
// hand, by a fit to the data or by a binding) and the range shown for them.
// An axis reads back the limits last set until a zoom shows another range.
//
// - A minimum above the maximum turns the axis over; equal limits show a
//   small range around the value, and limits beyond 1e200 are shown
//   clamped, so that the axis always has a scale.
// - A Y axis whose limits were set by hand keeps them across fits, unless
//   fitting is automatic (setAutoScaleY): then every fit gives way to the
//   data.
// - A fit shows the data's range with a margin of a twentieth on each side,
//   rounded outward to a tenth of its order of magnitude.
class QcpAxisLimits {
public:
    using Axis = ChartView::Axis;

    explicit QcpAxisLimits(QCustomPlot* plot) : plot_(plot) {}

    QCPAxis* axis(Axis axis) const;

    // The limits last set while the axis shows them, else the range shown.
    double min(Axis axis) const;
    double max(Axis axis) const;

    // Shows `min` to `max` as the axis's limits.
    void show(Axis axis, double min, double max);
    // Shows the limits last set again.
    void showLastSet(Axis axis);
    // Limits set by hand: false, with nothing changed, unless both are finite.
    bool setByHand(Axis axis, double min, double max);
    // Whether fits to the data override the Y limits set by hand.
    bool autoScaleY() const { return autoScaleY_; }
    void setAutoScaleY(bool on);
    // Whether the Y axis keeps its limits at a fit.
    bool keepsLimits(Axis axis) const { return limits_[index(axis)].setByHand; }
    // Fits the Y axis to data from `low` to `high`; with low above high (no
    // data) it shows the limits last set.
    void fit(Axis axis, double low, double high);
    // Whether any axis shows another range than its limits: a zoom.
    bool zoomed() const;

private:
    struct Limits {
        double min = 0.0;
        double max = 1.0;
        QCPRange shown;
        bool setByHand = false;
    };

    static constexpr size_t index(Axis axis) { return static_cast<size_t>(axis); }

    QCustomPlot* plot_;
    std::array<Limits, 3> limits_;
    bool autoScaleY_ = false;
};
