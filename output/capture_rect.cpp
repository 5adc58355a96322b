#include "output/capture_rect.h"

#include <cmath>

namespace {

int toPixels(double twips, double twipsPerPixel)
{
    // nearbyint rounds halves to the even neighbour in the default mode.
    return static_cast<int>(std::nearbyint(twips / twipsPerPixel));
}

} // namespace

QRect CaptureRectFor(const QPointF& chartTopLeftTwips, const QSizeF& chartSizeTwips,
                     double twipsPerPixel)
{
    return QRect(toPixels(chartTopLeftTwips.x(), twipsPerPixel),
                 toPixels(chartTopLeftTwips.y(), twipsPerPixel),
                 toPixels(chartSizeTwips.width(), twipsPerPixel),
                 toPixels(chartSizeTwips.height(), twipsPerPixel));
}
