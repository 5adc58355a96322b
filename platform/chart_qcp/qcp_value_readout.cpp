/*
 * Draws a cursor line at one record of the chart, with a box beside it that lists the record's
 * label and the values of the visible series. The widget lies over the plot and filters its
 * events: mouse moves and the plain Left and Right keys choose the record, kept in point_, where
 * -1 means none. A change ends in repaintChanged(), which marks the old and new areas for
 * painting. lines() supplies the text to both boxRect() and paintEvent(), so that size and drawing
 * agree.
 */
#include "chart_qcp/qcp_value_readout.h"

#include "chart/chart_view.h"
#include "chart/gap_text.h"
#include "chart/view_statistics.h"
#include "records/text_number.h"
#include "widgets/qt_colour.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include <qcustomplot.h>

namespace {

constexpr int kPadding = 4;    // inside the box
constexpr int kSwatch = 8;     // colour square before each value
constexpr int kGapToLine = 10; // between the cursor line and the box

QString valueText(double value)
{
    return std::isfinite(value) ? numberToText(value) : QStringLiteral("-");
}

} // namespace

QcpValueReadout::QcpValueReadout(const ChartView& chart, QCustomPlot* plot)
    : QWidget(plot), chart_(chart), plot_(plot)
{
    // The widget covers the whole plot and would otherwise take its mouse events.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(plot->rect());
    // Without tracking, Qt sends moves only while a button is held, and followMouse() needs those
    // with none held.
    plot->setMouseTracking(true);
    // Tab and a click both give the chart the focus, for the cursor keys.
    plot->setFocusPolicy(Qt::StrongFocus);
    plot->installEventFilter(this);
    // A zoom, scroll or new binding moves the record's place on the plot.
    connect(plot, &QCustomPlot::afterReplot, this, [this] {
        if (point_ >= chart_.pointCount())
            point_ = -1;
        repaintChanged();
    });
    show();
}

// The whole point indices inside the X range: 2.3 to 5.8 gives 3 to 5. With no points it is {0,
// -1}, so callers test for last < first.
std::pair<int, int> QcpValueReadout::shownPoints() const
{
    const QCPRange range = plot_->xAxis->range();
    const int last = chart_.pointCount() - 1;
    // The limits reach one past either end, so that a range wholly beside the points gives from >
    // to: with 10 points, 12 to 15 gives 10 and 9, and then point 9 as the nearest.
    const int from = static_cast<int>(std::clamp(std::ceil(range.lower), 0.0, last + 1.0));
    const int to = static_cast<int>(std::clamp(std::floor(range.upper), -1.0, last * 1.0));
    // A range narrower than one record still shows the record nearest to it.
    if (from > to && last >= 0) {
        const int nearest =
            static_cast<int>(std::clamp(std::round(range.center()), 0.0, last * 1.0));
        return {nearest, nearest};
    }
    return {from, to};
}

void QcpValueReadout::showPoint(int point)
{
    point_ = point;
    repaintChanged();
}

void QcpValueReadout::followMouse(const QPoint& at)
{
    const auto [first, last] = shownPoints();
    if (!plot_->axisRect()->rect().contains(at) || last < first) {
        showPoint(-1);
        return;
    }
    // Rounding can leave the view: where the range begins at 2.4, a mouse there rounds to 2, and
    // the clamp brings it to 3.
    const double key = std::round(plot_->xAxis->pixelToCoord(at.x()));
    showPoint(static_cast<int>(std::clamp(key, double(first), double(last))));
}

void QcpValueReadout::moveBy(int step)
{
    const auto [first, last] = shownPoints();
    if (last < first)
        return;
    // With no record shown, Right starts at the first in view and Left at the last. A record left
    // outside by a zoom comes back to the edge: from 50, with 10 to 20 in view, a step right gives
    // 20.
    const int from = point_ >= 0 ? point_ + step : (step > 0 ? first : last);
    showPoint(std::clamp(from, first, last));
}

bool QcpValueReadout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != plot_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(plot_->rect());
        break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            followMouse(static_cast<QMouseEvent*>(event)->position().toPoint());
        else
            showPoint(-1); // a zoom rectangle or a pan is being drawn
        break;
    case QEvent::Leave:
        showPoint(-1);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            moveBy(key->key() == Qt::Key_Left ? -1 : 1);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// paintEvent() walks these lines by position, so a change of their order or conditions is needed
