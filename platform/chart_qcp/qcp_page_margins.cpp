/*
 * Each side is first brought within its own limits, then each opposite pair is shrunk if it takes
 * too much of the page, so the second step can rely on sides that are numbers.
 */
#include "chart_qcp/qcp_page_margins.h"

#include <algorithm>
#include <cmath>

namespace {

double clampSide(double wanted, double least, double most)
{
    // A NaN would pass through std::clamp unchanged, as every comparison with it is false.
    if (std::isnan(wanted))
        return least;
    return std::clamp(wanted, least, std::max(least, most));
}

// Shrinks two opposite sides together until `printable` of `length` is left.
void leaveRoom(double& first, double& second, double firstLeast, double secondLeast, double length,
               double printable)
{
    // With a length of 210, 50 to keep and sides of 120 and 80, room is 160 and the factor 0.8,
    // giving 96 and 64.
    const double room = std::max(length - std::min(printable, length), firstLeast + secondLeast);
    if (first + second <= room)
        return;
    const double factor = room / (first + second);
    first = std::max(first * factor, firstLeast);
    second = std::max(second * factor, secondLeast);
}

} // namespace

QMarginsF fitPageMargins(const QMarginsF& wanted, const QSizeF& page, const QMarginsF& minimum,
                         double leastPrintable)
{
    double left = clampSide(wanted.left(), minimum.left(), page.width());
    double right = clampSide(wanted.right(), minimum.right(), page.width());
    double top = clampSide(wanted.top(), minimum.top(), page.height());
    double bottom = clampSide(wanted.bottom(), minimum.bottom(), page.height());
    leaveRoom(left, right, minimum.left(), minimum.right(), page.width(), leastPrintable);
    leaveRoom(top, bottom, minimum.top(), minimum.bottom(), page.height(), leastPrintable);
    return {left, top, right, bottom};
}
