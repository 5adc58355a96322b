#include "chart_qcp/qcp_column_spans.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool drawable(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

QcpColumnSpans::QcpColumnSpans(std::span<const QPointF> line, int left, int count)
    : top(static_cast<size_t>(std::max(count, 0)), std::numeric_limits<double>::infinity()),
      bottom(static_cast<size_t>(std::max(count, 0)), -std::numeric_limits<double>::infinity()),
      left_(left)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (!drawable(line[i]))
            continue;
        if (i + 1 < line.size() && drawable(line[i + 1]))
            addSegment(line[i], line[i + 1]);
        else if (i == 0 || !drawable(line[i - 1]))
            addSegment(line[i], line[i]);
        if (i + 1 < line.size() && !drawable(line[i + 1]))
            brokenColumn_ = static_cast<int>(std::floor(line[i].x()));
    }
}

std::vector<std::span<const QPointF>> linePieces(const QVector<QPointF>& line,
                                                 const std::vector<qsizetype>& starts)
{
    std::vector<std::span<const QPointF>> pieces;
    for (size_t k = 0; k < starts.size(); ++k) {
        const qsizetype from = std::clamp<qsizetype>(starts[k], 0, line.size());
        const qsizetype to = k + 1 < starts.size()
                                 ? std::clamp<qsizetype>(starts[k + 1], from, line.size())
                                 : line.size();
        pieces.emplace_back(line.constData() + from, static_cast<size_t>(to - from));
    }
    if (starts.empty())
        pieces.emplace_back(line.constData(), static_cast<size_t>(line.size()));
    return pieces;
}

void QcpColumnSpans::add(int column, double y0, double y1)
{
    const int c = column - left_;
    if (c < 0 || c >= count())
        return;
    if (column == brokenColumn_ && covers(static_cast<size_t>(c))) {
        if (resumed.empty() || resumed.back().column != column)
            resumed.push_back({column, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()});
        resumed.back().top = std::min({resumed.back().top, y0, y1});
        resumed.back().bottom = std::max({resumed.back().bottom, y0, y1});
        return;
    }
    const auto i = static_cast<size_t>(c);
    top[i] = std::min({top[i], y0, y1});
    bottom[i] = std::max({bottom[i], y0, y1});
}

void QcpColumnSpans::addSegment(QPointF a, QPointF b)
{
    // The part of segment a-b over each column it crosses.
    if (a.x() > b.x())
        std::swap(a, b);
    const int from = std::max(static_cast<int>(std::floor(a.x())), left_);
    const int to = std::min(static_cast<int>(std::floor(b.x())), left_ + count() - 1);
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

QVector<QRectF> QcpColumnSpans::thinLineRects() const
{
    QVector<QRectF> rects;
    rects.reserve(count());
    for (int c = 0; c < count(); ++c) {
        const auto i = static_cast<size_t>(c);
        if (!covers(i))
            continue;
        const double from = std::floor(top[i]);
        rects.append(QRectF(left_ + c, from, 1.0, std::floor(bottom[i]) - from + 1.0));
    }
    for (const Extent& extent : resumed) {
        const double from = std::floor(extent.top);
        rects.append(QRectF(extent.column, from, 1.0, std::floor(extent.bottom) - from + 1.0));
    }
    return rects;
}

void fillColumnRects(QPainter* painter, const std::vector<QcpColumnFill>& fills)
{
    painter->setPen(Qt::NoPen);
    const QTransform& transform = painter->transform();
    if (painter->paintEngine()->type() != QPaintEngine::Raster ||
        transform.type() > QTransform::TxTranslate ||
        painter->testRenderHint(QPainter::Antialiasing)) {
        for (const QcpColumnFill& fill : fills) {
            painter->setBrush(fill.colour);
            painter->drawRects(fill.rects);
        }
        return;
    }
    // Only what can show: values far off the plot lie millions of pixels away.
    QRect visible(QPoint(0, 0), QSize(painter->device()->width(), painter->device()->height()));
    visible.translate(-qRound(transform.dx()), -qRound(transform.dy()));
    if (painter->hasClipping())
        visible &= painter->clipBoundingRect().toAlignedRect();

    // The pixel cells the raster engine fills for each rectangle (its corners
    // rounded), neighbours of the same rows joined: a flat line or band is
    // then one wide rectangle.
    std::vector<QVector<QRect>> cells(fills.size());
    QRect box;
    qint64 rows = 0;
    for (size_t f = 0; f < fills.size(); ++f) {
        QVector<QRect>& joined = cells[f];
        for (const QRectF& rect : fills[f].rects) {
            const int left = qRound(rect.left());
            const int top = qRound(rect.top());
            const QRect cell =
                QRect(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top) &
                visible;
            if (cell.isEmpty())
                continue;
            box |= cell;
            rows += cell.height();
            // A column may hold two rectangles, so the last two are candidates.
            bool merged = false;
            for (qsizetype k = joined.size() - 1; k >= std::max<qsizetype>(0, joined.size() - 2);
                 --k) {
                QRect& last = joined[k];
                if (last.top() == cell.top() && last.bottom() == cell.bottom() &&
                    last.right() + 1 == cell.left()) {
                    rows -= cell.height();
                    last.setRight(cell.right());
                    merged = true;
                    break;
                }
            }
            if (!merged)
                joined.append(cell);
        }
    }
    if (box.isEmpty())
        return;

    // The raster engine fills a rectangle with a call per row: when the rows
    // reach a quarter of the pixels around them (tall strokes of dense data),
    // writing the pixels into one image and drawing that costs less; on
    // sparser fills the image's own cost is the larger.
    if (rows * 4 < qint64(box.width()) * box.height()) {
        for (size_t f = 0; f < fills.size(); ++f) {
            painter->setBrush(fills[f].colour);
            painter->drawRects(cells[f]);
        }
        return;
    }
    // Filled column by column first, where a cell's column is one run of
    // memory, then turned into the image's rows tile by tile, in cache. The
    // buffers are kept from one repaint to the next: fresh pages of memory
    // cost more to touch than the drawing itself.
    const auto width = static_cast<size_t>(box.width());
    const auto height = static_cast<size_t>(box.height());
    thread_local std::vector<QRgb> columns;
    thread_local std::vector<QRgb> pixels;
    columns.assign(width * height, 0);
    pixels.resize(width * height);
    for (size_t f = 0; f < fills.size(); ++f) {
        const QRgb pixel = qPremultiply(fills[f].colour.rgba());
        for (const QRect& cell : cells[f]) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                QRgb* column = columns.data() + static_cast<size_t>(x - box.left()) * height;
                std::fill(column + (cell.top() - box.top()),
                          column + (cell.bottom() + 1 - box.top()), pixel);
            }
        }
    }
    constexpr size_t kTile = 16;
    for (size_t y0 = 0; y0 < height; y0 += kTile) {
        for (size_t x0 = 0; x0 < width; x0 += kTile) {
            for (size_t y = y0; y < std::min(y0 + kTile, height); ++y) {
                for (size_t x = x0; x < std::min(x0 + kTile, width); ++x)
                    pixels[y * width + x] = columns[x * height + y];
            }
        }
    }
    const QImage image(reinterpret_cast<const uchar*>(pixels.data()), box.width(), box.height(),
                       box.width() * qsizetype(sizeof(QRgb)), QImage::Format_ARGB32_Premultiplied);
    painter->drawImage(box.topLeft(), image);
}
