#pragma once

#include "chart_qcp/qcp_column_spans.h"

#include <qcustomplot.h>

#include <vector>

class QcpSeriesPlot;

// The 3D view's depth of the lines: each visible series' line swept up and
// to the right towards the back wall, filled with a pale shade of the
// series' own colour. All ribbons lie on a layer under the lines, drawn from
// the last series to the first, so every line stays on top in its true
// colour. The ribbons stop above the floor of the 3D box.
//
// A ribbon is built from the line's extent in each pixel column and filled
// as spans of those columns, all ribbons at once, so its cost follows the
// plot's size, not the number of points. On screen the picture is kept
// until a line, a colour or the plot area changes.
class QcpDepthRibbons : public QCPLayerable {
public:
    QcpDepthRibbons(QCPAxisRect* axisRect, const QString& layer);

    void setSeries(std::vector<QcpSeriesPlot*> series) { series_ = std::move(series); }
    // Offset of a ribbon's far edge in pixels; 0 draws none.
    void setDepth(int pixels) { depth_ = pixels; }

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    // What a picture of the ribbons shows: the plot area, the depth and each
    // drawn line (colour and pixels), back to front.
    struct Scene {
        QRect area;
        int depth = 0;
        std::vector<std::pair<QColor, QVector<QPointF>>> lines;
        // Where in each line its pieces begin (QcpSeriesPlot::pieceStarts).
        std::vector<std::vector<qsizetype>> pieceStarts;
        // Exact, and a break in a line (NaN) equals a break at the same place.
        bool operator==(const Scene& other) const;
    };

    std::vector<QcpColumnFill> ribbons(const Scene& scene) const;
    // The ribbon of one piece of a line, its spans added to `fill`.
    void addRibbon(std::span<const QPointF> piece, const QRect& area, QcpColumnFill& fill) const;

    QCPAxisRect* axisRect_;
    std::vector<QcpSeriesPlot*> series_;
    int depth_ = 0;
    // The ribbons as last drawn on screen, kept while their scene stays the same.
    Scene drawn_;
    QImage picture_;
};
