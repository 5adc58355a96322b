#include "chart_qcp/qcp_gap_marks.h"

#include "chart/gap_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kMarkColour(128, 128, 128);
// The faint grey over an empty span of a time axis.
const QColor kSpanShade(128, 128, 128, 28);
const QColor kJoinColour(90, 90, 90);
constexpr int kLabelPadding = 2;

} // namespace

QcpGapMarks::QcpGapMarks(QCPAxisRect* axisRect, const QString& layer,
                         const std::vector<TimeGap>& gaps, const std::vector<FileJoinMark>& joins,
                         const XAxisMap& map)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect), gaps_(gaps), joins_(joins),
      map_(map)
{
}

QcpGapMarks::Place QcpGapMarks::placeOf(const TimeGap& gap) const
{
    if (!map_.byTime()) {
        const double mark = static_cast<double>(gap.before) + 0.5;
        return {mark, mark, mark};
    }
    const qsizetype next = map_.nextPlaced(gap.before);
    const double before = map_.x(gap.before);
    if (next < 0)
        return {before, before, before};
    const double after = map_.x(next);
    if (gap.isStepBack())
        return {after, after, after};
    return {(before + after) / 2, before, after};
}

std::vector<const TimeGap*> QcpGapMarks::gapsBetween(double low, double high) const
{
    const auto byPoint = [](const TimeGap& gap, qsizetype at) { return gap.before < at; };
    std::vector<const TimeGap*> found;
    if (!map_.byTime()) {
        const double end = static_cast<double>(gaps_.back().before) + 1.0;
        auto gap = std::lower_bound(gaps_.begin(), gaps_.end(),
                                    static_cast<qsizetype>(std::clamp(std::floor(low), -1.0, end)),
                                    byPoint);
        for (; gap != gaps_.end() && static_cast<double>(gap->before) + 0.5 <= high; ++gap)
            found.push_back(&*gap);
        return found;
    }
    // Per run in view, its gaps and the step back into it.
    for (const XAxisMap::Run& run : map_.runs()) {
        if (map_.x(run.first) > high || map_.x(run.last) < low)
            continue;
        const qsizetype from = std::max(map_.firstFrom(run, low) - 1, run.first);
        const qsizetype to = map_.lastUpTo(run, high);
        for (auto gap = std::lower_bound(gaps_.begin(), gaps_.end(), run.first - 1, byPoint);
             gap != gaps_.end() && gap->before <= to; ++gap) {
            if (gap->before >= from || gap->before == run.first - 1)
                found.push_back(&*gap);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::sort(found.begin(), found.end(), [this](const TimeGap* a, const TimeGap* b) {
        return placeOf(*a).mark < placeOf(*b).mark;
    });
    return found;
}

QRect QcpGapMarks::clipRect() const
{
    return axisRect_->rect();
}

void QcpGapMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

double QcpGapMarks::placeOf(const FileJoinMark& join) const
{
    if (!map_.byTime())
        return static_cast<double>(join.point) - 0.5;
    return map_.x(join.point);
}

void QcpGapMarks::draw(QCPPainter* painter)
{
    QFont font = mParentPlot->font();
    font.setPointSizeF(std::max(font.pointSizeF() * 0.85, 6.0));
    painter->setFont(font);
    drawGaps(painter);
    drawJoins(painter);
}

void QcpGapMarks::drawGaps(QCPPainter* painter)
{
    const QRect area = axisRect_->rect();
    const QCPAxis* keys = axisRect_->axis(QCPAxis::atBottom);
    if (gaps_.empty() || area.isEmpty() || !keys)
        return;
    const QCPRange range = keys->range();
    const std::vector<const TimeGap*> shown = gapsBetween(range.lower, range.upper);

    double labelsEnd = -std::numeric_limits<double>::infinity();
    for (const TimeGap* gap : shown) {
        const Place place = placeOf(*gap);
        if (place.to < range.lower || place.from > range.upper)
            continue;
        if (place.to > place.from) {
            const double from = std::max(keys->coordToPixel(place.from), double(area.left()));
            const double to = std::min(keys->coordToPixel(place.to), double(area.right()));
            painter->setPen(Qt::NoPen);
            painter->setBrush(kSpanShade);
            painter->drawRect(QRectF(from, area.top(), to - from, area.height()));
        }
        if (place.mark < range.lower || place.mark > range.upper)
            continue;
        drawMark(painter, qRound(keys->coordToPixel(place.mark)), gapMarkText(*gap),
                 QPen(kMarkColour, 0, Qt::DashLine), true, labelsEnd);
    }
}

void QcpGapMarks::drawJoins(QCPPainter* painter)
{
    const QRect area = axisRect_->rect();
    const QCPAxis* keys = axisRect_->axis(QCPAxis::atBottom);
    if (joins_.empty() || area.isEmpty() || !keys)
        return;
    const QCPRange range = keys->range();
    // One join a file: few enough to look at each.
    double labelsEnd = -std::numeric_limits<double>::infinity();
    for (const FileJoinMark& join : joins_) {
        const double at = placeOf(join);
        if (std::isnan(at) || at < range.lower || at > range.upper)
            continue;
        drawMark(painter, qRound(keys->coordToPixel(at)), join.name,
                 QPen(kJoinColour, 0, Qt::SolidLine), false, labelsEnd);
    }
}

void QcpGapMarks::drawMark(QCPPainter* painter, int x, const QString& text, const QPen& pen,
                           bool atTop, double& labelsEnd)
{
    const QRect area = axisRect_->rect();
    painter->setPen(pen);
    painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));

    const QFontMetrics metrics(painter->font());
    const int width = metrics.horizontalAdvance(text) + 2 * kLabelPadding;
    const int top = atTop ? area.top() + 1 : area.bottom() - metrics.height();
    QRect label(x - width / 2, top, width, metrics.height());
    label.moveLeft(std::clamp(label.left(), area.left(), area.right() - width));
    if (label.left() <= labelsEnd)
        return;
    labelsEnd = label.right() + metrics.horizontalAdvance(QLatin1Char(' '));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 220));
    painter->drawRect(label);
    painter->setPen(pen.color().darker(130));
    painter->drawText(label, Qt::AlignCenter, text);
}
