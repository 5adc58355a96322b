/*
 * Holds the points of one series as a span, over the caller's array or over a vector of its own,
 * and keeps a summary and the finite limits in step with it. bind() and own() set the span first
 * and then call renew(), which derives the rest from it.
 */
#include "chart_qcp/qcp_series_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

void QcpSeriesValues::bind(ValueSpan values, qsizetype count, const SeriesSummarySlice& summary)
{
    owned_ = {};
    count_ = std::max<qsizetype>(count, 0);
    // With 6 values and a count of 10, points 6 to 9 exist, but at() gives NaN for them.
    known_ = values.subspan(0, std::min(values.size(), static_cast<size_t>(count_)));
    renew(summary);
}

void QcpSeriesValues::own(std::vector<double> values)
{
    owned_ = std::move(values);
    count_ = static_cast<qsizetype>(owned_.size());
    // Taken after the move, since the span points into owned_.
    known_ = owned_;
    renew();
}

double QcpSeriesValues::at(qsizetype point) const
{
    if (point < 0 || point >= static_cast<qsizetype>(known_.size()))
        return std::numeric_limits<double>::quiet_NaN();
    return known_[static_cast<size_t>(point)];
}

SeriesStatistics QcpSeriesValues::statistics(qsizetype from, qsizetype to) const
{
    return summary_.statistics(known_, from, to);
}

void QcpSeriesValues::renew(const SeriesSummarySlice& summary)
{
    if (summary.isValid()) {
        ownSummary_ = {};
        summary_ = summary;
    } else {
        ownSummary_.build(known_);
        summary_ = {ownSummary_, known_, 0};
    }
    const RunExtremes run = summary_.extremes(known_, 0, static_cast<qsizetype>(known_.size()));
    finiteLow_ = run.isEmpty() ? 0.0 : run.low;
    finiteHigh_ = run.isEmpty() ? -1.0 : run.high;
    if (!std::isfinite(finiteLow_) || !std::isfinite(finiteHigh_)) {
        // An infinity among the values: the limits are those of the finite
        // values.
        finiteLow_ = std::numeric_limits<double>::infinity();
        // With no finite value at all, low stays above high, as for an empty series.
        finiteHigh_ = -finiteLow_;
        for (const double v : known_) {
            if (std::isfinite(v)) {
                finiteLow_ = std::min(finiteLow_, v);
                finiteHigh_ = std::max(finiteHigh_, v);
            }
        }
    }
    ++version_;
}

qsizetype QcpSeriesValues::memoryUsed() const
{
    return static_cast<qsizetype>(owned_.capacity() * sizeof(double)) + ownSummary_.memoryUsed();
}
