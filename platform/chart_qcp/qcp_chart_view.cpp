#include "chart_qcp/qcp_chart_view.h"
#include "widgets/qt_colour.h"

#include "chart/corner_fields.h"

#include "chart_qcp/qcp_chart_border.h"
#include "chart_qcp/qcp_label_ticker.h"
#include "chart_qcp/qcp_legend_clicks.h"
#include "chart_qcp/qcp_page_margins.h"
#include "chart_qcp/qcp_series_plot.h"
#include "chart_qcp/qcp_statistics_panel.h"
#include "chart_qcp/qcp_value_readout.h"
#include "chart_qcp/qcp_zoom_control.h"
#include "widgets/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rows of the chart's layout, top to bottom.
enum LayoutRow { TitleRow = 0, PlotRow, LegendRow, BottomRow, RowCount };

// Room kept free for the controls over the chart's corners, and the gap
// between them and the chart's own content.
constexpr int kCornerWidth = twipsToPixels(kCornerFieldWidthTwips);
constexpr int kCornerTopHeight =
    twipsToPixels(kCornerCaptionTopTwips) + twipsToPixels(kCornerFieldHeightTwips);
constexpr int kCornerBottomHeight = twipsToPixels(kCornerFieldHeightTwips);
constexpr int kCornerGap = 2;

// Navy blue, 0x00BBGGRR.
constexpr Colour kDefaultBorderColour = 0x800000;

} // namespace

QcpChartView::QcpChartView(PrintTarget* printTarget, QWidget* parent)
    : ChartView(parent), plot_(new QCustomPlot(parent)), printer_(printTarget), depth_(plot_),
      series_(plot_), limits_(plot_), borderColor_(kDefaultBorderColour)
{
    plot_->setPlottingHints(QCP::phCacheLabels);
    plot_->setInteractions(QCP::Interactions());
    plot_->setFocusPolicy(Qt::ClickFocus);

    QCPAxisRect* plotArea = plot_->axisRect();
    plotArea->setBackground(QBrush(Qt::white));
    plotArea->setRangeZoomAxes({plot_->xAxis}, {plot_->yAxis, plot_->yAxis2});
    // Under the overlay, so that the frame shares the main paint buffer.
    plot_->addLayer(QStringLiteral("frame"), plot_->layer(QStringLiteral("legend")),
                    QCustomPlot::limAbove);
    border_ = new QcpChartBorder(plot_, QStringLiteral("frame"));
    border_->setColor(toQColor(borderColor_));
    border_->setVisible(false);

    ticker_ = new QcpLabelTicker(series_.labels(), plot_->xAxis);
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(ticker_));
    plot_->xAxis->setSubTicks(false);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis2->setTickLabels(true);

    depth_.setSeries(series_.graphs());

    QFont titleFont = plot_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title_ = new QCPTextElement(plot_, QString(), titleFont);
    legendRow_ = new QCPLayoutGrid;
    legendRow_->setParent(plot_);
    legendRow_->setAutoMargins(QCP::msNone);
    legendRow_->setMargins(QMargins(kCornerWidth + kCornerGap, 0, kCornerWidth + kCornerGap, 0));
    bottomRow_ = new QCPLayoutElement(plot_);
    plot_->legend->setVisible(true);
    plot_->legend->setBrush(QBrush(Qt::white));

    QCPLayoutGrid* layout = plot_->plotLayout();
    layout->setAutoMargins(QCP::msNone);
    layout->setMargins(QMargins(1, 1, 1, 1));
    layout->setRowSpacing(4);
    layout->take(plotArea);
    layout->simplify();
    layout->expandTo(RowCount, 1);
    layout->addElement(PlotRow, 0, plotArea);
    layout->addElement(BottomRow, 0, bottomRow_);
    for (int row = 0; row < RowCount; ++row)
        layout->setRowStretchFactor(row, row == PlotRow ? 1.0 : 0.001);

    zoom_ = new QcpZoomControl(
        plot_, [this] { return wholeXRange(); }, [this] { resetZoom(); });
    zoom_->setEndInset(kCornerWidth + kCornerGap);

    connect(plot_, &QCustomPlot::mouseDoubleClick, this, &QcpChartView::noticeDoubleClick);
    connect(plot_, &QCustomPlot::afterLayout, this, &QcpChartView::renewTicksAfterLayout);

    limits_.show(Axis::Left, 0.0, 100.0);
    limits_.show(Axis::Right, 0.0, 100.0);
    limits_.show(Axis::X, wholeXRange().lower, wholeXRange().upper);
    setChartBackColor(kSystemButtonFace);
    setDepthView(true);
    setAllowZoom(false);
    placeTitle();
    // The legend: one row under the plot area and its X title, framed with
    // a thin line.
    layout->addElement(LegendRow, 0, legendRow_);
    QCPLegend* legend = plot_->legend;
    if (legend->layout())
        legend->layout()->take(legend);
    legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    legendRow_->addElement(0, 0, legend);
    legend->setBorderPen(QPen(Qt::darkGray));
    setPlotMargins();

    new QcpValueReadout(*this, plot_);
    new QcpStatisticsPanel(*this, plot_);
    connect(new QcpLegendClicks(plot_), &QcpLegendClicks::clicked, this, &ChartView::legendClicked);
}

