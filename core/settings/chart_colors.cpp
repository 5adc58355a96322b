/*
 * Turns "column,colour" text lines into checked pairs and back. Reading passes the file's lines
 * one by one through parseColourLine and stops at the first it refuses, keeping the pairs gathered
 * before it. Saving builds its lines straight from the array and hands them over in one write.
 */
#include "settings/chart_colors.h"

#include "records/record_set.h"
#include "records/text_number.h"
#include "settings/settings_paths.h"
#include "settings/text_settings_file.h"

#include <cmath>
#include <limits>

std::optional<ColourLine> parseColourLine(const QString& line)
{
    const QStringList pieces = line.split(QLatin1Char(','));
    if (pieces.size() < 2)
        return std::nullopt;
    const double column = std::round(textToNumber(QStringView(pieces[0])));
    const double colour = std::round(textToNumber(QStringView(pieces[1])));
    // Both values are rounded first, so a column of 0.6 counts as 1. The range is tested on the
    // double, because casting one beyond the target type's range is undefined.
    if (column < 1 || column > int(SeriesCount))
        return std::nullopt;
    if (colour < 0 || colour > std::numeric_limits<Colour>::max())
        return std::nullopt;
    return ColourLine{static_cast<int>(column), static_cast<Colour>(colour)};
}

std::optional<ChartColorFile> readChartColors(const QString& programFolder)
{
    const auto lines = readSettingsLines(settingsPath(programFolder, SettingsFile::ChartColor));
    if (!lines)
        return std::nullopt;
    ChartColorFile file;
    for (const QString& text : *lines) {
        const auto line = parseColourLine(text);
        if (!line) {
            file.complete = false;
            break;
        }
        file.lines.append(*line);
    }
    return file;
}

bool saveChartColors(const QString& programFolder, const std::array<Colour, SeriesCount>& colours)
{
    QStringList lines;
    // Columns count from 1 in the file and from 0 in the array: column 1 takes colours[0].
    for (int column = 1; column <= SeriesCount; ++column) {
        lines.append(numberToText(qint64(column)) + QLatin1Char(',') +
                     numberToText(qint64(colours[size_t(column - 1)])));
    }
    return writeSettingsLines(settingsPath(programFolder, SettingsFile::ChartColor), lines);
}
