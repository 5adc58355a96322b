#include "chart_qcp/qcp_series_plot.h"

#include "chart_qcp/qcp_column_spans.h"
#include "chart_qcp/qcp_line_sampling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Pixels beyond this distance from the plot are drawn at it: the raster
// engine cannot stroke coordinates near the ends of a double.
constexpr double kFarthestPixel = 1e6;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Points closer than this in pixels are sampled to two per pixel column.
constexpr double kSampledBelow = 0.5;

bool drawable(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace

QcpSeriesPlot::QcpSeriesPlot(QCPAxis* keyAxis, QCPAxis* valueAxis)
    : QCPAbstractPlottable(keyAxis, valueAxis)
{
}

const QVector<QPointF>& QcpSeriesPlot::pixelLine() const
{
    pixels_.clear();
    const QCPAxis* keys = keyAxis();
    const QCPAxis* valuesAxis = valueAxis();
    const qsizetype count = values_.size();
    if (!keys || !valuesAxis || count == 0)
        return pixels_;
    const QCPRange range = keys->range();
    if (map_ && map_->byTime()) {
        const int columns = std::max(keys->axisRect()->width(), 1);
        if (!sampled_.byTime || sampled_.range != range || sampled_.columns != columns ||
            sampled_.version != values_.version())
            sampleByTime(range, columns);
    } else {
        sampleByIndex(range);
    }
    pixels_.reserve(sampled_.line.size());
    for (const QPointF& point : sampled_.line) {
        const double y = std::isnan(point.y()) ? point.y()
                                               : std::clamp(valuesAxis->coordToPixel(point.y()),
                                                            -kFarthestPixel, kFarthestPixel);
        pixels_.append(QPointF(keys->coordToPixel(point.x()), y));
    }
    return pixels_;
}

void QcpSeriesPlot::sampleByTime(const QCPRange& range, int columns) const
{
    sampled_ = Sampled{};
    sampled_.byTime = true;
    sampled_.range = range;
    sampled_.columns = columns;
    sampled_.version = values_.version();
    sampled_.pieceStarts.clear();
    double reached = -std::numeric_limits<double>::infinity();
    for (const XAxisMap::Run& run : map_->runs()) {
        const qsizetype before = sampled_.line.size();
        sampleTimedRun(values_.known(), values_.summary(), *map_, run, range.lower, range.upper,
                       columns, sampled_.line, breaks_);
        if (sampled_.line.size() == before)
            continue;
        // A run that goes back over the X reached so far starts a piece.
        if (sampled_.pieceStarts.empty() || map_->x(run.first) < reached)
            sampled_.pieceStarts.push_back(before);
        reached = std::max(reached, map_->x(run.last));
        sampled_.line.append(QPointF(kNoValue, kNoValue)); // no line from one run to the next
    }
    // Drawn column by column when any run is dense (see draw).
    sampled_.pixelsPerPoint =
        sampled_.line.size() > 2 * static_cast<qsizetype>(columns) ? 0.0 : 1.0;
}

void QcpSeriesPlot::sampleByIndex(const QCPRange& range) const
{
    const qsizetype count = values_.size();
    const QCPAxis* keys = keyAxis();
    // The points in view and one beyond each side, so the line reaches the edges.
    const auto first =
        static_cast<qsizetype>(std::clamp(std::floor(range.lower), 0.0, double(count - 1)));
    const auto last =
        static_cast<qsizetype>(std::clamp(std::ceil(range.upper), 0.0, double(count - 1)));
    const qsizetype shown = last - first + 1;
    const double pixelSpan =
        std::abs(keys->coordToPixel(double(last)) - keys->coordToPixel(double(first)));
    const double pixelsPerPoint = shown > 1 ? pixelSpan / double(shown - 1) : 0.0;

    if (sampled_.byTime || sampled_.first != first || sampled_.count != shown ||
        sampled_.pixelsPerPoint != pixelsPerPoint || sampled_.version != values_.version()) {
        sampled_ = Sampled{};
        sampled_.first = first;
        sampled_.count = shown;
        sampled_.pixelsPerPoint = pixelsPerPoint;
        sampled_.version = values_.version();
        if (pixelsPerPoint >= kSampledBelow) {
            // Fewer than two points per pixel: every point is drawn.
            sampled_.line.reserve(shown);
            auto nextBreak =
                std::lower_bound(breaks_.begin(), breaks_.end(), first,
                                 [](const TimeGap& gap, qsizetype at) { return gap.before < at; });
            for (qsizetype i = first; i <= last; ++i) {
                sampled_.line.append(QPointF(double(i), values_.at(i)));
                if (nextBreak != breaks_.end() && nextBreak->before == i) {
                    sampled_.line.append(QPointF(double(i) + 0.5, kNoValue));
                    ++nextBreak;
                }
            }
        } else {
            sampleEvenLine(values_.known(), values_.summary(), first, shown, pixelsPerPoint,
                           sampled_.line, breaks_);
        }
    }
}

double QcpSeriesPlot::selectTest(const QPointF&, bool, QVariant*) const
{
    return -1.0;
}

QCPRange QcpSeriesPlot::getKeyRange(bool& foundRange, QCP::SignDomain) const
{
    foundRange = values_.size() > 0;
    return {0.0, double(std::max<qsizetype>(values_.size() - 1, 0))};
}

QCPRange QcpSeriesPlot::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const
{
    foundRange = values_.finiteLow() <= values_.finiteHigh();
    return foundRange ? QCPRange(values_.finiteLow(), values_.finiteHigh()) : QCPRange();
}

void QcpSeriesPlot::draw(QCPPainter* painter)
{
    if (mPen.style() == Qt::NoPen)
        return;
    const QVector<QPointF>& lines = pixelLine();
    applyDefaultAntialiasingHint(painter);
    if (sampled_.pixelsPerPoint < kSampledBelow && mPen.widthF() <= 1.0 &&
        mPen.style() == Qt::SolidLine && !painter->modes().testFlag(QCPPainter::pmVectorized)) {
        // A sampled line is mostly tall strokes up and down each column,
        // lit pixel by pixel when stroked; its column spans fill at once.
        const QRect area = keyAxis()->axisRect()->rect();
        QcpColumnFill fill{{}, mPen.color()};
        for (const std::span<const QPointF> piece : linePieces(lines, sampled_.pieceStarts))
            fill.rects += QcpColumnSpans(piece, area.left(), area.width() + 1).thinLineRects();
        fillColumnRects(painter, {fill});
        return;
    }
    painter->setPen(mPen);
    painter->setBrush(Qt::NoBrush);
    drawRuns(painter, lines);
}

QColor QcpSeriesPlot::hiddenEntryColour()
{
    return {160, 160, 160};
}

void QcpSeriesPlot::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const
{
    // A short thick bar, so that even a one-pixel line's colour is easy to
    // match; a hidden series' bar is an empty grey outline.
    const double height = std::max(4.0, mPen.widthF() + 2.0);
    const QRectF bar(rect.left(), rect.center().y() - height / 2, rect.width(), height);
    if (visible()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(mPen.color());
        painter->drawRect(bar);
    } else {
        painter->setPen(QPen(hiddenEntryColour(), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(bar.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void QcpSeriesPlot::drawRuns(QCPPainter* painter, const QVector<QPointF>& lines) const
{
    QPen pen = painter->pen();
    const bool vector = painter->modes().testFlag(QCPPainter::pmVectorized);
    const bool thin = pen.widthF() <= 1.0;
    if (thin && !vector) {
        pen.setWidth(0); // a cosmetic pen takes the raster engine's fast path
        painter->setPen(pen);
    }
    QVector<QLineF> segments;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (i < lines.size() && drawable(lines[i]))
            continue;
        const qsizetype runLength = i - runStart;
        if (runLength >= 2) {
            if (thin || vector) {
                painter->drawPolyline(lines.constData() + runStart, static_cast<int>(runLength));
            } else {
                segments.clear();
                for (qsizetype j = runStart + 1; j < i; ++j)
                    segments.append(QLineF(lines[j - 1], lines[j]));
                painter->drawLines(segments);
            }
        } else if (runLength == 1) {
            painter->drawPoint(lines[runStart]);
        }
        runStart = i + 1;
    }
}