QcpChartView::~QcpChartView()
{
    // The plot is ours alone to delete; while it is destroyed it is no
    // longer a QCustomPlot, so it must not reach our filter.
    if (plot_) {
        plot_->removeEventFilter(this);
        delete plot_;
    }
}

QWidget* QcpChartView::widget()
{
    return plot_;
}

// ---- data ----

void QcpChartView::showPlaceholderPoints(int count, double value)
{
    series_.fill(count, value);
    showNewData();
}

int QcpChartView::pointCount() const
{
    return series_.pointCount();
}

double QcpChartView::value(int series, int point) const
{
    return series_.value(series, point);
}

SeriesStatistics QcpChartView::seriesStatistics(int series, qsizetype from, qsizetype to) const
{
    return series_.statistics(series, from, to);
}

QString QcpChartView::axisLabel(int point) const
{
    return series_.labels().at(point);
}

void QcpChartView::bindDataArray(const ChartDataArray& data)
{
    series_.bind(data);
    showNewData();
}

void QcpChartView::bindGrownData(const ChartDataArray& data)
{
    const QCPRange wholeBefore = wholeXRange();
    const QCPRange x = plot_->xAxis->range();
    const QCPRange left = plot_->yAxis->range();
    const QCPRange right = plot_->yAxis2->range();
    const bool zoomed = limits_.zoomed();
    series_.bind(data);
    // The limits follow the new data, so that leaving the zoom shows it whole.
    showNewData();
    if (!zoomed)
        return;
    const bool showedEnd = x.upper >= wholeBefore.upper - 0.5;
    const double shift = showedEnd ? wholeXRange().upper - wholeBefore.upper : 0.0;
    plot_->xAxis->setRange(x.lower + shift, x.upper + shift);
    plot_->yAxis->setRange(left);
    plot_->yAxis2->setRange(right);
    zoom_->syncScrollBar();
    requestReplot();
}

qsizetype QcpChartView::memoryUsed() const
{
    return series_.memoryUsed();
}

// ---- series ----

Colour QcpChartView::seriesColor(int series) const
{
    return series_.colour(series);
}

void QcpChartView::setSeriesColor(int series, Colour colour)
{
    series_.setColour(series, colour);
    requestReplot();
}

QString QcpChartView::seriesName(int series) const
{
    return series_.name(series);
}

void QcpChartView::setSeriesName(int series, const QString& name)
{
    series_.setName(series, name);
    requestReplot();
}

ChartView::Axis QcpChartView::seriesAxis(int series) const
{
    return series_.axis(series);
}

void QcpChartView::setSeriesAxis(int series, Axis axis)
{
    if (!series_.setAxis(series, axis))
        return;
    rescaleYAxes();
    requestReplot();
}

bool QcpChartView::seriesVisible(int series) const
{
    return series_.visible(series);
}

void QcpChartView::setSeriesVisible(int series, bool visible)
{
    series_.setVisible(series, visible);
    requestReplot();
}

// ---- axes ----

double QcpChartView::axisMin(Axis axis) const
{
    return limits_.min(axis);
}

double QcpChartView::axisMax(Axis axis) const
{
    return limits_.max(axis);
}

