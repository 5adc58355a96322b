#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include <qcustomplot.h>

class QScrollBar;

// Zooming and scrolling of a chart's X range, and its scroll bar.
//
// With zoom allowed, dragging with the left button zooms into the
// rectangle (both axes), dragging with the middle button (or the left one
// with Shift) pans X, the wheel zooms X around the pointer and Ctrl with
// the wheel zooms both Y axes, and a right click or Escape returns to the
// whole data through `resetZoom`. The
// scroll bar lies along the chart's bottom edge and pans X when zoomed;
// showing the whole data it spans the whole bar.
class QcpZoomControl : public QObject {
    Q_OBJECT
public:
    // `wholeRange` gives the X range of the whole data, `narrowestView` the
    // narrowest X range the wheel zooms into (0: the data has no range to
    // zoom into); `resetZoom` shows the whole data again with the Y limits
    // last set.
    QcpZoomControl(QCustomPlot* plot, std::function<QCPRange()> wholeRange,
                   std::function<double()> narrowestView, std::function<void()> resetZoom);

    bool allowZoom() const { return allowZoom_; }
    void setAllowZoom(bool on);
    bool scrollBarVisible() const { return scrollBarVisible_; }
    void setScrollBarVisible(bool on);
    QScrollBar* scrollBar() const { return scrollBar_; }
    int scrollBarHeight() const;

    // Pixels kept free along the chart's edges (the border's width).
    void setEdgeInset(int pixels);
    // Pixels more kept free at the bar's two ends, for controls laid over
    // the chart's bottom corners.
    void setEndInset(int pixels);
    // Sets the bar from the X range shown.
    void syncScrollBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeScrollBar();
    void scrollTo(int position);
    void zoomAroundPointer(QWheelEvent* event);
    void beginMouseAction(QMouseEvent* event);
    void pan(QMouseEvent* event);

    // Where a pan began: the pointer's x and the X range then shown.
    struct PanStart {
        double x;
        QCPRange range;
    };

    QCustomPlot* plot_;
    std::function<QCPRange()> wholeRange_;
    std::function<double()> narrowestView_;
    std::function<void()> resetZoom_;
    QScrollBar* scrollBar_;
    bool allowZoom_ = false;
    bool scrollBarVisible_ = false;
    int edgeInset_ = 0;
    int endInset_ = 0;
    std::optional<PanStart> panFrom_;
};
