#pragma once

#include "chart/chart_view.h"
#include "chart_qcp/qcp_gap_marks.h"
#include "chart_qcp/qcp_point_labels.h"

#include <array>
#include <vector>

class QCustomPlot;
class QcpSeriesPlot;

// The six series of a chart and their points: one line graph each over the
// point index 0..N-1, with its colour, name, Y axis and visibility, the
// line width they share, and the X label of every point.
//
// - Start values: six distinct colours, the left Y axis, visible, line
//   width 1.
// - N is the longest of the bound arrays; shorter arrays leave "no value"
//   (NaN, drawn as a gap), missing labels are empty.
// - Every line breaks at each gap in time between two points.
// - A series number outside 0..5 reads as no series and changes nothing.
class QcpChartSeries {
public:
    using Axis = ChartView::Axis;
    static constexpr int kCount = 6;

    // Adds the graphs to the plot's main layer, against its X axis and left
    // Y axis.
    explicit QcpChartSeries(QCustomPlot* plot);

    // Puts the data's points and labels in place, without showing them.
    void bind(const ChartDataArray& data);
    // `count` points with empty labels, each series at `value` everywhere.
    void fill(int count, double value);

    int pointCount() const { return pointCount_; }
    const QcpPointLabels& labels() const { return labels_; }
    // The gaps in time between the points (ChartView::timeGaps).
    const std::vector<TimeGap>& gaps() const { return gaps_; }
    // Where a file's points give way to the next file's, by point.
    const std::vector<FileJoinMark>& joins() const { return joins_; }
    // ChartView::pointOrigin.
    QString origin(int point) const;
    double value(int series, int point) const;
    SeriesStatistics statistics(int series, qsizetype from, qsizetype to) const;
    // Bytes held for the points beside the bound arrays.
    qsizetype memoryUsed() const;

    Colour colour(int series) const;
    void setColour(int series, Colour colour);
    QString name(int series) const;
    void setName(int series, const QString& name);
    Axis axis(int series) const;
    // Any axis but the right one is the left one; false when nothing changed.
    bool setAxis(int series, Axis axis);
    bool visible(int series) const;
    void setVisible(int series, bool visible);
    int lineWidth() const { return lineWidth_; }
    // Taken to 1..10 pixels.
    void setLineWidth(int width);

    // Widens [low, high] to the finite values of the visible series on `axis`.
    void widenToVisible(Axis axis, double& low, double& high) const;
    // The visible series whose value at `point` lies nearest to the pixel
    // row `y`, or -1 when none has a value there.
    int nearestVisible(int point, double y) const;
    std::vector<QcpSeriesPlot*> graphs() const { return {graphs_.begin(), graphs_.end()}; }

private:
    bool valid(int series) const { return series >= 0 && series < kCount; }
    void applyPen(int series);

    QCustomPlot* plot_;
    std::array<QcpSeriesPlot*, kCount> graphs_{};
    std::array<Colour, kCount> colours_{};
    std::array<Axis, kCount> axes_{};
    QcpPointLabels labels_;
    std::vector<TimeGap> gaps_;
    std::vector<FileJoinMark> joins_;
    const JoinedFiles* files_ = nullptr;
    const RecordNumbers* numbers_ = nullptr;
    qsizetype firstRecord_ = 0; // of the first point
    int pointCount_ = 0;
    int lineWidth_ = 1;
};
