#pragma once

#include "review/tolerance_band.h"

#include <qcustomplot.h>

#include <array>
#include <optional>

class QcpSeriesPlot;

// The tolerance bands behind the temperature and humidity PV: per pixel
// column, from the band's low limit at the least SV the SV line covers there
// to its high limit at the greatest, against PV's Y axis, in PV's colour
// made light and translucent. SV's drawn line is the source, so the bands
// cost what its sampled columns cost, whatever the number of points, and
// break where the line breaks (gaps in time, points without an SV). A band
// is left out while its PV is hidden.
class QcpToleranceBands : public QCPLayerable {
public:
    struct Quantity {
        const QcpSeriesPlot* sv = nullptr;
        const QcpSeriesPlot* pv = nullptr;
        std::optional<ToleranceBand> band;
    };

    QcpToleranceBands(QCPAxisRect* axisRect, const QString& layer);

    Quantity& quantity(int index) { return quantities_[static_cast<size_t>(index)]; }
    const Quantity& quantity(int index) const { return quantities_[static_cast<size_t>(index)]; }

    // The rectangles the band of quantity `index` fills now, in pixels.
    QVector<QRectF> bandRects(int index) const;

protected:
    QRect clipRect() const override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QCPAxisRect* axisRect_;
    std::array<Quantity, 2> quantities_;
};
