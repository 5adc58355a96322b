#include "platform/chart_qcp/qcp_line_sampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

void sampleEvenLine(const QCPGraphData* points, qsizetype count, double pixelsPerPoint,
                    QVector<QCPGraphData>& out)
{
    out.clear();
    if (count <= 0)
        return;
    if (!(pixelsPerPoint > 0.0) || !std::isfinite(pixelsPerPoint))
        pixelsPerPoint = 1.0 / static_cast<double>(count); // all in one column
    const double pointsPerPixel = 1.0 / pixelsPerPoint;
    const auto columns = static_cast<qsizetype>(std::ceil(count * pixelsPerPoint)) + 1;
    out.reserve(std::min(count, 2 * columns));

    qsizetype from = 0;
    for (qsizetype column = 1; from < count; ++column) {
        const double boundary = std::ceil(static_cast<double>(column) * pointsPerPixel);
        const qsizetype to =
            std::clamp(static_cast<qsizetype>(std::min(boundary, static_cast<double>(count))),
                       from + 1, count);
        // Comparisons with NaN are false, so a missing value never wins.
        const QCPGraphData* lowest = nullptr;
        const QCPGraphData* highest = nullptr;
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const QCPGraphData* p = points + from; p != points + to; ++p) {
            if (p->value < low) {
                low = p->value;
                lowest = p;
            }
            if (p->value > high) {
                high = p->value;
                highest = p;
            }
        }
        if (!lowest && !highest) {
            const double middle = (points[from].key + points[to - 1].key) / 2;
            out.append(QCPGraphData(middle, std::numeric_limits<double>::quiet_NaN()));
        } else if (!lowest || !highest || lowest == highest) {
            // One value, or an infinity that only one of the tests took.
            out.append(lowest ? *lowest : *highest);
        } else {
            out.append(*std::min(lowest, highest));
            out.append(*std::max(lowest, highest));
        }
        from = to;
    }
}
