/*
 * Keeps two cursors as point indices and draws each as a vertical line over the plot area. Mouse
 * and key presses arrive in eventFilter, which turns them into a point index for place; that
 * stores the index through setPoint and then reports it through placed_. Calling setPoint directly
 * moves a cursor without that report. Pixel positions are not stored: draw asks pixelOf on each
 * repaint, so the lines follow the axis range.
 */
#include "chart_qcp/qcp_cursor_marks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace {

const std::array<QColor, 2> kCursorColours{QColor(170, 0, 120), QColor(0, 110, 160)};
constexpr int kLabelPadding = 3;

} // namespace

QcpCursorMarks::QcpCursorMarks(QCustomPlot* plot, const QString& layer, XPlacement placement,
                               std::function<int()> hoveredPoint, std::function<int()> pointCount,
                               std::function<void(int, int)> placed)
    : QCPLayerable(plot, layer), plot_(plot), placement_(std::move(placement)),
      hoveredPoint_(std::move(hoveredPoint)), pointCount_(std::move(pointCount)),
      placed_(std::move(placed))
{
    // The filter sees the plot's events before the plot's own handlers, so returning true there
    // withholds them.
    plot->installEventFilter(this);
}

void QcpCursorMarks::setPoint(int cursor, int point)
{
    const int count = pointCount_();
    // With 5 points, index 4 is kept while 5 or -2 becomes -1, the mark of a cursor not placed.
    points_[static_cast<size_t>(cursor)] = point >= 0 && point < count ? point : -1;
    // Queued, so the two calls made for key C share one repaint.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void QcpCursorMarks::place(int cursor, int point)
{
    setPoint(cursor, point);
    // Read back after setPoint, so an index it turned down is reported as -1.
    placed_(cursor, this->point(cursor));
}

int QcpCursorMarks::pointAtPixel(double x) const
{
    return pointCount_() > 0 ? placement_.nearestTo(plot_->xAxis->pixelToCoord(x)) : -1;
}

std::optional<double> QcpCursorMarks::pixelOf(int cursor) const
{
    const int at = point(cursor);
    if (at < 0)
        return std::nullopt;
    const double x = placement_.xOf(at);
    const QCPRange range = plot_->xAxis->range();
    // The finite test is needed because NaN fails both range comparisons and would pass as in
    // view.
    if (!std::isfinite(x) || x < range.lower || x > range.upper)
        return std::nullopt;
    return std::round(plot_->xAxis->coordToPixel(x));
}

bool QcpCursorMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != plot_)
        return QCPLayerable::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool left = mouse->button() == Qt::LeftButton;
        // An exact match: Ctrl+Shift with a click still goes to the plot.
        if (mouse->modifiers() == Qt::ControlModifier &&
            (left || mouse->button() == Qt::RightButton) &&
            plot_->axisRect()->rect().contains(mouse->position().toPoint())) {
            // Taken on the press, and the release kept from the zoom as well.
            if (event->type() == QEvent::MouseButtonPress)
                place(left ? 0 : 1, pointAtPixel(mouse->position().x()));
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keeps combinations such as Ctrl+C from clearing the cursors.
        if (key->modifiers() != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_A || key->key() == Qt::Key_B) {
            int at = hoveredPoint_();
            if (at < 0)
                at = pointAtPixel(plot_->axisRect()->rect().center().x());
            place(key->key() == Qt::Key_A ? 0 : 1, at);
            return true;
        }
        if (key->key() == Qt::Key_C) {
            place(0, -1);
            place(1, -1);
            return true;
        }
    }
    return false;
}

void QcpCursorMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, false, QCP::aeOther);
}

void QcpCursorMarks::draw(QCPPainter* painter)
{
    const QRect area = plot_->axisRect()->rect();
    QFont font = mParentPlot->font();
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    for (int cursor = 0; cursor < 2; ++cursor) {
        const std::optional<double> x = pixelOf(cursor);
        if (!x)
            continue;
        const QColor colour = kCursorColours[static_cast<size_t>(cursor)];
        painter->setPen(QPen(colour, 1));
        painter->drawLine(QPointF(*x, area.top()), QPointF(*x, area.bottom()));
        const QString letter = cursor == 0 ? QStringLiteral("A") : QStringLiteral("B");
        const int width = metrics.horizontalAdvance(letter) + 2 * kLabelPadding;
        // Centred on the line: at x 100 with a width of 15 it covers columns 93 to 107.
        const QRect label(qRound(*x) - width / 2, area.bottom() - metrics.height() - 2, width,
                          metrics.height());
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRect(label);
        painter->setPen(Qt::white);
        painter->drawText(label, Qt::AlignCenter, letter);
    }
}
