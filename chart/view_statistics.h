#pragma once

#include "records/record_set.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <limits>
#include <optional>
#include <span>

class ChartView;

// Count, extremes and sum of the values of one series that are numbers
// (a point with no value, NaN, is passed over).
struct SeriesStatistics {
    qsizetype count = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double sum = 0.0;

    double mean() const;
    // Takes in the values of another stretch of the same series.
    void add(const SeriesStatistics& other);
};

SeriesStatistics StatisticsOf(std::span<const double> values);

// What the chart shows between its X limits: the records first..last and,
// for each visible series, the statistics of its values there.
struct ViewStatistics {
    qsizetype first = 0;
    qsizetype last = -1; // below first: no record in view
    std::array<std::optional<SeriesStatistics>, SeriesCount> series;
};

// The index range in view and the statistics of the visible series over it,
// read through the chart's own accessors.
ViewStatistics StatisticsInView(const ChartView& chart);

// The statistics as tab-separated lines of text: the first and last time
// label with the span between them and the number of records, a header,
// then one line per visible series: name (unit), min, max, mean.
QString ViewStatisticsText(const ChartView& chart, const ViewStatistics& statistics);

// The unit of a series' values: degrees Celsius on the left axis, percent
// of humidity on the right one.
QString SeriesUnit(const ChartView& chart, int series);
