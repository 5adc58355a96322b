#pragma once

#include <QPointF>
#include <QRect>
#include <QSizeF>

// The chart's rectangle on the screen in whole pixels, from the chart's
// place on the screen and its size in twips: each figure divided by the
// twips per pixel and rounded to the nearest pixel, halves to the even one.
QRect captureRectFor(const QPointF& chartTopLeftTwips, const QSizeF& chartSizeTwips,
                     double twipsPerPixel);
