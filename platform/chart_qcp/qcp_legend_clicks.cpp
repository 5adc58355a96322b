/*
 * Filters the plot's mouse events before the plot handles them, pairing a left press with its
 * release through `pressed_`, the index of the pressed entry or -1. Presses on an entry and their
 * releases are consumed; moves only set the cursor and pass on.
 */
#include "chart_qcp/qcp_legend_clicks.h"

#include "widgets/hand_cursor.h"

#include <QMouseEvent>

#include <qcustomplot.h>

QcpLegendClicks::QcpLegendClicks(QCustomPlot* plot) : QObject(plot), plot_(plot)
{
    // Without tracking, moves arrive only while a button is held, and the hand cursor needs moves
    // with none.
    plot->setMouseTracking(true);
    plot->installEventFilter(this);
}

int QcpLegendClicks::seriesAt(const QPoint& at) const
{
    const QCPLegend* legend = plot_->legend;
    if (!legend || !legend->realVisibility())
        return -1;
    for (int i = 0; i < legend->itemCount(); ++i) {
        if (legend->item(i)->realVisibility() && legend->item(i)->selectTest(at, false) >= 0)
            return i;
    }
    return -1;
}

bool QcpLegendClicks::eventFilter(QObject* watched, QEvent* event)
{
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (watched != plot_ || !mouse)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (mouse->buttons() == Qt::NoButton) {
            if (seriesAt(mouse->position().toPoint()) >= 0)
                plot_->setCursor(handCursor());
            else
                plot_->unsetCursor();
        }
        break;
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a quick pair as a double click; taking it as a press lets both
    // clicks count.
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton) {
            pressed_ = seriesAt(mouse->position().toPoint());
            // A press on an entry starts no zoom and no notice.
            if (pressed_ >= 0)
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && pressed_ >= 0) {
            const int series = pressed_;
            pressed_ = -1;
            if (seriesAt(mouse->position().toPoint()) == series)
                emit clicked(series);
            // Consumed even when the release misses the entry, since the plot never got the press.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
