#include "chart/label_thinning.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond this many indices per label the axis is zoomed out past any data
// this chart can hold; the 1-2-5 search below stays far from overflow.
constexpr double kLargestStep = 1e15;

qint64 niceStepAtLeast(double wanted)
{
    for (qint64 decade = 1;; decade *= 10) {
        for (const qint64 mantissa : {1, 2, 5}) {
            if (static_cast<double>(mantissa * decade) >= wanted)
                return mantissa * decade;
        }
    }
}

} // namespace

LabelSpacing thinLabels(double low, double high, qint64 pointCount, double axisPixels,
                        double labelPixels, double gapPixels)
{
    if (pointCount <= 0 || !(axisPixels > 0) || !std::isfinite(axisPixels) ||
        !std::isfinite(low) || !std::isfinite(high) || !(high > low))
        return {};

    // At least a pixel per label, so that empty labels never put a tick on
    // each of a million points.
    const double spacing = std::max(std::max(labelPixels, 0.0) + std::max(gapPixels, 0.0), 1.0);
    const double indicesPerLabel = spacing * (high - low) / axisPixels;
    if (!(indicesPerLabel < kLargestStep))
        return {};
    const qint64 step = niceStepAtLeast(indicesPerLabel);

    const double firstVisible = std::max(std::ceil(low), 0.0);
    const double lastVisible = std::min(std::floor(high), static_cast<double>(pointCount - 1));
    if (lastVisible < firstVisible)
        return {0, step, 0};
    const auto from = static_cast<qint64>(firstVisible);
    const auto to = static_cast<qint64>(lastVisible);
    const qint64 first = (from + step - 1) / step * step;
    if (first > to)
        return {first, step, 0};
    return {first, step, (to - first) / step + 1};
}
