/*
 * Shows a task's progress with two timers: begin() places the box and starts the single-shot
 * delay, whose timeout shows the box and starts the poll that keeps asking for the share. end()
 * stops both, hides the box and drops the callback. Between the two, an application-wide event
 * filter turns Escape into cancelRequested(). The timers fire only while events are processed.
 */
#include "widgets/progress_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {

const QSize kBoxSize(360, 64);

} // namespace

ProgressOverlay::ProgressOverlay(QWidget* parent)
    : QWidget(parent), delay_(new QTimer(this)), poll_(new QTimer(this))
{
    hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    delay_->setSingleShot(true);
    delay_->setInterval(DelayMilliseconds);
    poll_->setInterval(50);
    connect(delay_, &QTimer::timeout, this, [this] {
        // Fetched before show(), so the first painting already has a current value.
        updateShare();
        show();
        raise();
        poll_->start();
    });
    connect(poll_, &QTimer::timeout, this, &ProgressOverlay::updateShare);
}

void ProgressOverlay::setText(const QString& text)
{
    text_ = text;
    update();
}

void ProgressOverlay::begin(const QRect& area, std::function<double()> share)
{
    share_ = std::move(share);
    value_ = 0.0;
    QRect box(QPoint(), kBoxSize);
    box.moveCenter(area.center());
    setGeometry(box);
    qApp->installEventFilter(this);
    delay_->start();
}

void ProgressOverlay::end()
{
    qApp->removeEventFilter(this);
    delay_->stop();
    poll_->stop();
    hide();
    // Frees what the callback captured; updateShare() does nothing while it is empty.
    share_ = nullptr;
}

void ProgressOverlay::updateShare()
{
    if (!share_)
        return;
    value_ = std::clamp(share_(), 0.0, 1.0);
    update();
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Taken where it is first seen, so that one press is one cancel.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit cancelRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::paintEvent(QPaintEvent*)
{
    // Drawn by hand: the window under the box is disabled while the task
    // runs, and a disabled progress bar would be drawn greyed out.
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(255, 255, 240));
    painter.drawRect(frame);

    const QRect caption = frame.adjusted(12, 6, -12, -frame.height() / 2);
    painter.setPen(Qt::black);
    painter.drawText(caption, Qt::AlignCenter, text_);

    const QRect bar = frame.adjusted(12, frame.height() / 2 + 4, -12, -10);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(bar);
    // The outline lies one pixel beyond the rectangle's right and bottom, so only left and top are
    // trimmed. In the 360 x 64 box the bar is 335 wide, the full fill 334, and a share of 0.5
    // fills 167.
    QRect done = bar.adjusted(1, 1, 0, 0);
    done.setWidth(static_cast<int>(done.width() * value_));
    painter.fillRect(done, QColor(0, 120, 215));
}
