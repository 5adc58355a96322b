#pragma once

#include <qcustomplot.h>

#include <optional>

// A chart's line graph over evenly spaced keys (the point indices).
//
// Its lines come from sampleEvenLine, which knows the keys are evenly
// spaced and so skips QCPGraph's per-point key tests, and the sampled line
// is kept until the data or the key axis's scale changes, so that a repaint
// for a colour, a title or a hidden series does not visit every point again.
//
// In 3D view a ribbon, a lighter shade of the line, runs up and to the right
// towards the back wall, drawn from the same sampled points.
//
// Wide lines are drawn segment by segment on screen: stroking a polyline
// of thousands of zigzag points as one path costs seconds in the raster
// engine, separate segments cost microseconds each.
class QcpDepthGraph : public QCPGraph {
public:
    using QCPGraph::QCPGraph;

    // Offset of the ribbon's far edge in pixels; 0 draws a flat line.
    void setDepth(int pixels) { depth_ = pixels; }
    int depth() const { return depth_; }

    // To be called whenever the data changed.
    void forgetSampling() { sampled_.reset(); }

protected:
    void getOptimizedLineData(QVector<QCPGraphData>* lineData,
                              const QCPGraphDataContainer::const_iterator& begin,
                              const QCPGraphDataContainer::const_iterator& end) const override;
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override;

private:
    void drawRibbon(QCPPainter* painter, const QVector<QPointF>& lines) const;
    void sweep(QCPPainter* painter, const QVector<QPointF>& edge) const;
    void drawRuns(QCPPainter* painter, const QVector<QPointF>& lines) const;

    struct Sampled {
        qsizetype first = 0;
        qsizetype count = 0;
        double pixelsPerPoint = 0.0;
        QVector<QCPGraphData> line;
    };

    int depth_ = 0;
    mutable std::optional<Sampled> sampled_;
};