void QcpChartView::setYRange(Axis side, double min, double max)
{
    if ((side == Axis::Left || side == Axis::Right) && limits_.setByHand(side, min, max))
        requestReplot();
}

void QcpChartView::setXRange(double first, double last)
{
    if (limits_.setByHand(Axis::X, first, last))
        requestReplot();
}

void QcpChartView::setAutoScaleY(bool on)
{
    limits_.setAutoScaleY(on);
}

QCPRange QcpChartView::wholeXRange() const
{
    const int count = series_.pointCount();
    if (count < 2)
        return {-0.5, 0.5};
    return {0.0, static_cast<double>(count - 1)};
}

void QcpChartView::rescaleYAxes()
{
    for (const Axis axis : {Axis::Left, Axis::Right}) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        if (!limits_.keepsLimits(axis))
            series_.widenToVisible(axis, low, high);
        limits_.fit(axis, low, high);
    }
}

void QcpChartView::showNewData()
{
    const QCPRange whole = wholeXRange();
    limits_.show(Axis::X, whole.lower, whole.upper);
    rescaleYAxes();
    setPlotMargins();
    zoom_->syncScrollBar();
    requestReplot();
}

void QcpChartView::setPlotMargins()
{
    // A tick label that would stick out of the widget is not drawn at all,
    // so the plot area leaves room for half the first and the last label.
    const int pointCount = series_.pointCount();
    const QFontMetrics metrics(plot_->xAxis->tickLabelFont());
    const auto halfWidth = [&](int point) {
        return pointCount > 0 ? metrics.horizontalAdvance(series_.labels().at(point)) / 2 + 4 : 0;
    };
    // The Y axes' top labels stand half their height above the plot area,
    // and must stay below the controls over the top corners.
    const QCPLayoutGrid* layout = plot_->plotLayout();
    const auto height = [](const QCPLayoutElement* element) {
        return element->minimumOuterSizeHint().height();
    };
    int above = layout->margins().top();
    if (title_->visible())
        above += height(title_) + layout->rowSpacing();
    const int halfLabel = QFontMetrics(plot_->yAxis->tickLabelFont()).height() / 2 + 1;
    const int top = std::max(kCornerTopHeight + kCornerGap + halfLabel - above, 0);
    plot_->axisRect()->setMinimumMargins(
        QMargins(halfWidth(0), top, halfWidth(std::max(pointCount - 1, 0)), 0));

    // The rows under the plot area reach above the controls over the bottom
    // corners, so that the X labels stay clear of them.
    const int below = layout->margins().bottom() + layout->rowSpacing() + height(legendRow_) +
                      layout->rowSpacing();
    const int barHeight = zoom_->scrollBarVisible() ? zoom_->scrollBarHeight() : 0;
    const int bottom = std::max(barHeight, kCornerBottomHeight + kCornerGap - below);
    bottomRow_->setMinimumSize(0, bottom);
    bottomRow_->setMaximumSize(QWIDGETSIZE_MAX, bottom);
}

void QcpChartView::resetZoom()
{
    const QCPRange whole = wholeXRange();
    limits_.show(Axis::X, whole.lower, whole.upper);
    if (limits_.autoScaleY())
        rescaleYAxes();
    else
        for (const Axis axis : {Axis::Left, Axis::Right})
            limits_.showLastSet(axis);
    requestReplot();
}

// ---- titles ----

QString QcpChartView::chartTitle(TitlePosition position) const
{
    switch (position) {
    case TitlePosition::Left:
        return plot_->yAxis->label();
    case TitlePosition::Right:
        return plot_->yAxis2->label();
    case TitlePosition::Top:
        return title_->text();
    case TitlePosition::Bottom:
        return plot_->xAxis->label();
    default:
        return {};
    }
}

void QcpChartView::setChartTitle(TitlePosition position, const QString& text)
{
    switch (position) {
    case TitlePosition::Left:
        plot_->yAxis->setLabel(text);
        break;
    case TitlePosition::Right:
        plot_->yAxis2->setLabel(text);
        break;
    case TitlePosition::Top:
        title_->setText(text);
        placeTitle();
        setPlotMargins();
        break;
    case TitlePosition::Bottom:
        plot_->xAxis->setLabel(text);
        break;
    default:
        return;
    }
    requestReplot();
}

