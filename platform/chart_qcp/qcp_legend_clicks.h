#pragma once

#include <QObject>

class QCustomPlot;
class QPoint;

// Turns a left click on a legend entry of the plot into clicked(series):
// press and release on the same entry. The entries list the series in
// series order; the pointer shows the hand over them.
class QcpLegendClicks : public QObject {
    Q_OBJECT
public:
    explicit QcpLegendClicks(QCustomPlot* plot);

    // The series whose legend entry lies at `at`, or -1.
    int seriesAt(const QPoint& at) const;

signals:
    void clicked(int series);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCustomPlot* plot_;
    int pressed_ = -1;
};
