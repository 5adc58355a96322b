#pragma once

#include "chart_qcp/qcp_chart_view.h"
#include "review/chamber_review.h"

class QPainter;
class QRectF;

// The chart of a review report: the set values and PVs of both
// quantities over the records, the bands behind them (as the chart draws
// them on the screen) and each excursion marked across the plot with its
// mark from the table (T1, H1, ...). The
// chart is laid out off the screen, at a fixed size, and drawn as vector
// drawing.
class ReportChart {
public:
    ReportChart(const RecordSet& records, const ChamberReview& review,
                const ReviewSettings& settings);

    // Width over height of the chart's drawing.
    static double aspectRatio();

    void draw(QPainter& painter, const QRectF& target);

private:
    QcpChartView view_;
};
