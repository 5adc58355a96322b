/*
 * Runs a chart capture as a chain of two single-shot timers, so that the event loop can bring
 * window changes to the screen between the steps. The constructor raises the target and starts the
 * first timer; its handler grabs the pixels into a label and starts the second, whose handler asks
 * for a name, saves and closes the window. The label's pixmap carries the picture from one step to
 * the next, and guarded pointers let a step notice that the chart or the target is gone.
 */
#include "capture_window.h"

#include "chart/capture_rect.h"
#include "chart/chart_view.h"
#include "chart/picture_format.h"
#include "chart_picture.h"
#include "services/app_context.h"
#include "services/save_file_dialog.h"
#include "widgets/form_controls.h"
#include "widgets/twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

CaptureWindow::CaptureWindow(const AppContext& context, QWidget* targetWindow, ChartView* chart,
                             const QString& caption, const QString& footer)
    : context_(context), target_(targetWindow), chart_(chart), footer_(footer)
{
    setWindowTitle(caption);
    setModal(true);
    resize(twipsToPixels(6165), twipsToPixels(4755));
    pictureLabel = new QLabel(this);
    pictureLabel->move(0, 0);
    grabTimer = new QTimer(this);
    grabTimer->setSingleShot(true);
    grabTimer->setInterval(100);
    saveTimer = new QTimer(this);
    saveTimer->setSingleShot(true);
    saveTimer->setInterval(50);
    connect(grabTimer, &QTimer::timeout, this, &CaptureWindow::onGrabTimer);
    connect(saveTimer, &QTimer::timeout, this, &CaptureWindow::onSaveTimer);
    nameControls(
        {{pictureLabel, "pictureLabel"}, {grabTimer, "grabTimer"}, {saveTimer, "saveTimer"}});

    // Out of the chart's way: minimized, and placed beyond the screen's edge
    // for a screen with no window manager, which shows it all the same.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->virtualGeometry().bottomRight() + QPoint(1, 1));
    setWindowState(Qt::WindowMinimized);
    // Set before the wait starts, so that the 100 ms cover both this flag and the minimizing
    // above.
    setTargetOnTop(true);
    grabTimer->start();
}

CaptureWindow::~CaptureWindow()
{
    // Never leaves the target on top, however the capture ended.
    setTargetOnTop(false);
}

// Acts on the native window behind the target, so nothing happens while that window does not exist
// or once the target is deleted.
void CaptureWindow::setTargetOnTop(bool onTop)
{
    if (target_ && target_->windowHandle())
        target_->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

void CaptureWindow::onGrabTimer()
{
    grabTimer->stop();
    if (QWidget* chart = chart_ ? chart_->widget() : nullptr) {
        // The screen must show what the window holds now, also when a busy
        // machine has not yet painted the latest changes.
        if (target_)
            target_->repaint();
        const QPoint place = chart->mapToGlobal(QPoint(0, 0));
        // Position and size go in as twips; the rectangle that comes back is used as desktop
        // pixels.
        captureRect_ = captureRectFor(QPointF(place) * kTwipsPerPixel,
                                      QSizeF(chart->size()) * kTwipsPerPixel, kTwipsPerPixel);
        QScreen* screen = chart->screen();
        // grabWindow counts from the corner of its own screen, mapToGlobal from that of the whole
        // desktop. On a screen that starts at x 1920, a rectangle at x 2000 is grabbed from x 80.
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const QImage grabbed =
            screen
                ? screen
                      ->grabWindow(0, captureRect_.x() - origin.x(), captureRect_.y() - origin.y(),
                                   captureRect_.width(), captureRect_.height())
                      .toImage()
                : QImage();
        const QImage picture = chartPicture(grabbed, *chart);
        QGuiApplication::clipboard()->setImage(picture);
        pictureLabel->setPixmap(QPixmap::fromImage(picture));
        pictureLabel->resize(picture.size());
    }
    setTargetOnTop(false);
    // The file dialog waits for another turn of the event loop, after the target has lost its
    // place on top.
    saveTimer->start();
}

void CaptureWindow::onSaveTimer()
{
    saveTimer->stop();
    const auto choice = context_.saveFileDialog->askSaveName(pictureFilter(), target_);
    if (choice)
        savePicture(pictureTarget(choice->filter, choice->name));
    close();
}

// BMP and PNG come from the label's pixmap and are skipped when it is empty. SVG and PDF need no
// grab but need the chart, which may have been deleted while the file dialog was open.
void CaptureWindow::savePicture(const PictureTarget& target)
{
    const QPixmap picture = pictureLabel->pixmap();
    switch (target.format) {
    case PictureFormat::Bmp:
        // BMP whatever the name's extension
        if (!picture.isNull())
            picture.toImage().save(target.fileName, "BMP");
        break;
    case PictureFormat::Png:
        if (!picture.isNull())
            withFooter(picture.toImage(), footer_).save(target.fileName, "PNG");
        break;
    case PictureFormat::Svg:
        if (chart_)
            chart_->saveSvg(target.fileName, footer_);
        break;
    case PictureFormat::Pdf:
        if (chart_)
            chart_->savePdf(target.fileName, footer_);
        break;
    }
}
