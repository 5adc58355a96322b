#pragma once

#include <QObject>
#include <QSize>

class QScrollArea;
class QWidget;

// Keeps a fixed-size window usable on a screen too small for it, as a high
// scale factor makes one. The window's controls sit in a scroll area; while
// the window fits the screen's available area it keeps its client size and
// the area shows no scroll bars, otherwise the window shrinks to that area
// and scrolls. The control that takes the focus is scrolled into view.
class ScreenFit : public QObject {
    Q_OBJECT
public:
    // Call once the window's fixed client size and its controls are set.
    static ScreenFit* apply(QWidget* window);

    // The area that holds the controls.
    QScrollArea* scrollArea() const { return area_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFit(QWidget* window);
    void fit();
    void keepInView(QWidget* focused);

    QWidget* window_;
    QScrollArea* area_;
    QSize client_;
    // The size the window system's frame adds, once the window is shown.
    QSize frame_;
    bool watchingScreen_ = false;
};
