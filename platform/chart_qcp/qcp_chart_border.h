#pragma once

#include <qcustomplot.h>

// A frame along the edges of the whole chart, drawn by the plot itself so
// that it is part of every screen grab and print.
class QcpChartBorder : public QCPLayerable {
public:
    QcpChartBorder(QCustomPlot* plot, const QString& layer);

    static constexpr int kWidth = 3;
    void setColor(const QColor& colour) { color_ = colour; }

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QColor color_;
};
