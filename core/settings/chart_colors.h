#pragma once

#include "records/record_set.h"
#include "settings/colour.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// One line of ChartColor.CFG: "column,colour".
struct ColourLine {
    int column = 0;
    Colour colour = 0;
};

// Reads one line; no value for a bad line (no comma, a column outside 1 to
// 6, or a colour that is negative or beyond 32 bits).
std::optional<ColourLine> parseColourLine(const QString& line);

// What ChartColor.CFG holds: its lines up to the first bad one, and
// whether every line was good.
struct ChartColorFile {
    QList<ColourLine> lines;
    bool complete = true;
};

// Reads ChartColor.CFG; no value when it cannot be read.
std::optional<ChartColorFile> readChartColors(const QString& programFolder);

// Rewrites ChartColor.CFG with one line per series colour, in series order;
// false when that failed, and the old file is then kept as it was.
bool saveChartColors(const QString& programFolder, const std::array<Colour, SeriesCount>& colours);
