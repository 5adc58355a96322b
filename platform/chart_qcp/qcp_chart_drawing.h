#pragma once

class QCustomPlot;
class QPainter;
class QRectF;
class QSize;
class QString;

// Draws the chart, laid out at `layout` pixels, into `target` on a painter
// of any resolution (a printer's, a PDF's), keeping its proportions: text
// and lines are sized as on the screen and scaled with the chart, as
// vector drawing.
void drawChartScaled(QCustomPlot& plot, const QSize& layout, QPainter& painter,
                     const QRectF& target);

// The chart written as a drawing at its on-screen size: lines, shapes and
// text as the chart paints them, never a picture of its pixels, so that it
// stays sharp at any zoom and its text can be searched. A `footer` line
// goes in a strip under the chart (none when it is empty). False when the
// file could not be written.
bool saveChartSvg(QCustomPlot& plot, const QString& fileName, const QString& footer);
bool saveChartPdf(QCustomPlot& plot, const QString& fileName, const QString& footer);
