#include "platform/chart_qcp/qcp_depth_ribbons.h"

#include "platform/chart_qcp/qcp_series_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Opacity of a ribbon's fill, out of 255.
constexpr int kRibbonAlpha = 96;

constexpr double kNone = std::numeric_limits<double>::infinity();

// The line's top and bottom in each pixel column, in pixels.
struct ColumnSpans {
    ColumnSpans(int firstColumn, int columns)
        : left(firstColumn), top(static_cast<size_t>(columns), kNone),
          bottom(static_cast<size_t>(columns), -kNone)
    {
    }
    void add(int column, double y0, double y1)
    {
        const int c = column - left;
        if (c < 0 || c >= static_cast<int>(top.size()))
            return;
        top[static_cast<size_t>(c)] = std::min({top[static_cast<size_t>(c)], y0, y1});
        bottom[static_cast<size_t>(c)] = std::max({bottom[static_cast<size_t>(c)], y0, y1});
    }
    // The part of segment a-b over each column it crosses.
    void addSegment(QPointF a, QPointF b)
    {
        if (a.x() > b.x())
            std::swap(a, b);
        const int from = std::max(static_cast<int>(std::floor(a.x())), left);
        const int to = std::min(static_cast<int>(std::floor(b.x())),
                                left + static_cast<int>(top.size()) - 1);
        const double dx = b.x() - a.x();
        for (int column = from; column <= to; ++column) {
            if (dx <= 0.0) {
                add(column, a.y(), b.y());
                continue;
            }
            const double x0 = std::max(a.x(), double(column));
            const double x1 = std::min(b.x(), double(column + 1));
            add(column, a.y() + (x0 - a.x()) / dx * (b.y() - a.y()),
                a.y() + (x1 - a.x()) / dx * (b.y() - a.y()));
        }
    }
    int left;
    std::vector<double> top;
    std::vector<double> bottom;
};

bool drawable(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

QcpDepthRibbons::QcpDepthRibbons(QCPAxisRect* axisRect, const QString& layer)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect)
{
}

QRect QcpDepthRibbons::clipRect() const
{
    // Above the floor, which lies along the plot area's bottom edge.
    return axisRect_->rect().adjusted(0, 0, 0, -depth_);
}

void QcpDepthRibbons::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

void QcpDepthRibbons::draw(QCPPainter* painter)
{
    if (depth_ <= 0)
        return;
    for (auto series = series_.rbegin(); series != series_.rend(); ++series) {
        if ((*series)->visible() && (*series)->pen().style() != Qt::NoPen)
            drawRibbon(painter, **series);
    }
}

void QcpDepthRibbons::drawRibbon(QCPPainter* painter, const QcpSeriesPlot& series) const
{
    const QRect area = axisRect_->rect();
    if (area.width() <= 0)
        return;
    const QVector<QPointF>& line = series.pixelLine();
    ColumnSpans spans(area.left(), area.width() + 1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!drawable(line[i]))
            continue;
        if (i + 1 < line.size() && drawable(line[i + 1]))
            spans.addSegment(line[i], line[i + 1]);
        else if (i == 0 || !drawable(line[i - 1]))
            spans.addSegment(line[i], line[i]);
    }

    // Column c of the ribbon holds what the line's columns c - t, t = 0..depth,
    // cover once moved t pixels up; a line is connected, so that is one span.
    const auto columns = static_cast<int>(spans.top.size());
    std::vector<double> top(static_cast<size_t>(columns), kNone);
    std::vector<double> bottom(static_cast<size_t>(columns), -kNone);
    for (int c = 0; c < columns; ++c) {
        for (int t = 0; t <= depth_ && t <= c; ++t) {
            const auto from = static_cast<size_t>(c - t);
            if (spans.top[from] <= spans.bottom[from]) {
                top[static_cast<size_t>(c)] = std::min(top[static_cast<size_t>(c)], spans.top[from] - t);
                bottom[static_cast<size_t>(c)] =
                    std::max(bottom[static_cast<size_t>(c)], spans.bottom[from] - t);
            }
        }
    }

    QColor fill = series.pen().color();
    fill.setAlpha(kRibbonAlpha);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    // Where the line itself lies the ribbon would be painted over at once,
    // so each column fills only above and below the line (a column the line
    // misses is filled whole): on dense data that saves filling the whole
    // band twice. One-pixel rectangles take the raster engine's fast path.
    QVector<QRectF> rects;
    rects.reserve(2 * columns);
    const auto addSpan = [&](int c, double from, double to) {
        if (to > from)
            rects.append(QRectF(spans.left + c, from, 1.0, to - from));
    };
    for (int c = 0; c < columns; ++c) {
        const auto i = static_cast<size_t>(c);
        if (top[i] > bottom[i])
            continue;
        if (spans.top[i] <= spans.bottom[i]) {
            addSpan(c, top[i], std::min(spans.top[i], bottom[i] + 1));
            addSpan(c, std::max(spans.bottom[i] + 1, top[i]), bottom[i] + 1);
        } else {
            addSpan(c, top[i], bottom[i] + 1);
        }
    }
    painter->drawRects(rects);
}
