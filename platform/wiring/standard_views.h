#pragma once

struct AppContext;

// Wires the context's chart and grid factories to the QCustomPlot chart
// and the Qt grid; the chart prints to the context's print target.
void useStandardViews(AppContext& context);
