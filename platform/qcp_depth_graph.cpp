/*
 * Thins a graph's line before drawing when its points lie closer than about half a pixel, then
 * paints it with an optional slanted ribbon behind it. QCustomPlot first asks for the line data,
 * which is taken from the base class for sparse data or from a kept sample for dense data. The
 * plot step then fills the ribbon and strokes the line over it, both leaving gaps at non-finite
 * points.
 */
#include "platform/qcp_depth_graph.h"

#include "platform/qcp_line_sampling.h"

#include <algorithm>
#include <cmath>

void QcpDepthGraph::getOptimizedLineData(QVector<QCPGraphData>* lineData,
                                         const QCPGraphDataContainer::const_iterator& begin,
                                         const QCPGraphDataContainer::const_iterator& end) const
{
    const QCPAxis* keys = keyAxis();
    const qsizetype count = end - begin;
    if (!lineData || !keys || count < 2)
        return QCPGraph::getOptimizedLineData(lineData, begin, end);
    const double pixelSpan =
        std::abs(keys->coordToPixel((end - 1)->key) - keys->coordToPixel(begin->key));
    // Fewer than two points per pixel: every point is drawn.
    if (static_cast<double>(count) < 2 * pixelSpan + 2)
        return QCPGraph::getOptimizedLineData(lineData, begin, end);

    const qsizetype first = begin - mDataContainer->constBegin();
    // The count is at least 2 here, so the divisor is never zero. With 1002 points over 500 pixels
    // the spacing is 500 / 1001, just under half a pixel; 1001 points would have gone to the base
    // class.
    const double pixelsPerPoint = pixelSpan / static_cast<double>(count - 1);
    // The sample is made again when the start, count or spacing differs, so repeated repaints at
    // one scale skip the sampling.
    if (!sampled_ || sampled_->first != first || sampled_->count != count ||
        sampled_->pixelsPerPoint != pixelsPerPoint) {
        sampled_.emplace(Sampled{first, count, pixelsPerPoint, {}});
        sampleEvenLine(&*begin, count, pixelsPerPoint, sampled_->line);
    }
    *lineData = sampled_->line;
}

namespace {

bool drawable(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

void QcpDepthGraph::drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    if (painter->pen().style() == Qt::NoPen)
        return;
    applyDefaultAntialiasingHint(painter);
    if (depth_ > 0)
        drawRibbon(painter, lines);
    drawRuns(painter, lines);
}

void QcpDepthGraph::drawRibbon(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    // One quadrilateral per segment, between the line and its copy moved
    // towards the back wall. Filled one by one: a single path of thousands
    // of overlapping pieces takes the raster engine seconds.
    const QPointF away(depth_, -depth_);
    const QPen front = painter->pen();
    painter->setPen(Qt::NoPen);
    painter->setBrush(front.color().lighter(150));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QPointF& from = lines[i - 1];
        const QPointF& to = lines[i];
        if (!drawable(from) || !drawable(to))
            continue;
        // The corners go round the outline, so the sides do not cross. At depth 10, (0,50) to
        // (20,40) continues to (30,30) and (10,40).
        const QPointF quad[4] = {from, to, to + away, from + away};
        painter->drawPolygon(quad, 4);
    }
    painter->setBrush(Qt::NoBrush);
    // drawRuns reads its pen from the painter, so the line's pen must be back by then.
    painter->setPen(front);
}

void QcpDepthGraph::drawRuns(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    QPen pen = painter->pen();
    const bool vector = painter->modes().testFlag(QCPPainter::pmVectorized);
    const bool thin = pen.widthF() <= 1.0;
    // Vector output keeps the real width, since a cosmetic pen ignores scaling.
    if (thin && !vector) {
        pen.setWidth(0); // a cosmetic pen takes the raster engine's fast path
        painter->setPen(pen);
    }
    QVector<QLineF> segments;
    qsizetype runStart = 0;
    // The extra pass at i == size closes a run that reaches the last point. Of six points with
    // only the fourth non-finite, runs of 3 and 2 are drawn; a lone point draws nothing.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i < lines.size() && drawable(lines[i]))
            continue;
        const qsizetype runLength = i - runStart;
        if (runLength >= 2) {
            if (thin || vector) {
                painter->drawPolyline(lines.constData() + runStart, static_cast<int>(runLength));
            } else {
                segments.clear();
                for (qsizetype j = runStart + 1; j < i; ++j)
                    segments.append(QLineF(lines[j - 1], lines[j]));
                painter->drawLines(segments);
            }
        }
        runStart = i + 1;
    }
}
