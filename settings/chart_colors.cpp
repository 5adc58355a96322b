/*
 * Moves the series colours between a text file of "column,colour" lines and the colour grid, whose
 * row 1 holds one cell per series. Loading parses each line, puts the colour into its cell and
 * passes what the cell then holds on to the chart, between beginData and endData. Saving reads the
 * cells alone. Both move the grid's current cell and do not put it back.
 */
#include "settings/chart_colors.h"

#include "chart/chart_view.h"
#include "grid/grid_view.h"
#include "records/record_set.h"
#include "records/text_number.h"
#include "settings/settings_paths.h"
#include "settings/text_settings_file.h"

#include <cmath>
#include <limits>

std::optional<ColourLine> ParseColourLine(const QString& line)
{
    // Pieces after the second are ignored, so "2,255,x" reads as column 2, colour 255.
    const QStringList pieces = line.split(QLatin1Char(','));
    if (pieces.size() < 2)
        return std::nullopt;
    const double column = std::round(TextToNumber(QStringView(pieces[0])));
    const double colour = std::round(TextToNumber(QStringView(pieces[1])));
    // Tested after rounding: 6.4 passes as column 6, while a blank piece reads 0 and is refused.
    if (column < 1 || column > int(SeriesCount))
        return std::nullopt;
    // Tested while still a double, since converting a value beyond the range of Colour would be
    // undefined.
    if (colour < 0 || colour > std::numeric_limits<Colour>::max())
        return std::nullopt;
    return ColourLine{static_cast<int>(column), static_cast<Colour>(colour)};
}

bool LoadChartColors(const QString& programFolder, GridView& colourGrid, ChartView& chart)
{
    // Read before anything is touched, so an unreadable file leaves the grid and the chart as they
    // were.
    const auto lines = ReadSettingsLines(SettingsPath(programFolder, SettingsFile::ChartColor));
    if (!lines)
        return false;
    colourGrid.setGridRow(1);
    bool ok = true;
    chart.beginData(ChartView::DataKind::Colors, SeriesCount, 1);
    for (const QString& text : *lines) {
        const auto line = ParseColourLine(text);
        if (!line) {
            ok = false;
            break;
        }
        // The colour reaches the chart as the cell holds it.
        colourGrid.setGridCol(line->column);
        colourGrid.setCellBackColor(line->colour);
        // Grid columns count from 1, chart series from 0.
        chart.setSeriesColor(colourGrid.gridCol() - 1, RebuildColour(colourGrid.cellBackColor()));
    }
    // Closed on failure too, so the colours read so far reach the chart and
    // the grid refilled from the chart agrees with them.
    chart.endData(ChartView::DataKind::Colors);
    return ok;
}

bool SaveChartColors(const QString& programFolder, GridView& colourGrid)
{
    QStringList lines;
    colourGrid.setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        colourGrid.setGridCol(column);
        lines.append(NumberToText(qint64(column)) + QLatin1Char(',') +
                     NumberToText(qint64(colourGrid.cellBackColor())));
    }
    return WriteSettingsLines(SettingsPath(programFolder, SettingsFile::ChartColor), lines);
}
