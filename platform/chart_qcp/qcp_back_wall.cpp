/*
 * Paints the shaded box behind the plot area afresh from the axis rect's current rectangle at each
 * draw, filling the three faces before outlining them so that no fill covers an edge.
 */
#include "chart_qcp/qcp_back_wall.h"

QcpBackWall::QcpBackWall(QCPAxisRect* axisRect, const QString& layer)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect)
{
}

void QcpBackWall::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

void QcpBackWall::draw(QCPPainter* painter)
{
    const QRectF front = axisRect_->rect();
    // A depth as large as the plot area would leave the back wall empty or turned inside out.
    if (depth_ <= 0 || front.width() <= depth_ || front.height() <= depth_)
        return;
    // The back wall shares the front's top and right edges: depth 10 on a 400 by 300 front at the
    // origin spans x 10 to 400, y 0 to 290.
    const QRectF back = front.adjusted(depth_, 0, 0, -depth_);
    const QPolygonF sideWall{front.topLeft(), back.topLeft(), back.bottomLeft(),
                             front.bottomLeft()};
    const QPolygonF floor{front.bottomLeft(), back.bottomLeft(), back.bottomRight(),
                          front.bottomRight()};

    painter->setPen(Qt::NoPen);
    painter->setBrush(wallColor_.darker(104));
    painter->drawRect(back);
    painter->setBrush(wallColor_.darker(118));
    painter->drawPolygon(sideWall);
    painter->setBrush(wallColor_.darker(130));
    painter->drawPolygon(floor);

    painter->setPen(QPen(wallColor_.darker(175), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(back);
    painter->drawLine(front.bottomLeft(), back.bottomLeft());
    painter->drawLine(front.topLeft(), back.topLeft());
    painter->drawLine(front.bottomRight(), back.bottomRight());
}
