#pragma once

#include "records/series_summary.h"

#include <span>

// A summary seen from a stretch of the array it summarises, the stretch
// starting at element `offset`: indices given and returned count from the
// stretch's start, and `values` in the queries is the stretch itself. The
// summary and the array must outlive the slice.
class SeriesSummarySlice {
public:
    SeriesSummarySlice() = default;
    SeriesSummarySlice(const SeriesSummary& summary, ValueSpan whole, qsizetype offset);

    // True when the summary describes the whole array (it was built over
    // an array of that length).
    bool isValid() const;

    // The index nearest to `index` at which one of the summary's smallest
    // blocks starts, counted from the stretch's start.
    qsizetype nearestBlockStart(qsizetype index) const;

    RunExtremes extremes(ValueSpan values, qsizetype from, qsizetype to) const;
    SeriesStatistics statistics(ValueSpan values, qsizetype from, qsizetype to) const;

private:
    const SeriesSummary* summary_ = nullptr;
    ValueSpan whole_;
    qsizetype offset_ = 0;
};
