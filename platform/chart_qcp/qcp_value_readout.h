#pragma once

#include <QRect>
#include <QStringList>
#include <QWidget>

class ChartView;
class QCustomPlot;

// The value readout of a chart: with the mouse over the plot area, a
// vertical cursor line at the record under it and, beside the line, a box
// with that record's time label, its file and record number, and the values of the visible series
// in their colours. Left and Right move the cursor by one record while the chart has the focus.
// Values are read by index through the chart, so the cost does not grow with the number of points.
//
// The readout is a transparent widget over the plot that paints only the
// line and the box: the chart is not replotted when the cursor moves.
class QcpValueReadout : public QWidget {
    Q_OBJECT
public:
    QcpValueReadout(const ChartView& chart, QCustomPlot* plot);

    // The record under the cursor, -1 while no readout shows.
    int cursorPoint() const { return point_; }
    // What the box shows: the time label, the file and record number when
    // the chart knows them, one line per visible series, and
    // the gaps in time in view when there are any.
    QStringList lines() const;
    // Where the box and the cursor line are drawn, in the plot's pixels.
    QRect boxRect() const;
    int cursorX() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The records the plot shows, [first, last]; last < first when none.
    std::pair<int, int> shownPoints() const;
    void showPoint(int point);
    void followMouse(const QPoint& at);
    void moveBy(int step);
    void repaintChanged();

    const ChartView& chart_;
    QCustomPlot* plot_;
    int point_ = -1;
    QRect painted_;
};
