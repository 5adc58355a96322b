#include "widgets/frame_centring.h"

#include <QEvent>
#include <QWidget>

namespace {

// How much the frame adds to the window's own size.
QSize frameExtra(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

void placeFrame(QWidget& window, const QRect& area, const QSize& extra)
{
    const QSize frame = window.size() + extra;
    // For a top-level window, move() places the frame's top-left corner.
    window.move(area.topLeft() +
                QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2));
}

} // namespace

void FrameCentring::centre(QWidget& window, const QRect& area, const QWidget* like)
{
    if (window.isVisible()) {
        placeFrame(window, area, frameExtra(window));
        return;
    }
    const QSize guess = like && like->isVisible() ? frameExtra(*like) : QSize(0, 0);
    placeFrame(window, area, guess);
    new FrameCentring(window, area, guess);
}

FrameCentring::FrameCentring(QWidget& window, const QRect& area, const QSize& guessedFrame)
    : QObject(&window), area_(area), guessedFrame_(guessedFrame)
{
    window.installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event)
{
    // The window manager moves the window when it puts its frame around it.
    if (event->type() == QEvent::Move || event->type() == QEvent::Show) {
        auto& window = static_cast<QWidget&>(*watched);
        const QSize extra = frameExtra(window);
        if (window.isVisible() && !extra.isNull()) {
            if (extra != guessedFrame_)
                placeFrame(window, area_, extra);
            deleteLater();
            window.removeEventFilter(this);
        }
    }
    return false;
}
