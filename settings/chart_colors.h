#pragma once

#include "chart/colour.h"

#include <QString>
#include <optional>

class ChartView;
class GridView;

// One line of ChartColor.CFG: "column,colour".
struct ColourLine {
    int column = 0;
    Colour colour = 0;
};

// Reads one line; no value for a bad line (no comma, a column outside 1 to
// 6, or a colour that is negative or beyond 32 bits).
std::optional<ColourLine> ParseColourLine(const QString& line);

// Reads ChartColor.CFG into the colour grid and the chart's series colours.
// Stops at the first bad line and reports failure; the colours of the lines
// before it stay on the grid and the chart.
bool LoadChartColors(const QString& programFolder, GridView& colourGrid, ChartView& chart);

// Rewrites ChartColor.CFG from the six cells of the colour grid; false when
// that failed, and the old file is then kept as it was.
bool SaveChartColors(const QString& programFolder, GridView& colourGrid);
