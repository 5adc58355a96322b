#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QTimer;
struct AppContext;

// Saves a picture of a chart as a BMP file. It minimizes itself, keeps the
// target window on top while it grabs the chart's on-screen pixels, puts
// the picture on the clipboard, then asks for a file name. The main
// window's capture is captioned "Screen Capture", the range window's
// "화면프린트".
//
// The capture window is modal but owned by no window: a window manager
// minimizes a dialog together with the window it belongs to, which would
// take the chart off the screen before the grab.
class frmGV_ScreenCapture : public QDialog {
    Q_OBJECT
public:
    frmGV_ScreenCapture(const AppContext& context, QWidget* targetWindow, QWidget* chart,
                        const QString& caption);
    ~frmGV_ScreenCapture() override;

private:
    void setTargetOnTop(bool onTop);
    void onTimer1();
    void onTimer2();

    const AppContext& context_;
    QPointer<QWidget> target_;
    QPointer<QWidget> chart_;
    QRect captureRect_;
    QLabel* Picture1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
};
