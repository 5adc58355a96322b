#pragma once

#include "records/record_set.h"

#include <QString>

class ChartDataArray;
class ChartView;

// Which of the two chart windows a shared chart procedure serves.
enum class ChartWindowKind { Main, Range };

// Names of the six series, in series order: the legend's, and the headers
// of the main window's visibility grid (translated there, in the
// ChartOptionPanel context).
extern const char* const kSeriesNames[SeriesCount];
QString seriesLegendName(int series);

// Names the six series, puts the humidity series on the right axis and
// sets the axis titles.
void setupChartSeries(ChartView& chart);

// Background colours and 300 placeholder points with empty labels: zeros in
// the main window, no values in the range window.
void clearChart(ChartView& chart, ChartWindowKind kind);

// How new data relates to what the chart shows: other data, shown whole;
// or the same data with more records at its end, shown where the user was
// looking (ChartView::bindGrownData).
enum class ChartDataChange { Replaced, Grown };

// Hands six value arrays and the labels to the chart in one step, then
// names the series again. The chart draws from the arrays, so they must
// outlive the binding until the next one.
void bindChartData(ChartView& chart, const std::array<SeriesValues, SeriesCount>& values,
                   const LabelList& labels, ChartDataChange change = ChartDataChange::Replaced);
void bindChartData(ChartView& chart, const ChartDataArray& data,
                   ChartDataChange change = ChartDataChange::Replaced);
