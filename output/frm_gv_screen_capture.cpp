/*
 * Copies a chart from the screen in two timed steps driven by the event loop. The constructor
 * minimizes the window, raises the target and starts Timer1; onTimer1 grabs the picture and starts
 * Timer2; onTimer2 asks for a name, saves and closes. Picture1 carries the picture from one step
 * to the next. Target and chart are guarded pointers, since either may be destroyed between the
 * steps.
 */
#include "output/frm_gv_screen_capture.h"

#include "output/capture_rect.h"
#include "output/chart_picture.h"
#include "platform/services/app_context.h"
#include "platform/services/save_file_dialog.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

frmGV_ScreenCapture::frmGV_ScreenCapture(const AppContext& context, QWidget* targetWindow,
                                         QWidget* chart, const QString& caption)
    : context_(context), target_(targetWindow), chart_(chart)
{
    setWindowTitle(caption);
    setModal(true);
    resize(twipsToPixels(6165), twipsToPixels(4755));
    Picture1 = new QLabel(this);
    Picture1->move(0, 0);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // The wait returns control to the event loop, so that minimizing and raising can take effect
    // before the grab.
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &frmGV_ScreenCapture::onTimer1);
    connect(Timer2, &QTimer::timeout, this, &frmGV_ScreenCapture::onTimer2);
    nameControls({{Picture1, "Picture1"}, {Timer1, "Timer1"}, {Timer2, "Timer2"}});

    // Out of the chart's way: minimized, and placed beyond the screen's edge
    // for a screen with no window manager, which shows it all the same.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->virtualGeometry().bottomRight() + QPoint(1, 1));
    setWindowState(Qt::WindowMinimized);
    setTargetOnTop(true);
    Timer1->start();
}

frmGV_ScreenCapture::~frmGV_ScreenCapture()
{
    // Never leaves the target on top, however the capture ended.
    setTargetOnTop(false);
}

void frmGV_ScreenCapture::setTargetOnTop(bool onTop)
{
    // windowHandle() is null until the widget has a native window, and the target may already be
    // gone when the destructor calls this.
    if (target_ && target_->windowHandle())
        target_->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void frmGV_ScreenCapture::onTimer1()
{
    Timer1->stop();
    if (chart_) {
        // The screen must show what the window holds now, also when a busy
        // machine has not yet painted the latest changes.
        if (target_)
            target_->repaint();
        const QPoint place = chart_->mapToGlobal(QPoint(0, 0));
        // CaptureRectFor works in twips, so pixels are scaled up here and divided by the same
        // factor there, which gives the same whole pixels back.
        captureRect_ = CaptureRectFor(QPointF(place) * kTwipsPerPixel,
                                      QSizeF(chart_->size()) * kTwipsPerPixel, kTwipsPerPixel);
        QScreen* screen = chart_->screen();
        // mapToGlobal counts from the desktop's origin, grabWindow(0) from the screen's: a chart
        // at x 2000 on a screen starting at 1920 is grabbed from x 80.
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const QImage grabbed =
            screen
                ? screen
                      ->grabWindow(0, captureRect_.x() - origin.x(), captureRect_.y() - origin.y(),
                                   captureRect_.width(), captureRect_.height())
                      .toImage()
                : QImage();
        const QImage picture = ChartPicture(grabbed, *chart_);
        QGuiApplication::clipboard()->setImage(picture);
        Picture1->setPixmap(QPixmap::fromImage(picture));
        Picture1->resize(picture.size());
    }
    // Outside the condition, so that with the chart gone the target is still released and onTimer2
    // still closes the window.
    setTargetOnTop(false);
    Timer2->start();
}

void frmGV_ScreenCapture::onTimer2()
{
    Timer2->stop();
    const auto name =
        context_.saveFileDialog->askSaveName(QStringLiteral("BMP FILES(*.BMP)|*.BMP"), target_);
    const QPixmap picture = Picture1->pixmap();
    // A cancelled dialog gives no name, and without a chart no pixmap was set; either way nothing
    // is written.
    if (name && !picture.isNull())
        picture.toImage().save(*name, "BMP"); // BMP whatever the name's extension
    close();
}
