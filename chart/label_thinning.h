#pragma once

#include <QtGlobal>

// Which point indices of the X axis carry a text label: `count` indices
// from `first` on, `step` apart.
struct LabelSpacing {
    qint64 first = 0;
    qint64 step = 1;
    qint64 count = 0;
};

// Chooses the labelled indices of the visible index range [low, high],
// drawn over `axisPixels`, for labels at most `labelPixels` wide that keep
// `gapPixels` between neighbours. The step is the smallest of 1, 2, 5 x 10^k
// that leaves room for a label, and only its multiples carry a label, so
// panning at one zoom keeps every label where it was. Indices outside
// 0..pointCount-1 get none.
LabelSpacing thinLabels(double low, double high, qint64 pointCount, double axisPixels,
                        double labelPixels, double gapPixels);
