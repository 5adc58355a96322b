#pragma once

#include "records/series_summary.h"
#include "records/series_summary_slice.h"
#include "records/value_span.h"

#include <span>
#include <vector>

// The points of one chart series: a view of the caller's array when bound
// (the array must outlive the binding until the next one), or a store of
// the chart's own for placeholder points. Points past the array's
// end have no value (NaN). Drawing and statistics go through a summary:
// the caller's when it gives one with the array, else one built here.
class QcpSeriesValues {
public:
    // Refers to `values` for the first of `count` points; `summary`, when
    // valid, is that of the array `values` is a stretch of.
    void bind(ValueSpan values, qsizetype count, const SeriesSummarySlice& summary = {});
    // Keeps `values` in the chart's own store.
    void own(std::vector<double> values);

    qsizetype size() const { return count_; }
    // No value outside the points.
    double at(qsizetype point) const;

    // The points that have an array element behind them, and their summary.
    ValueSpan known() const { return known_; }
    const SeriesSummarySlice& summary() const { return summary_; }
    // Statistics of points [from, to).
    SeriesStatistics statistics(qsizetype from, qsizetype to) const;
    // The lowest and highest finite value; low > high when there is none.
    double finiteLow() const { return finiteLow_; }
    double finiteHigh() const { return finiteHigh_; }
    // Changes with every new binding or store, for caches of drawn lines.
    quint64 version() const { return version_; }

    // Bytes held beside the caller's array and summary.
    qsizetype memoryUsed() const;

private:
    // Takes `summary`, or summarises the known points when it is not valid.
    void renew(const SeriesSummarySlice& summary = {});

    ValueSpan known_;
    std::vector<double> owned_;
    qsizetype count_ = 0;
    SeriesSummary ownSummary_;
    SeriesSummarySlice summary_;
    double finiteLow_ = 0.0;
    double finiteHigh_ = -1.0;
    quint64 version_ = 0;
};