// ---- look ----

bool QcpChartView::depthView() const
{
    return depth_.isOn();
}

void QcpChartView::setDepthView(bool on)
{
    depth_.setOn(on);
    requestReplot();
}

bool QcpChartView::borderVisible() const
{
    return borderVisible_;
}

void QcpChartView::setBorderVisible(bool on)
{
    borderVisible_ = on;
    border_->setVisible(on);
    // Keep the chart's content clear of the frame.
    // One pixel at least, so that the legend's frame shows its right edge.
    const int inset = on ? QcpChartBorder::kWidth + 2 : 1;
    plot_->plotLayout()->setMargins(QMargins(inset, inset, inset, inset));
    zoom_->setEdgeInset(on ? QcpChartBorder::kWidth : 0);
    setPlotMargins();
    requestReplot();
}

Colour QcpChartView::borderColor() const
{
    return borderColor_;
}

void QcpChartView::setBorderColor(Colour colour)
{
    borderColor_ = colour;
    border_->setColor(toQColor(colour));
    requestReplot();
}

QColor QcpChartView::resolveColour(Colour colour) const
{
    return colour == kSystemButtonFace ? plot_->palette().color(QPalette::Button)
                                       : toQColor(colour);
}

void QcpChartView::setChartBackColor(Colour colour)
{
    plot_->setBackground(QBrush(resolveColour(colour)));
    requestReplot();
}

int QcpChartView::lineWidth() const
{
    return series_.lineWidth();
}

void QcpChartView::setLineWidth(int width)
{
    series_.setLineWidth(width);
    requestReplot();
}

void QcpChartView::setLegendBackColor(Colour colour)
{
    plot_->legend->setBrush(QBrush(resolveColour(colour)));
    requestReplot();
}

void QcpChartView::placeTitle()
{
    // Out of the layout when it has no text; an element out of the layout
    // keeps its last place, so it is hidden too.
    QCPLayoutGrid* layout = plot_->plotLayout();
    const bool shown = !title_->text().isEmpty();
    if (title_->layout() == layout && !shown)
        layout->take(title_);
    else if (title_->layout() != layout && shown)
        layout->addElement(TitleRow, 0, title_);
    title_->setVisible(shown);
}

// ---- zoom and scroll bar ----

bool QcpChartView::allowZoom() const
{
    return zoom_->allowZoom();
}

void QcpChartView::setAllowZoom(bool on)
{
    zoom_->setAllowZoom(on);
}

bool QcpChartView::scrollBarVisible() const
{
    return zoom_->scrollBarVisible();
}

void QcpChartView::setScrollBarVisible(bool on)
{
    zoom_->setScrollBarVisible(on);
    setPlotMargins();
    requestReplot();
}

void QcpChartView::noticeDoubleClick(QMouseEvent* event)
{
    const QPointF at = event->position();
    const int count = series_.pointCount();
    int point = -1;
    int series = -1;
    if (count > 0) {
        const double key = std::round(plot_->xAxis->pixelToCoord(at.x()));
        point = static_cast<int>(std::clamp(key, 0.0, static_cast<double>(count - 1)));
        series = series_.nearestVisible(point, at.y());
    }
    emit doubleClicked(series, point, at.toPoint());
    if (zoom_->allowZoom())
        resetZoom();
}

// ---- painting ----

void QcpChartView::renewTicksAfterLayout()
{
    // Ticks are chosen before the layout settles the plot area's width; when
    // the width changed (a resize, a print), choose them again for it.
    QCPAxisRect* plotArea = plot_->axisRect();
    if (ticker_->chosenForWidth() != plotArea->width())
        plotArea->update(QCPLayoutElement::upPreparation);
}

void QcpChartView::requestReplot()
{
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void QcpChartView::refreshChart()
{
    plot_->replot();
}

// ---- printing ----

bool QcpChartView::print(const PrintMarginsInch& margins)
{
    return printer_.print(*plot_, QMarginsF(margins.left, margins.top, margins.right, margins.bottom));
}

QScrollBar* QcpChartView::scrollBar() const
{
    return zoom_->scrollBar();
}
