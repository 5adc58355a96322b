#pragma once

#include <vector>

class QCustomPlot;
class QcpBackWall;
class QcpDepthRibbons;
class QcpSeriesPlot;

// The depth view of a chart (its "3D" box): the plot area drawn as a box
// (back wall, floor, side wall, see QcpBackWall) and each line with a
// ribbon towards the back wall (see QcpDepthRibbons), thin enough that
// dense lines stay apart. The wall lies on a layer just above the plot's
// background, the ribbons on one just under its lines.
class QcpDepthView {
public:
    // Adds the layers, the wall and the ribbons to the plot; off at first.
    explicit QcpDepthView(QCustomPlot* plot);

    // The series whose lines get ribbons, drawn from the last to the first.
    void setSeries(std::vector<QcpSeriesPlot*> series);
    bool isOn() const { return on_; }
    void setOn(bool on);

private:
    QcpBackWall* backWall_;
    QcpDepthRibbons* ribbons_;
    bool on_ = false;
};
