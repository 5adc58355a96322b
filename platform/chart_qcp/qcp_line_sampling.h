#pragma once

#include "chart/x_axis_map.h"
#include "records/series_summary_slice.h"
#include "records/time_gaps.h"
#include "records/value_span.h"

#include <QPointF>
#include <QVector>
#include <span>

// Reduces points first..first+count-1 of a series (keys are the point
// indices, drawn `pixelsPerPoint` apart; values past `values`' end are
// missing) to at most two points per pixel column: the column's lowest and
// highest point, in the order they come, as (key, value). Drawn as a line,
// they cover the same pixels as every point would. The extremes come from
// `summary`, built over `values`, so the cost follows the columns, not the
// points. Missing values never count as lowest or highest; a column
// holding nothing else gives one missing value, which breaks the line
// there. The line also breaks after point `before` of each of `breaks` (in
// order), with a missing value halfway to the next point, even where both
// sides fall in one column. `out` is replaced.
void sampleEvenLine(ValueSpan values, const SeriesSummarySlice& summary, qsizetype first,
                    qsizetype count, double pixelsPerPoint, QVector<QPointF>& out,
                    std::span<const TimeGap> breaks = {});

// On a time axis: appends to `out` the points of `run` that lie between X
// `low` and `high`, with one beyond each side so that the line reaches the
// edges, as (X, value). Where they are denser than two to a pixel column
// (`columns` columns from `low` to `high`), each column gives its lowest
// and highest point, as sampleEvenLine does, the columns' points found by
// binary search over the times. The line breaks after each of `breaks`.
void sampleTimedRun(ValueSpan values, const SeriesSummarySlice& summary, const XAxisMap& map,
                    const XAxisMap::Run& run, double low, double high, int columns,
                    QVector<QPointF>& out, std::span<const TimeGap> breaks = {});
