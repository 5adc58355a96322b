#pragma once

#include <qcustomplot.h>

// The 3D view's box around the plot area: a back wall set in by the depth
// up and to the right, joined to the front by a shaded floor and side wall.
// Drawn under the grid and the curves.
class QcpBackWall : public QCPLayerable {
public:
    QcpBackWall(QCPAxisRect* axisRect, const QString& layer);

    void setDepth(int pixels) { depth_ = pixels; }
    // The colour the walls are shaded from.
    void setWallColor(const QColor& colour) { wallColor_ = colour; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QCPAxisRect* axisRect_;
    int depth_ = 10;
    QColor wallColor_ = Qt::white;
};
