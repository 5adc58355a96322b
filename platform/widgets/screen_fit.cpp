/*
 * Moves a window's direct child controls onto a fixed-size canvas in a scroll area and sizes the
 * window to its screen. fit() runs at construction, at each Show, when the measured frame changes
 * and when the window changes screens. The canvas keeps the original client size throughout, so
 * only the view of it shrinks.
 */
#include "widgets/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

ScreenFit* ScreenFit::apply(QWidget* window)
{
    return new ScreenFit(window);
}

ScreenFit::ScreenFit(QWidget* window)
    : QObject(window), window_(window), area_(new QScrollArea(window)), client_(window->size())
{
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    auto* canvas = new QWidget;
    canvas->setFixedSize(client_);
    area_->setWidget(canvas);

    // The canvas is inside the window before the controls move, so they
    // keep their places, their stacking, their shown or hidden state and
    // the window's Tab order.
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        // Children that are windows themselves stay put, and the scroll area cannot go into its
        // own canvas.
        if (control == area_ || control->isWindow())
            continue;
        // setParent() moves a widget to (0, 0) of its new parent, so the place is read first.
        const QRect place = control->geometry();
        control->setParent(canvas);
        control->setGeometry(place);
    }

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_);

    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepInView(now); });
    fit();
}

void ScreenFit::fit()
{
    const QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size() - frame_;
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
    QSize size = client_;
    // A scroll bar in one direction takes room from the other.
    if (size.height() > room.height()) {
        size.setHeight(room.height());
        size.rwidth() += bar;
    }
    // Tested after the vertical bar's width is added. A 1000 x 800 client with a 16-pixel bar and
    // room for 1010 x 700 becomes 1016 x 700 above, then 1010 x 700 here.
    if (size.width() > room.width()) {
        size.setWidth(room.width());
        size.setHeight(qMin(size.height() + bar, room.height()));
    }
    window_->setFixedSize(size);

    if (window_->isVisible()) {
        // A shrunk window is kept wholly on the screen.
        const QRect available = screen->availableGeometry();
        QRect outer = window_->frameGeometry();
        // QRect::right() is left + width - 1, hence the + 1: on columns 0 to 1919 a frame 1000
        // wide may start at 920 at most.
        outer.moveLeft(
            qBound(available.left(), outer.left(), available.right() - outer.width() + 1));
        outer.moveTop(
            qBound(available.top(), outer.top(), available.bottom() - outer.height() + 1));
        if (outer.topLeft() != window_->frameGeometry().topLeft())
            window_->move(outer.topLeft());
    }
}

void ScreenFit::keepInView(QWidget* focused)
{
    if (focused && area_->widget()->isAncestorOf(focused))
        area_->ensureWidgetVisible(focused, 0, 0);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
        // windowHandle() is null until the native window exists; the flag keeps the connection
        // single.
        if (!watchingScreen_ && window_->windowHandle()) {
            watchingScreen_ = true;
            connect(window_->windowHandle(), &QWindow::screenChanged, this, &ScreenFit::fit);
        }
        // The frame is known only once the window system has framed it.
        const QSize frame = window_->frameGeometry().size() - window_->size();
        if (event->type() == QEvent::Show || frame != frame_) {
            // Stored before fit(), whose move() can re-enter this filter: the unchanged frame then
            // ends the round.
            frame_ = frame;
            fit();
        }
    }
    return QObject::eventFilter(watched, event);
}
