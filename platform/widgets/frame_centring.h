#pragma once

#include <QObject>
#include <QRect>

class QWidget;

// Centres a top-level window's frame, title bar included, on an area of the
// screen. Until a window is shown the window manager has not told the size
// of its frame: the frame of `like` (another window of the program, framed
// alike) stands in for it. Where the guess was wrong, the window is centred
// again once, as soon as its own frame is known.
class FrameCentring : public QObject {
    Q_OBJECT
public:
    static void centre(QWidget& window, const QRect& area, const QWidget* like = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameCentring(QWidget& window, const QRect& area, const QSize& guessedFrame);

    QRect area_;
    QSize guessedFrame_;
};
