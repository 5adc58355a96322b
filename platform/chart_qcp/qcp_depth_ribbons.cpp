#include "chart_qcp/qcp_depth_ribbons.h"

#include "chart_qcp/qcp_column_spans.h"
#include "chart_qcp/qcp_series_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Share of the series' colour in a ribbon's fill, the rest white: pale, so
// that the eye follows the line in its own colour and not the band behind
// it (a strong band reads as the curve, higher than it is, and makes a
// black line look grey); opaque, since blending a fill over every column
// costs several times more.
constexpr double kRibbonStrength = 0.2;

constexpr double kNone = std::numeric_limits<double>::infinity();

bool sameCoordinate(double a, double b)
{
    return a == b || (a != a && b != b);
}

bool sameLine(const QVector<QPointF>& a, const QVector<QPointF>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](QPointF p, QPointF q) {
        return sameCoordinate(p.x(), q.x()) && sameCoordinate(p.y(), q.y());
    });
}

} // namespace

bool QcpDepthRibbons::Scene::operator==(const Scene& other) const
{
    return area == other.area && depth == other.depth && pieceStarts == other.pieceStarts &&
           std::equal(lines.begin(), lines.end(), other.lines.begin(), other.lines.end(),
                      [](const auto& a, const auto& b) {
                          return a.first == b.first && sameLine(a.second, b.second);
                      });
}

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
    const QRect area = axisRect_->rect();
    if (depth_ <= 0 || area.isEmpty())
        return;
    Scene scene{area, depth_, {}, {}};
    for (auto series = series_.rbegin(); series != series_.rend(); ++series) {
        if ((*series)->visible() && (*series)->pen().style() != Qt::NoPen) {
            scene.lines.emplace_back((*series)->pen().color(), (*series)->pixelLine());
            scene.pieceStarts.push_back((*series)->pieceStarts());
        }
    }
    if (painter->paintEngine()->type() != QPaintEngine::Raster ||
        painter->transform().type() > QTransform::TxTranslate) {
        fillColumnRects(painter, ribbons(scene));
        return;
    }
    if (picture_.isNull() || !(scene == drawn_)) {
        if (picture_.size() != area.size()) // else reused: fresh memory is slow to touch
            picture_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        QPainter onPicture(&picture_);
        onPicture.translate(-area.topLeft());
        fillColumnRects(&onPicture, ribbons(scene));
        drawn_ = std::move(scene);
    }
    painter->drawImage(area.topLeft(), picture_);
}

std::vector<QcpColumnFill> QcpDepthRibbons::ribbons(const Scene& scene) const
{
    std::vector<QcpColumnFill> fills;
    for (size_t k = 0; k < scene.lines.size(); ++k) {
        const auto& [colour, line] = scene.lines[k];
        const auto tint = [](int channel) {
            return static_cast<int>(channel * kRibbonStrength + 255 * (1.0 - kRibbonStrength));
        };
        QcpColumnFill fill{{},
                           QColor(tint(colour.red()), tint(colour.green()), tint(colour.blue()))};
        // Pieces that overlap (after a step back in time) each get their own.
        for (const std::span<const QPointF> piece : linePieces(line, scene.pieceStarts[k]))
            addRibbon(piece, scene.area, fill);
        fills.push_back(std::move(fill));
    }
    return fills;
}

void QcpDepthRibbons::addRibbon(std::span<const QPointF> piece, const QRect& area,
                                QcpColumnFill& fill) const
{
    const QcpColumnSpans spans(piece, area.left(), area.width() + 1);

    // Column c of the ribbon holds what the line's columns c - t, t = 0..depth,
    // cover once moved t pixels up; a line is connected, so that is one span.
    const auto columns = static_cast<int>(spans.top.size());
    std::vector<double> top(static_cast<size_t>(columns), kNone);
    std::vector<double> bottom(static_cast<size_t>(columns), -kNone);
    for (int c = 0; c < columns; ++c) {
        for (int t = 0; t <= depth_ && t <= c; ++t) {
            const auto from = static_cast<size_t>(c - t);
            if (spans.top[from] <= spans.bottom[from]) {
                top[static_cast<size_t>(c)] =
                    std::min(top[static_cast<size_t>(c)], spans.top[from] - t);
                bottom[static_cast<size_t>(c)] =
                    std::max(bottom[static_cast<size_t>(c)], spans.bottom[from] - t);
            }
        }
    }

    // Where the line itself lies the ribbon would be painted over at once,
    // so each column fills only above and below the line (a column the line
    // misses is filled whole): on dense data that saves filling the whole
    // band twice.
    QVector<QRectF>& rects = fill.rects;
    rects.reserve(rects.size() + 2 * qsizetype(columns));
    const auto addSpan = [&](int c, double from, double to) {
        if (to > from)
            rects.append(QRectF(spans.left() + c, from, 1.0, to - from));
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
}
