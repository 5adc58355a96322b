#pragma once

#include <QFrame>
#include <QString>
#include <QTimer>
#include <functional>

class ChartView;
class QCustomPlot;
class QMenu;
class QPlainTextEdit;

// A small panel over the plot with the min, max and mean of each visible
// series over the records in view and the time span they cover, to read
// or copy as text. S toggles it while the chart has the focus; Shift with
// the right button opens the chart's menu to show it or copy it, or to
// print the chart (the right button alone keeps resetting the zoom). While shown it follows the
// view.
class QcpStatisticsPanel : public QFrame {
    Q_OBJECT
public:
    QcpStatisticsPanel(const ChartView& chart, QCustomPlot* plot);

    // The statistics as the panel shows and copies them.
    QString text() const;
    void showStatistics();
    void copyStatistics();
    // Adds the chart's other entries to its menu, opened at `plotAt` in
    // the plot's pixels.
    void setMenuExtension(std::function<void(QMenu& menu, QPoint plotAt)> extend)
    {
        extendMenu_ = std::move(extend);
    }

signals:
    // The chart's menu asked for the print dialog.
    void printAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool viewMoved() const;
    void refreshIfViewMoved();
    void refresh();
    void openMenu(const QPoint& globalAt);

    const ChartView& chart_;
    QCustomPlot* plot_;
    QPlainTextEdit* view_;
    QString text_;
    double shownLower_ = 0.0;
    double shownUpper_ = -1.0;
    QTimer settle_;
    std::function<void(QMenu&, QPoint)> extendMenu_;
};
