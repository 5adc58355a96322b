#pragma once

#include <QFrame>
#include <QString>
#include <QTimer>

class ChartView;
class QCustomPlot;
class QPlainTextEdit;

// A small panel over the plot with the min, max and mean of each visible
// series over the records in view and the time span they cover, to read
// or copy as text. S toggles it while the chart has the focus; Shift with
// the right button opens a menu to show it or copy it (the right button
// alone keeps resetting the zoom). While shown it follows the view.
class QcpStatisticsPanel : public QFrame {
    Q_OBJECT
public:
    QcpStatisticsPanel(const ChartView& chart, QCustomPlot* plot);

    // The statistics as the panel shows and copies them.
    QString text() const;
    void showStatistics();
    void copyStatistics();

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
};
