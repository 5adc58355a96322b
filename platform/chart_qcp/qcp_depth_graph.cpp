#include "platform/chart_qcp/qcp_depth_graph.h"

#include "platform/chart_qcp/qcp_line_sampling.h"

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
    const double pixelsPerPoint = pixelSpan / static_cast<double>(count - 1);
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
    // The ribbon is the line swept towards the back wall. Whatever of it the
    // line itself does not cover is also swept by the line's upper and lower
    // edge, one point per pixel column each; sweeping those instead keeps a
    // dense line (a solid band at full view) from filling every column's
    // whole height ten times over.
    QVector<QPointF> upper;
    QVector<QPointF> lower;
    upper.reserve(lines.size());
    lower.reserve(lines.size());
    const QPen front = painter->pen();
    painter->setPen(Qt::NoPen);
    painter->setBrush(front.color().lighter(150));
    const auto sweepEdges = [&] {
        sweep(painter, upper);
        if (lower != upper)
            sweep(painter, lower);
        upper.clear();
        lower.clear();
    };
    for (const QPointF& point : lines) {
        if (!drawable(point)) {
            sweepEdges();
        } else if (!upper.isEmpty() && std::floor(upper.last().x()) == std::floor(point.x())) {
            upper.last().ry() = std::min(upper.last().y(), point.y());
            lower.last().ry() = std::max(lower.last().y(), point.y());
        } else {
            upper.append(point);
            lower.append(point);
        }
    }
    sweepEdges();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(front);
}

void QcpDepthGraph::sweep(QCPPainter* painter, const QVector<QPointF>& edge) const
{
    // One quadrilateral per segment: a single path of thousands of
    // overlapping pieces takes the raster engine seconds to fill.
    const QPointF away(depth_, -depth_);
    for (qsizetype i = 1; i < edge.size(); ++i) {
        const QPointF quad[4] = {edge[i - 1], edge[i], edge[i] + away, edge[i - 1] + away};
        painter->drawPolygon(quad, 4);
    }
}

void QcpDepthGraph::drawRuns(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    QPen pen = painter->pen();
    const bool vector = painter->modes().testFlag(QCPPainter::pmVectorized);
    const bool thin = pen.widthF() <= 1.0;
    if (thin && !vector) {
        pen.setWidth(0); // a cosmetic pen takes the raster engine's fast path
        painter->setPen(pen);
    }
    QVector<QLineF> segments;
    qsizetype runStart = 0;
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
