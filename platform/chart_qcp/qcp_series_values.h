#pragma once

#include "platform/chart_qcp/qcp_min_max_pyramid.h"

#include <span>
#include <vector>

// The points of one chart series: a view of the caller's array when bound
// (the array must outlive the binding until the next one), or a store of
// the chart's own for points written one by one. Points past the array's
// end have no value (NaN). A summary for drawing is built with the data.
class QcpSeriesValues {
public:
    // Refers to `values` for the first of `count` points.
    void bind(std::span<const double> values, qsizetype count);
    // Keeps `values` in the chart's own store.
    void own(std::vector<double> values);

    qsizetype size() const { return count_; }
    // No value outside the points.
    double at(qsizetype point) const;
    // Changes one point, moving the values into the chart's own store first.
    void set(qsizetype point, double value);

    // The points that have an array element behind them, and their summary.
    std::span<const double> known() const { return known_; }
    const QcpMinMaxPyramid& summary() const { return summary_; }
    // Changes with every new binding or value, for caches of drawn lines.
    quint64 version() const { return version_; }

    // Bytes held beside the caller's array.
    qsizetype memoryUsed() const;

private:
    void renew();

    std::span<const double> known_;
    std::vector<double> owned_;
    qsizetype count_ = 0;
    QcpMinMaxPyramid summary_;
    quint64 version_ = 0;
};
