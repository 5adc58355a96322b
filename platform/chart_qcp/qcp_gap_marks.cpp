#include "chart_qcp/qcp_gap_marks.h"

#include "chart/gap_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kMarkColour(128, 128, 128);
// The faint grey over an empty span of a time axis.
const QColor kSpanShade(128, 128, 128, 28);
constexpr int kLabelPadding = 2;

} // namespace

QcpGapMarks::QcpGapMarks(QCPAxisRect* axisRect, const QString& layer,
                         const std::vector<TimeGap>& gaps, const XAxisMap& map)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect), gaps_(gaps), map_(map)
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

void QcpGapMarks::draw(QCPPainter* painter)
{
    const QRect area = axisRect_->rect();
    const QCPAxis* keys = axisRect_->axis(QCPAxis::atBottom);
    if (gaps_.empty() || area.isEmpty() || !keys)
        return;
    const QCPRange range = keys->range();
    const std::vector<const TimeGap*> shown = gapsBetween(range.lower, range.upper);

    QFont font = mParentPlot->font();
    font.setPointSizeF(std::max(font.pointSizeF() * 0.85, 6.0));
    painter->setFont(font);
    const QFontMetrics metrics(font);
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
        const int x = qRound(keys->coordToPixel(place.mark));
        painter->setPen(QPen(kMarkColour, 0, Qt::DashLine));
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));

        const QString text = gapMarkText(*gap);
        const int width = metrics.horizontalAdvance(text) + 2 * kLabelPadding;
        QRect label(x - width / 2, area.top() + 1, width, metrics.height());
        label.moveLeft(std::clamp(label.left(), area.left(), area.right() - width));
        if (label.left() <= labelsEnd)
            continue;
        labelsEnd = label.right() + metrics.horizontalAdvance(QLatin1Char(' '));
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 220));
        painter->drawRect(label);
        painter->setPen(kMarkColour.darker(130));
        painter->drawText(label, Qt::AlignCenter, text);
    }
}
