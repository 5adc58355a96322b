/*
 * Draws a dashed vertical line for each gap in view and, where there is room, a text label at its
 * top. Each paint reads the bottom axis's current range, finds the first candidate gap by binary
 * search and walks right until a mark lies past the range. Both the search and the label test need
 * the gaps in rising order of `before`.
 */
#include "chart_qcp/qcp_gap_marks.h"

#include "chart/gap_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kMarkColour(128, 128, 128);
constexpr int kLabelPadding = 2;

} // namespace

QcpGapMarks::QcpGapMarks(QCPAxisRect* axisRect, const QString& layer,
                         const std::vector<TimeGap>& gaps)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect), gaps_(gaps)
{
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
    // A mark sits at before + 0.5, so the search starts from the floored lower bound: at 10.3 the
    // gap with before 10 is still found and drawn at 10.5. At 10.7 it is found too, but skipped
    // below.
    const auto begin = std::lower_bound(
        gaps_.begin(), gaps_.end(), std::floor(range.lower),
        [](const TimeGap& gap, double at) { return static_cast<double>(gap.before) < at; });

    QFont font = mParentPlot->font();
    font.setPointSizeF(std::max(font.pointSizeF() * 0.85, 6.0));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    double labelsEnd = -std::numeric_limits<double>::infinity();
    for (auto gap = begin; gap != gaps_.end(); ++gap) {
        const double key = static_cast<double>(gap->before) + 0.5;
        if (key > range.upper)
            break;
        if (key < range.lower)
            continue;
        const int x = qRound(keys->coordToPixel(key));
        painter->setPen(QPen(kMarkColour, 0, Qt::DashLine));
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));

        const QString text = gapMarkText(*gap);
        const int width = metrics.horizontalAdvance(text) + 2 * kLabelPadding;
        QRect label(x - width / 2, area.top() + 1, width, metrics.height());
        // A label near the plot's side is shifted inward before the overlap test, so the test sees
        // its final place.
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