// there too.
QStringList QcpValueReadout::lines() const
{
    if (point_ < 0 || point_ >= chart_.pointCount())
        return {};
    QStringList lines{chart_.axisLabel(point_)};
    if (const QString origin = chart_.pointOrigin(point_); !origin.isEmpty())
        lines.append(origin);
    for (int s = 0; s < SeriesCount; ++s) {
        if (chart_.seriesVisible(s))
            lines.append(QStringLiteral("%1  %2 %3")
                             .arg(chart_.seriesName(s), valueText(chart_.value(s, point_)),
                                  seriesUnit(chart_, s)));
    }
    // The gaps are those of the whole view, not of the record.
    const auto [first, last] = shownPoints();
    if (const QString gaps = gapTotalsText(gapTotals(chart_.timeGaps(), first, last));
        !gaps.isEmpty())
        lines.append(gaps);
    return lines;
}

int QcpValueReadout::cursorX() const
{
    return point_ < 0 ? -1 : qRound(plot_->xAxis->coordToPixel(point_));
}

QRect QcpValueReadout::boxRect() const
{
    const QStringList text = lines();
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString& line : text)
        width = std::max(width, metrics.horizontalAdvance(line));
    // The text starts two paddings and a swatch from the left and leaves two paddings at the
    // right: 100 pixels of text make a box 124 wide.
    const QSize size(width + kSwatch + 4 * kPadding,
                     static_cast<int>(text.size()) * metrics.height() + 2 * kPadding);

    // Beside the line, never across it, so that none of the record's
    // points is covered; on its left when the right side has no room.
    const QRect area = plot_->axisRect()->rect();
    const int x = cursorX();
    // With the line at 300 and a box 124 wide, the right side needs 434; if the area ends at 400,
    // the box goes to 166 instead.
    int left = x + kGapToLine;
    if (left + size.width() > area.right())
        left = x - kGapToLine - size.width();
    return QRect(QPoint(std::max(left, 0), area.top() + kPadding), size);
}

// Marks the area painted last together with the new one, so that the old line and box are erased;
// with nothing to show, just the old one.
void QcpValueReadout::repaintChanged()
{
    QRect now = boxRect();
    if (!now.isEmpty()) {
        const QRect area = plot_->axisRect()->rect();
        now |= QRect(cursorX() - 1, area.top(), 3, area.height());
    }
    update(painted_ | now);
    painted_ = now;
}

void QcpValueReadout::paintEvent(QPaintEvent*)
{
    const QStringList text = lines();
    if (text.isEmpty())
        return;
    QPainter painter(this);
    const QRect area = plot_->axisRect()->rect();
    const int x = cursorX();
    painter.setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
    painter.drawLine(x, area.top(), x, area.bottom());

    const QRect box = boxRect();
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(QColor(255, 255, 255, 235));
    // A one-pixel outline reaches one pixel past its rectangle; shrunk, it stays inside the area
    // marked for repainting.
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    const QFontMetrics metrics(font());
    const int textLeft = box.left() + 2 * kPadding + kSwatch;
    int top = box.top() + kPadding;
    painter.setPen(Qt::black);
    // The time label, and the point's file and record number when known.
    const int heading = chart_.pointOrigin(point_).isEmpty() ? 1 : 2;
    for (int line = 0; line < heading; ++line) {
        // Adds nothing for the first line and one row for the second; top then stays at the last
        // row drawn, and the rows below step before drawing.
        top += line * metrics.height();
        painter.drawText(QRect(box.left() + kPadding, top, box.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text[line]);
    }
    int line = heading;
    // The same order and visibility test as in lines(), so that text[line] belongs to series s.
    for (int s = 0; s < SeriesCount; ++s) {
        if (!chart_.seriesVisible(s))
            continue;
        top += metrics.height();
        const QColor colour = toQColor(chart_.seriesColor(s));
        painter.fillRect(
            QRect(box.left() + kPadding, top + (metrics.height() - kSwatch) / 2, kSwatch, kSwatch),
            colour);
        painter.setPen(colour);
        painter.drawText(QRect(textLeft, top, box.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text[line++]);
    }
    if (line < text.size()) {
        top += metrics.height();
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QRect(box.left() + kPadding, top, box.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text[line]);
    }
}
