#include "chart_qcp/qcp_line_sampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

void sampleEvenLine(std::span<const double> values, const SeriesSummarySlice& summary,
                    qsizetype first, qsizetype count, double pixelsPerPoint, QVector<QPointF>& out,
                    std::span<const TimeGap> breaks)
{
    out.clear();
    if (count <= 0)
        return;
    if (!(pixelsPerPoint > 0.0) || !std::isfinite(pixelsPerPoint))
        pixelsPerPoint = 1.0 / static_cast<double>(count); // all in one column
    const double pointsPerPixel = 1.0 / pixelsPerPoint;
    const auto columns =
        static_cast<qsizetype>(std::ceil(static_cast<double>(count) * pixelsPerPoint)) + 1;
    out.reserve(std::min(count, 2 * columns));
    // With this many points to a column, its edges move to the nearest start
    // of a summary block, less than a sixteenth of a pixel away, so that it
    // is answered from whole blocks without visiting points one by one.
    const bool snapToBlocks = pointsPerPixel >= 16.0 * SeriesSummary::kBlockSize;

    // Points [from, to) of the view as their lowest and highest point.
    const auto appendRun = [&](qsizetype from, qsizetype to) {
        const RunExtremes run = summary.extremes(values, first + from, first + to);
        if (run.isEmpty()) {
            const double middle = static_cast<double>(2 * first + from + to - 1) / 2;
            out.append(QPointF(middle, std::numeric_limits<double>::quiet_NaN()));
        } else if (run.lowAt == run.highAt) {
            out.append(QPointF(static_cast<double>(run.lowAt), run.low));
        } else if (run.lowAt < run.highAt) {
            out.append(QPointF(static_cast<double>(run.lowAt), run.low));
            out.append(QPointF(static_cast<double>(run.highAt), run.high));
        } else {
            out.append(QPointF(static_cast<double>(run.highAt), run.high));
            out.append(QPointF(static_cast<double>(run.lowAt), run.low));
        }
    };
    auto nextBreak =
        std::lower_bound(breaks.begin(), breaks.end(), first,
                         [](const TimeGap& gap, qsizetype at) { return gap.before < at; });

    qsizetype from = 0;
    for (qsizetype column = 1; from < count; ++column) {
        const double boundary = std::ceil(static_cast<double>(column) * pointsPerPixel);
        qsizetype to = static_cast<qsizetype>(std::min(boundary, static_cast<double>(count)));
        if (snapToBlocks && to < count)
            to = summary.nearestBlockStart(first + to) - first;
        to = std::clamp(to, from + 1, count);
        // A break inside the column parts it into runs of their own.
        for (; nextBreak != breaks.end() && nextBreak->before - first < to; ++nextBreak) {
            const qsizetype end = nextBreak->before - first + 1;
            appendRun(from, end);
            out.append(QPointF(static_cast<double>(nextBreak->before) + 0.5,
                               std::numeric_limits<double>::quiet_NaN()));
            from = end;
        }
        if (from < to)
            appendRun(from, to);
        from = to;
    }
}
