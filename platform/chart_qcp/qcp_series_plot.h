#pragma once

#include "chart/x_axis_map.h"
#include "chart_qcp/qcp_series_values.h"
#include "records/time_gaps.h"

#include <qcustomplot.h>

// One series of the chart drawn as a line over the point indices, straight
// from its values: at most two points per pixel column are drawn, taken
// from the values' summary, and the sampled line is kept until the data or
// the view changes, so that a repaint for a colour, a title or a hidden
// series visits no point again.
//
// On screen, a sampled one-pixel line is filled as its pixel column spans;
// wide lines are drawn segment by segment: stroking a polyline of
// thousands of zigzag points as one path costs seconds in the raster
// engine, separate segments cost microseconds each.
class QcpSeriesPlot : public QCPAbstractPlottable {
    Q_OBJECT
public:
    QcpSeriesPlot(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // The grey of a hidden series' legend entry, its text and its mark.
    static QColor hiddenEntryColour();

    QcpSeriesValues& values() { return values_; }
    const QcpSeriesValues& values() const { return values_; }

    // Gaps in time after whose point `before` the line breaks, in order;
    // the caller keeps them until the next call.
    void setBreaks(std::span<const TimeGap> breaks) { breaks_ = breaks; }
    // Where the points lie along X; the caller keeps it. None: at their indices.
    void setXMap(const XAxisMap* map) { map_ = map; }

    // The line as it is drawn now, in pixels; a point with no value, and
    // each break, breaks it.
    const QVector<QPointF>& pixelLine() const;
    // Where in pixelLine() each piece of the line begins that goes on to
    // the right: on a time axis a step back in time starts a piece over the
    // one before.
    const std::vector<qsizetype>& pieceStarts() const { return sampled_.pieceStarts; }

    double selectTest(const QPointF& pos, bool onlySelectable,
                      QVariant* details = nullptr) const override;
    QCPRange getKeyRange(bool& foundRange,
                         QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange& inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter* painter) override;
    void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

private:
    struct Sampled {
        qsizetype first = -1;
        qsizetype count = 0;
        double pixelsPerPoint = 0.0;
        quint64 version = 0;
        // On a time axis: the range and columns sampled for.
        bool byTime = false;
        QCPRange range;
        int columns = 0;
        QVector<QPointF> line; // (key, value)
        std::vector<qsizetype> pieceStarts{0};
    };

    // Samples the line of a time axis, over the runs in view.
    void sampleByTime(const QCPRange& range, int columns) const;
    // Samples the line over the point indices in `range`, unless sampled so.
    void sampleByIndex(const QCPRange& range) const;
    void drawRuns(QCPPainter* painter, const QVector<QPointF>& lines) const;

    QcpSeriesValues values_;
    std::span<const TimeGap> breaks_;
    const XAxisMap* map_ = nullptr;
    mutable Sampled sampled_;
    mutable QVector<QPointF> pixels_;
};
