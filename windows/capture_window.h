#pragma once

#include <QDialog>
#include <QPointer>

class ChartView;
struct PictureTarget;
class QLabel;
class QTimer;
struct AppContext;

// Saves a picture of a chart. It minimizes itself, keeps the target window
// on top while it grabs the chart's on-screen pixels, puts the picture on
// the clipboard, then asks for a file name and a kind of file: BMP or PNG
// hold the grabbed pixels, SVG or PDF a drawing the chart makes of itself
// (see pictureTarget). All but the BMP carry the `footer` line under the
// chart, which names the record file and its records; the BMP and the
// clipboard stay the pixels of the screen. The main window's capture is captioned "Screen
// Capture", the range window's "화면프린트".
//
// The capture window is modal but owned by no window: a window manager
// minimizes a dialog together with the window it belongs to, which would
// take the chart off the screen before the grab.
class CaptureWindow : public QDialog {
    Q_OBJECT
public:
    CaptureWindow(const AppContext& context, QWidget* targetWindow, ChartView* chart,
                  const QString& caption, const QString& footer);
    ~CaptureWindow() override;

private:
    void setTargetOnTop(bool onTop);
    void onGrabTimer();
    void onSaveTimer();
    void savePicture(const PictureTarget& target);

    const AppContext& context_;
    QPointer<QWidget> target_;
    QPointer<ChartView> chart_;
    QString footer_;
    QRect captureRect_;
    QLabel* pictureLabel = nullptr;
    QTimer* grabTimer = nullptr;
    QTimer* saveTimer = nullptr;
};
