#pragma once

class QCustomPlot;
class QString;

// The chart written as a drawing at its on-screen size: lines, shapes and
// text as the chart paints them, never a picture of its pixels, so that it
// stays sharp at any zoom and its text can be searched. False when the
// file could not be written.
bool saveChartSvg(QCustomPlot& plot, const QString& fileName);
bool saveChartPdf(QCustomPlot& plot, const QString& fileName);
