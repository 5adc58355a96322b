#pragma once

class QCustomPlot;
class QString;

// The chart written as a drawing at its on-screen size: lines, shapes and
// text as the chart paints them, never a picture of its pixels, so that it
// stays sharp at any zoom and its text can be searched. A `footer` line
// goes in a strip under the chart (none when it is empty). False when the
// file could not be written.
bool saveChartSvg(QCustomPlot& plot, const QString& fileName, const QString& footer);
bool saveChartPdf(QCustomPlot& plot, const QString& fileName, const QString& footer);
