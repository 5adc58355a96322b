#pragma once

#include "chart/chart_data_array.h"
#include "records/record_set.h"

// Records first to last (inclusive) of a record set, by index.
struct RecordRange {
    qint64 first = 0;
    qint64 last = -1;
};

// The time label of record `index`; empty outside the set.
QString recordLabel(const RecordSet& records, qint64 index);

// The chart data of records first to last (inclusive) of `records`: views
// into its arrays and summaries, so the record set must outlive the binding. Indexes
// outside the set are left out, so a range that lies wholly outside it, or
// whose last record comes before its first, gives empty arrays.
ChartDataArray rangeChartData(const RecordSet& records, qint64 first, qint64 last);
