#pragma once

#include "chart/x_axis_map.h"
#include "records/record_set.h"
#include "records/series_statistics.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class ChartView;

// What the chart shows between its X limits: the records first..last and,
// for each visible series, the statistics of its values there.
struct ViewStatistics {
    qsizetype first = 0;
    qsizetype last = -1; // below first: no record in view
    std::array<std::optional<SeriesStatistics>, SeriesCount> series;
    GapTotals gaps; // between the records in view
};

// The index range in view and the statistics of the visible series over it,
// from the chart's summaries: a view of millions of records costs no more
// than one of a few; likewise the gaps in view. Points without a time label are no records: the
// blank chart shown before a file is loaded has no records in view.
ViewStatistics statisticsInView(const ChartView& chart);

// The statistics as tab-separated lines of text: the first and last time
// label with the span between them and the number of records, a line on
// the gaps in time among them when there are any, a header,
// then one line per visible series: name (unit), min, max, mean.
QString viewStatisticsText(const ChartView& chart, const ViewStatistics& statistics);

// The unit of a series' values: an MV is the controller's output in percent
// of its range; an SV or PV has its axis's unit, degrees Celsius on the
// left axis, percent of humidity on the right one.
QString seriesUnit(const ChartView& chart, int series);
