/*
 * Draws two sets of marks over the plot area, first the gaps in time and then the joins between
 * files. Both go through drawMarks, which is handed small functions that say where a mark lies and
 * what its label reads. The two lists are held by reference and read afresh at each draw, so they
 * have to outlive this object, and each has to be in ascending order.
 */
#include "chart_qcp/qcp_gap_marks.h"

#include "chart/gap_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QColor kMarkColour(128, 128, 128);
const QColor kJoinColour(90, 90, 90);
constexpr int kLabelPadding = 2;

} // namespace

QcpGapMarks::QcpGapMarks(QCPAxisRect* axisRect, const QString& layer,
                         const std::vector<TimeGap>& gaps, const std::vector<FileJoinMark>& joins)
    : QCPLayerable(axisRect->parentPlot(), layer), axisRect_(axisRect), gaps_(gaps), joins_(joins)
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
    // Keys here are point indices, so a gap after point 9 lies at 9.5, as does a join before point
    // 10. Pens of width 0 are cosmetic: one pixel wide at any scale.
    drawMarks(
        painter, gaps_, [](const TimeGap& gap) { return static_cast<double>(gap.before) + 0.5; },
        [](const TimeGap& gap) { return gapMarkText(gap); }, QPen(kMarkColour, 0, Qt::DashLine),
        true);
    drawMarks(
        painter, joins_,
        [](const FileJoinMark& join) { return static_cast<double>(join.point) - 0.5; },
        [](const FileJoinMark& join) { return join.name; }, QPen(kJoinColour, 0, Qt::SolidLine),
        false);
}

template <class Marks, class Key, class Text>
void QcpGapMarks::drawMarks(QCPPainter* painter, const Marks& marks, const Key& keyOf,
                            const Text& textOf, const QPen& pen, bool atTop)
{
    const QRect area = axisRect_->rect();
    const QCPAxis* keys = axisRect_->axis(QCPAxis::atBottom);
    if (marks.empty() || area.isEmpty() || !keys)
        return;
    const QCPRange range = keys->range();
    // The binary search relies on ascending keys. It starts a little early: with the view from
    // 10.2 it looks from 9.0, and a mark at 9.5 is then passed over by the test against
    // range.lower.
    const auto begin =
        std::lower_bound(marks.begin(), marks.end(), std::floor(range.lower) - 1.0,
                         [&keyOf](const auto& mark, double at) { return keyOf(mark) < at; });

    QFont font = mParentPlot->font();
    font.setPointSizeF(std::max(font.pointSizeF() * 0.85, 6.0));
    painter->setFont(font);
    const QFontMetrics metrics(font);
    double labelsEnd = -std::numeric_limits<double>::infinity();
    for (auto mark = begin; mark != marks.end(); ++mark) {
        const double key = keyOf(*mark);
        if (key > range.upper)
            break;
        if (key < range.lower)
            continue;
        const int x = qRound(keys->coordToPixel(key));
        painter->setPen(pen);
        painter->drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));

        const QString text = textOf(*mark);
        const int width = metrics.horizontalAdvance(text) + 2 * kLabelPadding;
        const int top = atTop ? area.top() + 1 : area.bottom() - metrics.height();
        QRect label(x - width / 2, top, width, metrics.height());
        label.moveLeft(std::clamp(label.left(), area.left(), area.right() - width));
        // Only a drawn label moves labelsEnd. If one ends at pixel 159 and a space is 4 wide, a
        // label starting at 163 is left out and one at 164 is drawn.
        if (label.left() <= labelsEnd)
            continue;
        labelsEnd = label.right() + metrics.horizontalAdvance(QLatin1Char(' '));
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 220));
        painter->drawRect(label);
        painter->setPen(pen.color().darker(130));
        painter->drawText(label, Qt::AlignCenter, text);
    }
}
