#pragma once

#include <qcustomplot.h>

// Reduces a run of points whose keys are evenly spaced (a chart's point
// indices), drawn `pixelsPerPoint` apart, to at most two points per pixel
// column: the column's lowest and highest point, in the order they come.
// Drawn as a line, they cover the same pixels as every point would, at a
// fraction of the cost. Missing values (NaN) never count as lowest or
// highest; a column holding nothing else gives one missing value, which
// breaks the line there. `out` is replaced.
void sampleEvenLine(const QCPGraphData* points, qsizetype count, double pixelsPerPoint,
                    QVector<QCPGraphData>& out);
