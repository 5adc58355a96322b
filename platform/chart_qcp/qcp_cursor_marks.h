#pragma once

#include <qcustomplot.h>

#include <array>
#include <functional>
#include <optional>

// Cursors A and B of a chart, each a solid vertical line at its point with
// its letter at the foot of the plot area. The user places them on the
// plot: Ctrl with the left button puts A at the point under the pointer,
// Ctrl with the right button B; while the plot has the focus, A and B put
// that cursor at the value readout's point (the middle of the view when
// no readout shows) and C takes both away.
class QcpCursorMarks : public QCPLayerable {
    Q_OBJECT
public:
    // Where the chart's points lie along X, and the point nearest to an X
    // (-1 without points): the chart's own mapping, by index or by time.
    struct XPlacement {
        std::function<double(int point)> xOf;
        std::function<int(double x)> nearestTo;
    };
    // `hoveredPoint` tells the value readout's point (-1 for none),
    // `pointCount` the chart's points; `placed` is told of each cursor the
    // user places (0 for A, 1 for B; -1 for a cursor taken away).
    QcpCursorMarks(QCustomPlot* plot, const QString& layer, XPlacement placement,
                   std::function<int()> hoveredPoint, std::function<int()> pointCount,
                   std::function<void(int, int)> placed);

    int point(int cursor) const { return points_[static_cast<size_t>(cursor)]; }
    void setPoint(int cursor, int point);
    // The point under pixel column `x` of the plot, -1 without points.
    int pointAtPixel(double x) const;
    // Where the cursor's line is drawn; none while it is off the view.
    std::optional<double> pixelOf(int cursor) const;
    // The user puts a cursor at `point`.
    void place(int cursor, int point);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;

private:
    QCustomPlot* plot_;
    XPlacement placement_;
    std::function<int()> hoveredPoint_;
    std::function<int()> pointCount_;
    std::function<void(int, int)> placed_;
    std::array<int, 2> points_{-1, -1};
};
