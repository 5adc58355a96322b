/*
 * Thins a series to the line that is drawn, walking the pixel columns from left to right and
 * asking the summary for the extremes of each. sampleEvenLine replaces its output and uses point
 * indices as keys; sampleTimedRun appends, so that several runs can share one line, and takes its
 * keys from the map. In both, a cursor into the breaks only moves forward, which needs them in
 * ascending order, and a NaN value parts the line.
 */
#include "chart_qcp/qcp_line_sampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

void sampleEvenLine(ValueSpan values, const SeriesSummarySlice& summary, qsizetype first,
                    qsizetype count, double pixelsPerPoint, QVector<QPointF>& out,
                    std::span<const TimeGap> breaks)
{
    out.clear();
    if (count <= 0)
        return;
    // Negated so that NaN is caught along with zero and negative spacing.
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
            // The middle of the run in series indices: with first 100, from 4 and to 7 the points
            // are 104 to 106 and the key is 105.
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
        // At 0.4 pixels per point a column spans 2.5 points, so the columns end before points 3,
        // 5, 8 and 10. Multiplying afresh each time keeps rounding errors from adding up.
        const double boundary = std::ceil(static_cast<double>(column) * pointsPerPixel);
        qsizetype to = static_cast<qsizetype>(std::min(boundary, static_cast<double>(count)));
        if (snapToBlocks && to < count)
            to = summary.nearestBlockStart(first + to) - first;
        // Takes at least one point per turn, so the loop ends even where rounding or snapping puts
        // the boundary at or before `from`.
        to = std::clamp(to, from + 1, count);
        // A break inside the column parts it into runs of their own.
        for (; nextBreak != breaks.end() && nextBreak->before - first < to; ++nextBreak) {
            // With first 0, a column of points 10 to 19 and a break after 14 give the run 10 to
            // 14, a NaN at 14.5 and then the run 15 to 19. A break after 19 leaves nothing for the
            // append below.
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

void sampleTimedRun(ValueSpan values, const SeriesSummarySlice& summary, const XAxisMap& map,
                    const XAxisMap::Run& run, double low, double high, int columns,
                    QVector<QPointF>& out, std::span<const TimeGap> breaks)
{
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    // Nothing is appended for a run out of view; QcpSeriesPlot::sampleByTime tells this by the
    // unchanged size of the line.
    if (run.last < run.first || map.x(run.first) > high || map.x(run.last) < low)
        return;
    const qsizetype firstIn = map.firstFrom(run, low);
    const qsizetype lastIn = map.lastUpTo(run, high);
    // If the view falls between points 7 and 8, firstIn is 8 and lastIn is 7, so these two points
    // are taken and the line crosses the view. Two points are few enough to be drawn directly
    // below, so the column loop never sees this case.
    const qsizetype from = std::max(firstIn - 1, run.first);
    const qsizetype to = std::min(lastIn + 1, run.last);
    const auto valueAt = [&values](qsizetype i) {
        return i < static_cast<qsizetype>(values.size()) ? values[static_cast<size_t>(i)]
                                                         : kNoValue;
    };
    auto nextBreak =
        std::lower_bound(breaks.begin(), breaks.end(), from,
                         [](const TimeGap& gap, qsizetype at) { return gap.before < at; });
    // The line breaks halfway to the next point.
    const auto appendBreak = [&](qsizetype before) {
        out.append(QPointF((map.x(before) + map.x(std::min(before + 1, run.last))) / 2, kNoValue));
    };
    const auto breakAfter = [&](qsizetype point) {
        if (nextBreak != breaks.end() && nextBreak->before == point) {
            appendBreak(point);
            ++nextBreak;
        }
    };

    // With 500 columns, up to 1000 points are added as they are, since two per column would save
    // nothing.
    if (to - from + 1 <= 2 * static_cast<qsizetype>(std::max(columns, 1))) {
        for (qsizetype i = from; i <= to; ++i) {
            out.append(QPointF(map.x(i), valueAt(i)));
            breakAfter(i);
        }
        return;
    }

    const auto appendRun = [&](qsizetype a, qsizetype b) {
        const RunExtremes extremes = summary.extremes(values, a, b);
        if (extremes.isEmpty()) {
            out.append(QPointF(map.x(a), kNoValue));
            return;
        }
        const auto point = [&](qsizetype at, double value) {
            out.append(QPointF(map.x(at), value));
        };
        if (extremes.lowAt == extremes.highAt) {
            point(extremes.lowAt, extremes.low);
        } else if (extremes.lowAt < extremes.highAt) {
            point(extremes.lowAt, extremes.low);
            point(extremes.highAt, extremes.high);
        } else {
            point(extremes.highAt, extremes.high);
            point(extremes.lowAt, extremes.low);
        }
    };

    qsizetype at = firstIn;
    if (from < firstIn) {
        out.append(QPointF(map.x(from), valueAt(from)));
        breakAfter(from);
    }
    const double secondsPerColumn = (high - low) / std::max(columns, 1);
    for (int column = 1; at <= lastIn; ++column) {
        // From 0 to 1000 in 500 columns, the first column takes X from 0 up to but not including
        // 2. The last column takes all that remains, including a point exactly at `high`, so the
        // loop always ends.
        qsizetype next =
            column >= columns
                ? lastIn + 1
                : std::clamp(map.firstFrom(run, low + column * secondsPerColumn), at, lastIn + 1);
        // An empty column adds no NaN, so the line runs on across it.
        if (next == at)
            continue;
        // A break inside the column parts it into runs of their own.
        for (; nextBreak != breaks.end() && nextBreak->before < next; ++nextBreak) {
            // A second break after the same point would otherwise ask for an empty run.
            if (nextBreak->before < at)
                continue;
            appendRun(at, nextBreak->before + 1);
            appendBreak(nextBreak->before);
            at = nextBreak->before + 1;
        }
        if (at < next)
            appendRun(at, next);
        at = next;
    }
    // A break after lastIn was already added by the loop, so the line does not run across it to
    // this outer point.
    if (lastIn < to)
        out.append(QPointF(map.x(to), valueAt(to)));
}
