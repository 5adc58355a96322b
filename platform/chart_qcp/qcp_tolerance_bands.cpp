#include "chart_qcp/qcp_tolerance_bands.h"

#include "chart_qcp/qcp_column_spans.h"
#include "chart_qcp/qcp_series_plot.h"

#include <algorithm>
#include <cmath>

namespace {

// Light enough that the lines over it keep their contrast.
constexpr int kBandAlpha = 48;

// The band as one outline per run of neighbouring columns: a drawing (PDF,
// SVG, a printer) then holds a few shapes without seams between columns,
// rather than a rectangle per column.
void drawOutlines(QPainter* painter, QVector<QRectF> rects, const QColor& colour)
{
    std::sort(rects.begin(), rects.end(),
              [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    QVector<QPointF> top;
    QVector<QPointF> bottom;
    const auto flush = [&] {
        if (top.isEmpty())
            return;
        std::reverse(bottom.begin(), bottom.end());
        painter->drawPolygon(top + bottom);
        top.clear();
        bottom.clear();
    };
    for (qsizetype k = 0; k < rects.size(); ++k) {
        QRectF rect = rects[k];
        // A column with a resumed extent too: both as one.
        while (k + 1 < rects.size() && rects[k + 1].left() == rect.left())
            rect |= rects[++k];
        if (!top.isEmpty() && top.last().x() != rect.left())
            flush();
        top << rect.topLeft() << rect.topRight();
        bottom << rect.bottomLeft() << rect.bottomRight();
    }
    flush();
}

} // namespace

QcpToleranceBands::QcpToleranceBands(QCPAxisRect* axisRect, const QString& layer)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect)
{
}

QRect QcpToleranceBands::clipRect() const
{
    return axisRect_->rect();
}

void QcpToleranceBands::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

QVector<QRectF> QcpToleranceBands::bandRects(int index) const
{
    const Quantity& q = quantity(index);
    QVector<QRectF> rects;
    if (!q.band || !q.sv || !q.pv || !q.pv->visible() || !q.sv->valueAxis() || !q.pv->valueAxis())
        return rects;
    const QRect area = axisRect_->rect();
    const QcpColumnSpans spans(q.sv->pixelLine(), area.left(), area.width() + 1);
    const QCPAxis* svAxis = q.sv->valueAxis();
    const QCPAxis* pvAxis = q.pv->valueAxis();
    const ToleranceBand& band = *q.band;
    const auto add = [&](int column, double top, double bottom) {
        const double a = svAxis->pixelToCoord(top);
        const double b = svAxis->pixelToCoord(bottom);
        const double high = pvAxis->coordToPixel(band.highAt(std::max(a, b)));
        const double low = pvAxis->coordToPixel(band.lowAt(std::min(a, b)));
        if (!std::isfinite(high) || !std::isfinite(low))
            return;
        // Far beyond the plot the raster engine cannot fill; the clip cuts the rest.
        const double from = std::clamp(std::min(high, low), area.top() - 1.0, area.bottom() + 1.0);
        const double to = std::clamp(std::max(high, low), area.top() - 1.0, area.bottom() + 1.0);
        rects.append(
            QRectF(column, std::floor(from), 1.0, std::floor(to) - std::floor(from) + 1.0));
    };
    for (int c = 0; c < spans.count(); ++c) {
        if (spans.covers(static_cast<size_t>(c)))
            add(spans.left() + c, spans.top[static_cast<size_t>(c)],
                spans.bottom[static_cast<size_t>(c)]);
    }
    for (const QcpColumnSpans::Extent& extent : spans.resumed)
        add(extent.column, extent.top, extent.bottom);
    return rects;
}

void QcpToleranceBands::draw(QCPPainter* painter)
{
    for (int index = 0; index < static_cast<int>(quantities_.size()); ++index) {
        const QVector<QRectF> rects = bandRects(index);
        if (rects.isEmpty())
            continue;
        QColor colour = quantity(index).pv->pen().color();
        colour.setAlpha(kBandAlpha);
        // Each band by itself, so that where both lie they blend.
        if (painter->modes().testFlag(QCPPainter::pmVectorized))
            drawOutlines(painter, rects, colour);
        else
            fillColumnRects(painter, {{rects, colour}});
    }
}
