#pragma once

#include "chart/chart_data_array.h"

class QWidget;

// Names a chart's widget for screen readers and describes what it shows:
// the six series and the span of the records bound to it.
void describeChart(QWidget* chart, const ChartDataArray& data);
