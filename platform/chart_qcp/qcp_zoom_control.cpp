/*
 * Turns mouse, wheel, key and scroll bar input into ranges of the plot's axes. The X axis range is
 * the shared state: wheel, pan and scroll bar each write it and queue a replot, and its
 * rangeChanged signal then brings the bar back in step. The extent of the data is asked for
 * through a callback at each use rather than kept here. Mouse and key actions depend on zoom being
 * allowed, while the scroll bar works without it.
 */
#include "chart_qcp/qcp_zoom_control.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace {

// Steps of the scroll bar over the whole data, fine enough for a smooth pan
// of a million points.
constexpr int kScrollSteps = 1000000;

} // namespace

QcpZoomControl::QcpZoomControl(QCustomPlot* plot, std::function<QCPRange()> wholeRange,
                               std::function<double()> narrowestView,
                               std::function<void()> resetZoom)
    : QObject(plot), plot_(plot), wholeRange_(std::move(wholeRange)),
      narrowestView_(std::move(narrowestView)), resetZoom_(std::move(resetZoom)),
      scrollBar_(new QScrollBar(Qt::Horizontal, plot))
{
    scrollBar_->hide();
    scrollBar_->setCursor(Qt::ArrowCursor);
    plot_->installEventFilter(this);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &QcpZoomControl::scrollTo);
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &QcpZoomControl::syncScrollBar);
    connect(plot_, &QCustomPlot::mousePress, this, &QcpZoomControl::beginMouseAction);
    connect(plot_, &QCustomPlot::mouseWheel, this, &QcpZoomControl::zoomAroundPointer);
    connect(plot_, &QCustomPlot::mouseMove, this, &QcpZoomControl::pan);
    // The release of any button ends a pan.
    connect(plot_, &QCustomPlot::mouseRelease, this, [this] { panFrom_.reset(); });
}

void QcpZoomControl::setAllowZoom(bool on)
{
    allowZoom_ = on;
    plot_->setSelectionRectMode(on ? QCP::srmZoom : QCP::srmNone);
}

void QcpZoomControl::setScrollBarVisible(bool on)
{
    scrollBarVisible_ = on;
    scrollBar_->setVisible(on);
    placeScrollBar();
    syncScrollBar();
}

int QcpZoomControl::scrollBarHeight() const
{
    return scrollBar_->sizeHint().height();
}

void QcpZoomControl::setEdgeInset(int pixels)
{
    edgeInset_ = pixels;
    placeScrollBar();
}

void QcpZoomControl::setEndInset(int pixels)
{
    endInset_ = pixels;
    placeScrollBar();
}

void QcpZoomControl::placeScrollBar()
{
    const int height = scrollBarHeight();
    const int side = edgeInset_ + endInset_;
    scrollBar_->setGeometry(side, plot_->height() - edgeInset_ - height,
                            std::max(plot_->width() - 2 * side, 0), height);
}

// Runs on a change of the X range; when the whole range changes under an unchanged view, it has to
// be called directly.
void QcpZoomControl::syncScrollBar()
{
    const QCPRange whole = wholeRange_();
    const QCPRange shown = plot_->xAxis->range();
    const double steps = static_cast<double>(kScrollSteps);
    // With whole data 0 to 1000 and 500 to 750 shown, the page is 250000 steps, the bar's range 0
    // to 750000 and its position 500000.
    const int page =
        static_cast<int>(std::clamp(std::round(shown.size() / whole.size() * steps), 1.0, steps));
    const int position = static_cast<int>(std::clamp(
        std::round((shown.lower - whole.lower) / whole.size() * steps), 0.0, steps - page));
    // Without the blocker, setValue would call scrollTo, which would set the X range again from a
    // rounded position.
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, kScrollSteps - page);
    scrollBar_->setPageStep(page);
    scrollBar_->setSingleStep(std::max(page / 20, 1));
    scrollBar_->setValue(position);
}

