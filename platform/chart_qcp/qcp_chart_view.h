#pragma once

#include "chart/chart_view.h"
#include "chart_qcp/qcp_axis_limits.h"
#include "chart_qcp/qcp_chart_printer.h"
#include "chart_qcp/qcp_chart_series.h"
#include "chart_qcp/qcp_depth_view.h"

#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <array>
#include <span>
#include <vector>

#include <qcustomplot.h>

class PrintTarget;
class QScrollBar;
class QcpChartBorder;
class QcpSeriesPlot;
class QcpLabelTicker;
class QcpZoomControl;

// The chart drawn by QCustomPlot: six line graphs over the point index
// 0..N-1, series on axis 1 against the right Y axis, one text label per
// point shown only where it fits.
//
// Choices of this chart:
// - Start values: depth view on, zoom off, no scroll bar, no border (navy blue
//   once shown), line width 1, six distinct series colours, the palette's
//   button colour behind the chart and white behind the legend.
// - Depth view (3D): see QcpDepthView.
// - Border: a 3-pixel frame along the chart's edges, drawn by the plot so
//   that screen grabs and prints show it.
// - A binding (and placeholder points) shows the whole data: X spans
//   0..N-1, and each Y axis whose limits were never set by hand rescales to
//   the data of its visible series with a small margin, rounded outward.
//   Limits set by hand stay across bindings, unless setAutoScaleY is on:
//   then bindings and zoom resets fit both Y axes to the data. N is the
//   longest of the bound arrays; shorter arrays leave "no value" (drawn as a
//   gap), missing labels are empty.
// - A point with no value (NaN) breaks its line.
// - Legend: one row under the plot area and its X title, framed with a thin
//   line (the chart's top left corner is left free for the controls a window
//   lays over it).
// - The controls a window lays over the chart's corners (see
//   chart/corner_fields.h) cover no tick label, legend entry or scroll bar
//   arrow: the plot area starts below the top ones, the rows under it are
//   at least as high as the bottom ones, and the legend row and the scroll
//   bar leave their width free at both ends.
// - Zoom and scroll bar: see QcpZoomControl; resetZoom also returns to the
//   whole data (and the Y limits last set).
// - A double click raises doubleClicked and then, with zoom allowed,
//   returns to the whole data.
// - Line width: 1 to 10 pixels; a width out of that range is taken to its
//   nearest end.
// - Printing: see QcpChartPrinter.
class QcpChartView : public ChartView {
    Q_OBJECT
public:
    QcpChartView(PrintTarget* printTarget, QWidget* parent);
    ~QcpChartView() override;

    QWidget* widget() override;

    void showPlaceholderPoints(int count, double value) override;

    int pointCount() const override;
    double value(int series, int point) const override;
    QString axisLabel(int point) const override;
    SeriesStatistics seriesStatistics(int series, qsizetype from, qsizetype to) const override;

    Colour seriesColor(int series) const override;
    void setSeriesColor(int series, Colour colour) override;
    QString seriesName(int series) const override;
    void setSeriesName(int series, const QString& name) override;
    Axis seriesAxis(int series) const override;
    void setSeriesAxis(int series, Axis axis) override;
    bool seriesVisible(int series) const override;
    void setSeriesVisible(int series, bool visible) override;

    double axisMin(Axis axis) const override;
    double axisMax(Axis axis) const override;
    void setYRange(Axis side, double min, double max) override;
    void setXRange(double first, double last) override;
    void setAutoScaleY(bool on) override;

    QString chartTitle(TitlePosition position) const override;
    void setChartTitle(TitlePosition position, const QString& text) override;

    void bindDataArray(const ChartDataArray& data) override;
    void bindGrownData(const ChartDataArray& data) override;

    bool depthView() const override;
    void setDepthView(bool on) override;
    bool allowZoom() const override;
    void setAllowZoom(bool on) override;
    bool borderVisible() const override;
    void setBorderVisible(bool on) override;
    bool scrollBarVisible() const override;
    void setScrollBarVisible(bool on) override;
    Colour borderColor() const override;
    void setBorderColor(Colour colour) override;
    void setChartBackColor(Colour colour) override;
    int lineWidth() const override;
    void setLineWidth(int width) override;
    void setLegendBackColor(Colour colour) override;

    bool print(const PrintMarginsInch& margins) override;

    void resetZoom() override;

    void refreshChart() override;

    QCustomPlot* plot() const { return plot_; }
    QScrollBar* scrollBar() const;
    // What the last print put on its page (see QcpChartPrinter).
    QMarginsF lastPageMargins() const { return printer_.lastPageMargins(); }
    QRectF lastPrintedRect() const { return printer_.lastPrintedRect(); }
    // Bytes the chart holds for the points beside the bound arrays.
    qsizetype memoryUsed() const;

private:
    QColor resolveColour(Colour colour) const;
    QCPRange wholeXRange() const;
    // Fits each Y axis whose limits were not set by hand to the visible series.
    void rescaleYAxes();
    void showNewData();
    void setPlotMargins();
    void placeTitle();
    void noticeDoubleClick(QMouseEvent* event);
    void renewTicksAfterLayout();
    void requestReplot();

    QPointer<QCustomPlot> plot_;
    QcpChartPrinter printer_;
    QcpDepthView depth_;
    QcpChartSeries series_;
    QcpAxisLimits limits_;
    QcpZoomControl* zoom_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QCPLayoutGrid* legendRow_ = nullptr;
    QCPLayoutElement* bottomRow_ = nullptr;
    QcpChartBorder* border_ = nullptr;
    QcpLabelTicker* ticker_ = nullptr;

    bool borderVisible_ = false;
    Colour borderColor_;
};
