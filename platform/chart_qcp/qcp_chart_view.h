#pragma once

#include "chart/chart_view.h"
#include "chart_qcp/qcp_axis_limits.h"
#include "chart_qcp/qcp_chart_layout.h"
#include "chart_qcp/qcp_chart_printer.h"
#include "chart_qcp/qcp_chart_series.h"
#include "chart_qcp/qcp_depth_view.h"

#include <QMarginsF>
#include <QPointer>
#include <QRectF>

#include <qcustomplot.h>

class PrintTarget;
class QScrollBar;
class QcpCursorMarks;
class QcpLabelTicker;
class QcpToleranceBands;
class QcpZoomControl;

// The chart drawn by QCustomPlot: six line graphs over the point index
// 0..N-1, each against the left or the right Y axis, one text label per
// point shown only where it fits. It puts together the parts that play
// each role:
// - the series, their points and labels: QcpChartSeries (drawn by
//   QcpSeriesPlot, the X labels by QcpLabelTicker);
// - the axes' limits and fits: QcpAxisLimits;
// - the layout, titles, legend and border: QcpChartLayout;
// - the depth view: QcpDepthView;
// - zoom, pan and the scroll bar: QcpZoomControl;
// - printing: QcpChartPrinter; drawings in SVG and PDF: qcp_chart_drawing;
// - the value readout, the statistics panel and legend clicks:
//   QcpValueReadout, QcpStatisticsPanel, QcpLegendClicks;
// - the tolerance bands behind the lines and cursors A and B:
//   QcpToleranceBands, QcpCursorMarks.
//
// Choices of this chart:
// - Start values: depth view on, zoom off, no scroll bar, no border (navy
//   blue once shown), line width 1, six distinct series colours, the
//   palette's button colour behind the chart and white behind the legend.
// - A binding (and placeholder points) shows the whole data: X spans
//   0..N-1, and each Y axis whose limits were never set by hand rescales to
//   the data of its visible series with a small margin, rounded outward.
//   Limits set by hand stay across bindings, unless setAutoScaleY is on:
//   then bindings and zoom resets fit both Y axes to the data.
// - A point with no value (NaN) breaks its line; a gap in time breaks
//   every line and is marked across the plot (QcpGapMarks).
// - resetZoom, like a right click or Escape (see QcpZoomControl), returns
//   to the whole data and the Y limits last set.
// - The chart's menu (Shift with the right button) offers the statistics,
//   printing, cursor A or B at the point clicked, and the entries added.
// - A double click raises doubleClicked and then, with zoom allowed,
//   returns to the whole data.
// - Line width: 1 to 10 pixels; a width out of that range is taken to its
//   nearest end.
class QcpChartView final : public ChartView {
    Q_OBJECT
public:
    QcpChartView(PrintTarget* printTarget, QWidget* parent);
    ~QcpChartView() override;

    QWidget* widget() override;

    void showPlaceholderPoints(int count, double value) override;

    int pointCount() const override;
    double value(int series, int point) const override;
    QString axisLabel(int point) const override;
    QString pointOrigin(int point) const override;
    SeriesStatistics seriesStatistics(int series, qsizetype from, qsizetype to) const override;
    std::span<const TimeGap> timeGaps() const override;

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

    void setToleranceBand(Quantity quantity, const std::optional<ToleranceBand>& band) override;
    std::optional<ToleranceBand> toleranceBand(Quantity quantity) const override;
    int cursorPoint(Cursor cursor) const override;
    void setCursorPoint(Cursor cursor, int point) override;
    void addMenuEntry(const QString& text, std::function<void()> action,
                      std::function<bool()> checked) override;

    PrintOutcome printPage(const PrintRequest& request) override;
    bool saveSvg(const QString& fileName, const QString& footer) override;
    bool savePdf(const QString& fileName, const QString& footer) override;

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
    // Shows the data just put in place whole.
    void showNewData();
    // Fits each Y axis whose limits were not set by hand to the visible series.
    void rescaleYAxes();
    QCPRange wholeXRange() const;
    void fitMargins();
    QColor resolveColour(Colour colour) const;
    void noticeDoubleClick(QMouseEvent* event);
    void renewTicksAfterLayout();
    void requestReplot();

    QPointer<QCustomPlot> plot_;
    QcpChartPrinter printer_;
    QcpDepthView depth_;
    QcpChartSeries series_;
    QcpChartLayout layout_;
    QcpAxisLimits limits_;
    QcpLabelTicker* ticker_ = nullptr;
    QcpZoomControl* zoom_ = nullptr;
    QcpToleranceBands* bands_ = nullptr;
    QcpCursorMarks* cursors_ = nullptr;
    struct MenuEntry {
        QString text;
        std::function<void()> action;
        std::function<bool()> checked;
    };
    std::vector<MenuEntry> menuEntries_;
};
