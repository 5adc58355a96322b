#include "chart/capture_rect.h"

#include <cmath>

namespace {

int toPixels(double twips, double twipsPerPixel)
{
    // nearbyint rounds halves to the even neighbour in the default mode.
    return static_cast<int>(std::nearbyint(twips / twipsPerPixel));
}

} // namespace

QRect captureRectFor(const QPointF& chartTopLeftTwips, const QSizeF& chartSizeTwips,
                     double twipsPerPixel)
{
    return QRect(toPixels(chartTopLeftTwips.x(), twipsPerPixel),
                 toPixels(chartTopLeftTwips.y(), twipsPerPixel),
                 toPixels(chartSizeTwips.width(), twipsPerPixel),
                 toPixels(chartSizeTwips.height(), twipsPerPixel));
}
