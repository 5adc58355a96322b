#pragma once

#include <QString>
#include <functional>
#include <vector>

// Chooses which points of the visible index range [low, high], drawn over
// `axisPixels`, carry their text label, for labels at most `labelPixels`
// wide that keep `gapPixels` between neighbours. `labelAt` gives a point's
// label.
//
// Labels are as dense as fits: neighbours are at least the smallest whole
// number of points apart that leaves room for a label. Where the labels
// are dates and times at one regular step ("yyyy/MM/dd HH:mm:ss", seconds
// optional, any separators), the labelled points are those whose time is a
// multiple of a round step (1, 2, 5, 10, 15, 30 s or min; 1, 2, 3, 6, 12 h;
// 1, 2, 7 days) when one of them is not far above the smallest step;
// otherwise the multiples of the smallest step. Either way a
// label keeps its point while the view pans at one zoom. The first and the
// last point are labelled too when in view and there is room. Indices
// outside 0..pointCount-1 get none. Returned in increasing order.
std::vector<qint64> chooseLabelledPoints(double low, double high, qint64 pointCount,
                                         double axisPixels, double labelPixels, double gapPixels,
                                         const std::function<QString(qint64)>& labelAt);

// Seconds from 1970-01-01 00:00:00 of a label "yyyy/MM/dd HH:mm[:ss]" read
// as a plain calendar time (no time zone), or -1 when it is not one.
qint64 labelSeconds(const QString& label);
