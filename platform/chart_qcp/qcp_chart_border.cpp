#include "chart_qcp/qcp_chart_border.h"

QcpChartBorder::QcpChartBorder(QCustomPlot* plot, const QString& layer) : QCPLayerable(plot, layer)
{
}

QRect QcpChartBorder::clipRect() const
{
    // The layer clips one pixel above what this returns; reach the bottom row.
    return mParentPlot->viewport().adjusted(0, 0, 0, 1);
}

void QcpChartBorder::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

void QcpChartBorder::draw(QCPPainter* painter)
{
    // Four filled strips rather than a wide pen, so the frame covers exactly
    // the outer kWidth pixels on every side.
    const QRectF all(mParentPlot->viewport());
    const QBrush brush(color_);
    painter->fillRect(QRectF(all.left(), all.top(), all.width(), kWidth), brush);
    painter->fillRect(QRectF(all.left(), all.bottom() - kWidth, all.width(), kWidth), brush);
    painter->fillRect(QRectF(all.left(), all.top(), kWidth, all.height()), brush);
    painter->fillRect(QRectF(all.right() - kWidth, all.top(), kWidth, all.height()), brush);
}