void QcpZoomControl::scrollTo(int position)
{
    const QCPRange whole = wholeRange_();
    const double width = plot_->xAxis->range().size();
    // The product is taken in double, so a large position cannot overflow an int.
    const double lower = whole.lower + position * whole.size() / kScrollSteps;
    plot_->xAxis->setRange(lower, lower + width);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void QcpZoomControl::zoomAroundPointer(QWheelEvent* event)
{
    // A wheel notch is 120 units, and finer wheels give fractions. One notch up shows 0.8 of the
    // range, one down 1.25 times it.
    const double notches = event->angleDelta().y() / 120.0;
    if (!allowZoom_ || notches == 0.0)
        return;
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // Both Y axes, around the pointer's height.
        for (QCPAxis* axis : {plot_->yAxis, plot_->yAxis2})
            axis->scaleRange(std::pow(0.8, notches), axis->pixelToCoord(event->position().y()));
        plot_->replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    const QCPRange whole = wholeRange_();
    const double narrowestView = narrowestView_();
    // Written as a negation so that NaN is turned away too.
    if (!(narrowestView > 0.0))
        return;
    const QCPRange shown = plot_->xAxis->range();
    // Keeps the clamp's lower bound from exceeding its upper one when the data is narrower than
    // the narrowest view.
    const double narrowest = std::min(narrowestView, whole.size());
    const double width = std::clamp(shown.size() * std::pow(0.8, notches), narrowest, whole.size());
    const double pointer = plot_->xAxis->pixelToCoord(event->position().x());
    // The value under the pointer keeps its relative place. With 400 to 800 shown and the pointer
    // at 500, one notch up gives width 320 and lower 420, so 500 stays a quarter of the way in.
    // The clamp then keeps the view within the data.
    const double lower = std::clamp(pointer - (pointer - shown.lower) * width / shown.size(),
                                    whole.lower, whole.upper - width);
    plot_->xAxis->setRange(lower, lower + width);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void QcpZoomControl::beginMouseAction(QMouseEvent* event)
{
    if (!allowZoom_)
        return;
    // The middle button, or the left one with Shift, pans; the left one
    // alone draws a zoom rectangle; the right one goes back.
    const bool panning =
        event->button() == Qt::MiddleButton ||
        (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ShiftModifier));
    // QCustomPlot emits mousePress before it starts a selection rectangle, so the mode set here
    // already applies to this press.
    plot_->setSelectionRectMode(event->button() == Qt::LeftButton && !panning ? QCP::srmZoom
                                                                              : QCP::srmNone);
    if (panning)
        panFrom_ = PanStart{event->position().x(), plot_->xAxis->range()};
    if (event->button() == Qt::RightButton)
        resetZoom_();
}

void QcpZoomControl::pan(QMouseEvent* event)
{
    if (!panFrom_ || !allowZoom_)
        return;
    const QCPRange whole = wholeRange_();
    const QCPRange start = panFrom_->range;
    // Each move is measured from the pan's start, not from the last move, so rounding does not add
    // up. With 200 units over 400 pixels, dragging 40 pixels right lowers the range by 20.
    const double pointsPerPixel = start.size() / std::max(plot_->axisRect()->width(), 1);
    const double shift = (panFrom_->x - event->position().x()) * pointsPerPixel;
    // A view wider than the data is pinned to the data's lower end, as the inner max keeps the
    // clamp's bounds in order.
    const double lower = std::clamp(start.lower + shift, whole.lower,
                                    std::max(whole.upper - start.size(), whole.lower));
    plot_->xAxis->setRange(lower, lower + start.size());
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool QcpZoomControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot_) {
        if (event->type() == QEvent::Resize)
            placeScrollBar();
        else if (event->type() == QEvent::KeyPress && allowZoom_ &&
                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            resetZoom_();
            return true; // not also a window's Escape, which closes a dialog
        }
    }
    return QObject::eventFilter(watched, event);
}
