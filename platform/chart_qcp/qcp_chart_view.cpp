#include "platform/chart_qcp/qcp_chart_view.h"
#include "platform/qt_colour.h"

#include "platform/services/print_target.h"
#include "platform/chart_qcp/qcp_back_wall.h"
#include "platform/chart_qcp/qcp_chart_border.h"
#include "platform/chart_qcp/qcp_depth_graph.h"
#include "platform/chart_qcp/qcp_label_ticker.h"
#include "platform/chart_qcp/qcp_legend_clicks.h"
#include "platform/chart_qcp/qcp_page_margins.h"
#include "platform/chart_qcp/qcp_statistics_panel.h"
#include "platform/chart_qcp/qcp_value_readout.h"
#include "records/large_array.h"

#include <QKeyEvent>
#include <QPageLayout>
#include <QPicture>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr size_t axisIndex(ChartView::Axis axis)
{
    return static_cast<size_t>(axis);
}

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Depth of the 3D view in pixels.
constexpr int kDepth = 10;

// Steps of the scroll bar over the whole data, fine enough for a smooth pan
// of a million points.
constexpr int kScrollSteps = 1000000;

// The narrowest X range the wheel zooms into, in points.
constexpr double kNarrowestView = 2.0;

// Limits beyond this are shown clamped: the plot cannot map them to pixels.
constexpr double kFarthestLimit = 1e200;

// Rows of the chart's layout, top to bottom.
enum LayoutRow { TitleRow = 0, PlotRow, LegendRow, ScrollBarRow, RowCount };

const std::array<QColor, 6> kDefaultColours{
    QColor(214, 39, 40),  QColor(255, 127, 14), QColor(140, 86, 75),
    QColor(31, 119, 180), QColor(44, 160, 44),  QColor(148, 103, 189),
};

// Navy blue, 0x00BBGGRR.
constexpr Colour kDefaultBorderColour = 0x800000;

// A Y range around [low, high] with a margin of a twentieth on each side,
// rounded outward to a tenth of its order of magnitude so the limits read
// well when the user edits them.
QCPRange paddedRange(double low, double high)
{
    double span = high - low;
    if (!(span > 0.0))
        span = std::max(1.0, std::abs(low) * 0.1);
    const double padding = span * 0.05;
    const double from = low - padding;
    const double to = high + padding;
    const double unit = std::pow(10.0, std::floor(std::log10(to - from)) - 1.0);
    if (!std::isfinite(unit) || !(unit > 0.0))
        return {low, high}; // values at the edge of what a double holds
    return {std::floor(from / unit) * unit, std::ceil(to / unit) * unit};
}

} // namespace

QcpChartView::QcpChartView(PrintTarget* printTarget, QWidget* parent)
    : ChartView(parent), printTarget_(printTarget), plot_(new QCustomPlot(parent)),
      borderColor_(kDefaultBorderColour)
{
    plot_->setPlottingHints(QCP::phCacheLabels);
    plot_->setInteractions(QCP::Interactions());
    plot_->setFocusPolicy(Qt::ClickFocus);
    plot_->installEventFilter(this);

    QCPAxisRect* plotArea = plot_->axisRect();
    plotArea->setBackground(QBrush(Qt::white));
    plotArea->setRangeZoomAxes({plot_->xAxis}, {plot_->yAxis, plot_->yAxis2});
    plot_->addLayer(QStringLiteral("wall"), plot_->layer(QStringLiteral("background")),
                    QCustomPlot::limAbove);
    // Under the overlay, so that the frame shares the main paint buffer.
    plot_->addLayer(QStringLiteral("frame"), plot_->layer(QStringLiteral("legend")),
                    QCustomPlot::limAbove);
    backWall_ = new QcpBackWall(plotArea, QStringLiteral("wall"));
    backWall_->setDepth(kDepth);
    border_ = new QcpChartBorder(plot_, QStringLiteral("frame"));
    border_->setColor(toQColor(borderColor_));
    border_->setVisible(false);

    ticker_ = new QcpLabelTicker(labels_, plot_->xAxis);
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(ticker_));
    plot_->xAxis->setSubTicks(false);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis2->setTickLabels(true);

    plot_->setCurrentLayer(QStringLiteral("main"));
    for (int s = 0; s < kSeriesCount; ++s) {
        graphs_[s] = new QcpDepthGraph(plot_->xAxis, plot_->yAxis);
        graphs_[s]->setAntialiased(false);
        colours_[s] = fromQColor(kDefaultColours[s]);
        applySeriesPen(s);
    }

    QFont titleFont = plot_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title_ = new QCPTextElement(plot_, QString(), titleFont);
    scrollBarRow_ = new QCPLayoutElement(plot_);
    plot_->legend->setVisible(true);
    plot_->legend->setBrush(QBrush(Qt::white));

    QCPLayoutGrid* layout = plot_->plotLayout();
    layout->setAutoMargins(QCP::msNone);
    layout->setRowSpacing(4);
    layout->take(plotArea);
    layout->simplify();
    layout->expandTo(RowCount, 1);
    layout->addElement(PlotRow, 0, plotArea);
    for (int row = 0; row < RowCount; ++row)
        layout->setRowStretchFactor(row, row == PlotRow ? 1.0 : 0.001);

    scrollBar_ = new QScrollBar(Qt::Horizontal, plot_);
    scrollBar_->hide();
    scrollBar_->setCursor(Qt::ArrowCursor);
    // The bar lies over the chart's bottom edge; this empty row keeps the
    // axis labels clear of it.
    const int barHeight = scrollBar_->sizeHint().height();
    scrollBarRow_->setMinimumSize(0, barHeight);
    scrollBarRow_->setMaximumSize(QWIDGETSIZE_MAX, barHeight);

    connect(scrollBar_, &QScrollBar::valueChanged, this, &QcpChartView::scrollTo);
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            &QcpChartView::syncScrollBar);
    connect(plot_, &QCustomPlot::mousePress, this, &QcpChartView::beginMouseAction);
    connect(plot_, &QCustomPlot::mouseWheel, this, &QcpChartView::zoomAroundPointer);
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, &QcpChartView::noticeDoubleClick);
    connect(plot_, &QCustomPlot::afterLayout, this, &QcpChartView::renewTicksAfterLayout);

    showLimits(Axis::Left, 0.0, 100.0);
    showLimits(Axis::Right, 0.0, 100.0);
    showLimits(Axis::X, wholeXRange().lower, wholeXRange().upper);
    setChartBackColor(kSystemButtonFace);
    setView3D(true);
    setAllowZoom(false);
    rebuildLayout();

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

void QcpChartView::beginData(DataKind kind, int series, int points)
{
    if (kind == DataKind::Colors) {
        coloursBlock_.emplace();
        return;
    }
    ValuesBlock block;
    block.series = std::clamp(series, 0, kSeriesCount);
    block.points = std::max(points, 0);
    block.values.assign(static_cast<size_t>(block.series * block.points), kNoValue);
    block.labels.reset(block.points);
    valuesBlock_ = std::move(block);
}

void QcpChartView::endData(DataKind kind)
{
    if (kind == DataKind::Colors) {
        if (!coloursBlock_)
            return;
        const auto pending = *coloursBlock_;
        coloursBlock_.reset();
        for (int s = 0; s < kSeriesCount; ++s) {
            if (pending[s])
                setSeriesColor(s, *pending[s]);
        }
        return;
    }
    if (!valuesBlock_)
        return;
    ValuesBlock block = std::move(*valuesBlock_);
    valuesBlock_.reset();
    for (int s = 0; s < kSeriesCount; ++s) {
        const std::span<const double> written(block.values);
        fillSeries(s, block.points,
                   s < block.series ? written.subspan(static_cast<size_t>(s * block.points),
                                                      static_cast<size_t>(block.points))
                                    : std::span<const double>());
    }
    labels_ = std::move(block.labels);
    pointCount_ = static_cast<int>(block.points);
    showNewData();
}

void QcpChartView::setValue(int series, int point, double value)
{
    if (valuesBlock_) {
        if (series >= 0 && series < valuesBlock_->series && point >= 0 &&
            point < valuesBlock_->points)
            valuesBlock_->values[static_cast<size_t>(series * valuesBlock_->points + point)] =
                value;
        return;
    }
    // Outside a block the value changes at once.
    if (!validSeries(series) || point < 0 || point >= graphs_[series]->data()->size())
        return;
    (graphs_[series]->data()->begin() + point)->value = value;
    graphs_[series]->forgetSampling();
    requestReplot();
}

int QcpChartView::pointCount() const
{
    return pointCount_;
}

double QcpChartView::value(int series, int point) const
{
    if (!validSeries(series) || point < 0 || point >= graphs_[series]->data()->size())
        return kNoValue;
    return graphs_[series]->data()->at(point)->value;
}

void QcpChartView::copyValues(int series, qsizetype first, std::span<double> out) const
{
    // One look-up of the series' data for the whole block.
    const QCPGraphDataContainer* data =
        validSeries(series) ? graphs_[series]->data().data() : nullptr;
    const qsizetype count = data ? data->size() : 0;
    for (double& v : out) {
        v = first >= 0 && first < count ? (data->constBegin() + first)->value : kNoValue;
        ++first;
    }
}

QString QcpChartView::axisLabel(int point) const
{
    return labels_.at(point);
}

void QcpChartView::setAxisLabel(Axis axis, int point, const QString& text)
{
    if (axis != Axis::X)
        return;
    if (valuesBlock_) {
        valuesBlock_->labels.set(point, text);
        return;
    }
    labels_.set(point, text);
    requestReplot();
}

void QcpChartView::bindDataArray(const ChartDataArray& data)
{
    takeData(data);
    showNewData();
}

void QcpChartView::bindGrownData(const ChartDataArray& data)
{
    const QCPRange wholeBefore = wholeXRange();
    const QCPRange x = plot_->xAxis->range();
    const QCPRange left = plot_->yAxis->range();
    const QCPRange right = plot_->yAxis2->range();
    const bool zoomed = x != limits_[axisIndex(Axis::X)].shown ||
                        left != limits_[axisIndex(Axis::Left)].shown ||
                        right != limits_[axisIndex(Axis::Right)].shown;
    takeData(data);
    // The limits follow the new data, so that leaving the zoom shows it whole.
    showNewData();
    if (!zoomed)
        return;
    const bool showedEnd = x.upper >= wholeBefore.upper - 0.5;
    const double shift = showedEnd ? wholeXRange().upper - wholeBefore.upper : 0.0;
    plot_->xAxis->setRange(x.lower + shift, x.upper + shift);
    plot_->yAxis->setRange(left);
    plot_->yAxis2->setRange(right);
    syncScrollBar();
    requestReplot();
}

void QcpChartView::takeData(const ChartDataArray& data)
{
    const auto& arrays = data.valueArrays();
    const LabelList* labels = data.labels();
    qsizetype count = labels ? labels->size() : 0;
    for (size_t s = 0; s < arrays.size() && s < kSeriesCount; ++s)
        count = std::max(count, static_cast<qsizetype>(arrays[s].size()));

    for (int s = 0; s < kSeriesCount; ++s)
        fillSeries(s, count,
                   static_cast<size_t>(s) < arrays.size() ? arrays[s] : std::span<const double>());
    if (labels)
        labels_.assign(*labels, count);
    else
        labels_.reset(count);
    pointCount_ = static_cast<int>(count);
}

void QcpChartView::fillSeries(int series, qsizetype count, std::span<const double> values)
{
    // The room is readied in large pages before it is first touched:
    // faulting in a million points a small page at a time costs more than
    // filling them.
    QVector<QCPGraphData> points;
    points.reserve(count);
    PrepareLargeArray(points.constData(), static_cast<size_t>(count) * sizeof(QCPGraphData));
    points.resize(count);
    const auto known = std::min(count, static_cast<qsizetype>(values.size()));
    QCPGraphData* point = points.data();
    for (qsizetype i = 0; i < count; ++i, ++point) {
        point->key = static_cast<double>(i);
        point->value = i < known ? values[static_cast<size_t>(i)] : kNoValue;
    }
    // Keys 0..N-1 are sorted already, so the container takes the vector as it is.
    graphs_[series]->data()->set(points, true);
    graphs_[series]->forgetSampling();
}

qsizetype QcpChartView::memoryUsed() const
{
    qsizetype bytes = labels_.memoryUsed();
    for (const QcpDepthGraph* graph : graphs_)
        bytes += static_cast<qsizetype>(graph->data()->size() * sizeof(QCPGraphData));
    return bytes;
}

// ---- series ----

Colour QcpChartView::seriesColor(int series) const
{
    return validSeries(series) ? fromQColor(graphs_[series]->pen().color()) : 0;
}

void QcpChartView::setSeriesColor(int series, Colour colour)
{
    if (!validSeries(series))
        return;
    if (coloursBlock_) {
        (*coloursBlock_)[series] = colour;
        return;
    }
    // Outside a Colors block the colour changes at once.
    colours_[series] = colour;
    applySeriesPen(series);
    requestReplot();
}

QString QcpChartView::seriesName(int series) const
{
    return validSeries(series) ? graphs_[series]->name() : QString();
}

void QcpChartView::setSeriesName(int series, const QString& name)
{
    if (!validSeries(series))
        return;
    graphs_[series]->setName(name);
    requestReplot();
}

ChartView::Axis QcpChartView::seriesAxis(int series) const
{
    return validSeries(series) ? seriesAxes_[series] : Axis::Left;
}

void QcpChartView::setSeriesAxis(int series, Axis axis)
{
    const Axis side = axis == Axis::Right ? Axis::Right : Axis::Left;
    if (!validSeries(series) || seriesAxes_[series] == side)
        return;
    seriesAxes_[series] = side;
    graphs_[series]->setValueAxis(qcpAxis(side));
    rescaleYAxes();
    requestReplot();
}

bool QcpChartView::seriesVisible(int series) const
{
    return validSeries(series) && graphs_[series]->visible();
}

void QcpChartView::setSeriesVisible(int series, bool visible)
{
    if (!validSeries(series))
        return;
    graphs_[series]->setVisible(visible);
    requestReplot();
}

void QcpChartView::applySeriesPen(int series)
{
    graphs_[series]->setPen(QPen(toQColor(colours_[series]), lineWidth_));
}

// ---- axes ----

QCPAxis* QcpChartView::qcpAxis(Axis axis) const
{
    switch (axis) {
    case Axis::Left:
        return plot_->yAxis;
    case Axis::Right:
        return plot_->yAxis2;
    case Axis::X:
        return plot_->xAxis;
    default:
        return nullptr;
    }
}

double QcpChartView::axisMin(Axis axis) const
{
    const QCPAxis* shown = qcpAxis(axis);
    if (!shown)
        return 0.0;
    if (shown->range() == limits_[axisIndex(axis)].shown)
        return limits_[axisIndex(axis)].min;
    return shown->rangeReversed() ? shown->range().upper : shown->range().lower;
}

double QcpChartView::axisMax(Axis axis) const
{
    const QCPAxis* shown = qcpAxis(axis);
    if (!shown)
        return 0.0;
    if (shown->range() == limits_[axisIndex(axis)].shown)
        return limits_[axisIndex(axis)].max;
    return shown->rangeReversed() ? shown->range().lower : shown->range().upper;
}

void QcpChartView::setAxisMin(Axis axis, double value)
{
    if (!qcpAxis(axis) || !std::isfinite(value))
        return;
    showLimits(axis, value, axisMax(axis));
    limits_[axisIndex(axis)].setByHand = !autoScaleY_;
    requestReplot();
}

void QcpChartView::setAxisMax(Axis axis, double value)
{
    if (!qcpAxis(axis) || !std::isfinite(value))
        return;
    showLimits(axis, axisMin(axis), value);
    limits_[axisIndex(axis)].setByHand = !autoScaleY_;
    requestReplot();
}

void QcpChartView::setAutoScaleY(bool on)
{
    autoScaleY_ = on;
    // Off: the limits in force now stay, as limits set by hand do.
    for (const Axis axis : {Axis::Left, Axis::Right})
        limits_[axisIndex(axis)].setByHand = !on;
}

void QcpChartView::showLimits(Axis axis, double min, double max)
{
    // A minimum above the maximum turns the axis over; equal limits show a
    // small range around the value, since a range of no width has no scale.
    QCPAxis* shown = qcpAxis(axis);
    double low = std::clamp(std::min(min, max), -kFarthestLimit, kFarthestLimit);
    double high = std::clamp(std::max(min, max), -kFarthestLimit, kFarthestLimit);
    const double scale = std::max({1.0, std::abs(low), std::abs(high)});
    if (!(high - low > scale * 1e-9)) {
        const double pad = 0.5 * std::max(1.0, std::abs(low) * 1e-3);
        low -= pad;
        high += pad;
    }
    shown->setRangeReversed(min > max);
    shown->setRange(low, high);
    limits_[axisIndex(axis)].min = min;
    limits_[axisIndex(axis)].max = max;
    limits_[axisIndex(axis)].shown = shown->range();
}

QCPRange QcpChartView::wholeXRange() const
{
    if (pointCount_ < 2)
        return {-0.5, 0.5};
    return {0.0, static_cast<double>(pointCount_ - 1)};
}

void QcpChartView::rescaleYAxes()
{
    for (const Axis axis : {Axis::Left, Axis::Right}) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        if (!limits_[axisIndex(axis)].setByHand) {
            for (int s = 0; s < kSeriesCount; ++s) {
                if (seriesAxes_[s] != axis || !graphs_[s]->visible())
                    continue;
                const QCPGraphDataContainer& data = *graphs_[s]->data();
                for (auto point = data.constBegin(); point != data.constEnd(); ++point) {
                    if (std::isfinite(point->value)) {
                        low = std::min(low, point->value);
                        high = std::max(high, point->value);
                    }
                }
            }
        }
        if (low <= high) {
            const QCPRange padded = paddedRange(low, high);
            showLimits(axis, padded.lower, padded.upper);
        } else {
            showLimits(axis, limits_[axisIndex(axis)].min, limits_[axisIndex(axis)].max);
        }
    }
}

void QcpChartView::showNewData()
{
    const QCPRange whole = wholeXRange();
    showLimits(Axis::X, whole.lower, whole.upper);
    rescaleYAxes();
    syncScrollBar();
    requestReplot();
}

void QcpChartView::resetZoom()
{
    const QCPRange whole = wholeXRange();
    showLimits(Axis::X, whole.lower, whole.upper);
    if (autoScaleY_)
        rescaleYAxes();
    else
        for (const Axis axis : {Axis::Left, Axis::Right})
            showLimits(axis, limits_[axisIndex(axis)].min, limits_[axisIndex(axis)].max);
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
        rebuildLayout();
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

bool QcpChartView::view3D() const
{
    return view3D_;
}

void QcpChartView::setView3D(bool on)
{
    view3D_ = on;
    for (QcpDepthGraph* graph : graphs_)
        graph->setDepth(on ? kDepth : 0);
    backWall_->setVisible(on);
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
    const int inset = on ? QcpChartBorder::kWidth + 2 : 0;
    plot_->plotLayout()->setMargins(QMargins(inset, inset, inset, inset));
    placeScrollBar();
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

qint16 QcpChartView::lineWidth() const
{
    return lineWidth_;
}

void QcpChartView::setLineWidth(qint16 width)
{
    lineWidth_ = std::clamp<qint16>(width, 1, 10);
    for (int s = 0; s < kSeriesCount; ++s)
        applySeriesPen(s);
    requestReplot();
}

void QcpChartView::setLegendLayout(int first, int second)
{
    legendInRow_ = first == kLegendOneRowUnderPlot;
    legendFramed_ = second == 0;
    rebuildLayout();
    requestReplot();
}

void QcpChartView::setLegendBackColor(Colour colour)
{
    plot_->legend->setBrush(QBrush(resolveColour(colour)));
    requestReplot();
}

void QcpChartView::rebuildLayout()
{
    QCPLayoutGrid* layout = plot_->plotLayout();
    QCPLegend* legend = plot_->legend;
    QCPLayoutInset* corner = plot_->axisRect()->insetLayout();

    // An element out of the layout keeps its last place, so it is hidden too.
    const auto place = [layout](QCPLayoutElement* element, int row, bool shown) {
        if (element->layout() == layout && !shown)
            layout->take(element);
        else if (element->layout() != layout && shown)
            layout->addElement(row, 0, element);
        element->setVisible(shown);
    };
    place(title_, TitleRow, !title_->text().isEmpty());
    place(scrollBarRow_, ScrollBarRow, scrollBarVisible_);

    if (legend->layout())
        legend->layout()->take(legend);
    if (legendInRow_) {
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        layout->addElement(LegendRow, 0, legend);
    } else {
        legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
        corner->addElement(legend, Qt::AlignTop | Qt::AlignRight);
    }
    legend->setBorderPen(legendFramed_ ? QPen(Qt::darkGray) : QPen(Qt::NoPen));
}

// ---- zoom and scroll bar ----

bool QcpChartView::allowZoom() const
{
    return allowZoom_;
}

void QcpChartView::setAllowZoom(bool on)
{
    allowZoom_ = on;
    plot_->setSelectionRectMode(on ? QCP::srmZoom : QCP::srmNone);
}

bool QcpChartView::scrollBarVisible() const
{
    return scrollBarVisible_;
}

void QcpChartView::setScrollBarVisible(bool on)
{
    scrollBarVisible_ = on;
    scrollBar_->setVisible(on);
    rebuildLayout();
    placeScrollBar();
    syncScrollBar();
    requestReplot();
}

void QcpChartView::placeScrollBar()
{
    const int inset = borderVisible_ ? QcpChartBorder::kWidth : 0;
    const int height = scrollBar_->sizeHint().height();
    scrollBar_->setGeometry(inset, plot_->height() - inset - height,
                            std::max(plot_->width() - 2 * inset, 0), height);
}

void QcpChartView::syncScrollBar()
{
    const QCPRange whole = wholeXRange();
    const QCPRange shown = plot_->xAxis->range();
    const double steps = static_cast<double>(kScrollSteps);
    const int page =
        static_cast<int>(std::clamp(std::round(shown.size() / whole.size() * steps), 1.0, steps));
    const int position = static_cast<int>(std::clamp(
        std::round((shown.lower - whole.lower) / whole.size() * steps), 0.0, steps - page));
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, kScrollSteps - page);
    scrollBar_->setPageStep(page);
    scrollBar_->setSingleStep(std::max(page / 20, 1));
    scrollBar_->setValue(position);
}

void QcpChartView::scrollTo(int position)
{
    const QCPRange whole = wholeXRange();
    const double width = plot_->xAxis->range().size();
    const double lower = whole.lower + position * whole.size() / kScrollSteps;
    plot_->xAxis->setRange(lower, lower + width);
    requestReplot();
}

void QcpChartView::zoomAroundPointer(QWheelEvent* event)
{
    const double notches = event->angleDelta().y() / 120.0;
    if (!allowZoom_ || pointCount_ < 2 || notches == 0.0)
        return;
    const QCPRange whole = wholeXRange();
    const QCPRange shown = plot_->xAxis->range();
    const double narrowest = std::min(kNarrowestView, whole.size());
    const double width =
        std::clamp(shown.size() * std::pow(0.8, notches), narrowest, whole.size());
    const double pointer = plot_->xAxis->pixelToCoord(event->position().x());
    const double lower = std::clamp(pointer - (pointer - shown.lower) * width / shown.size(),
                                    whole.lower, whole.upper - width);
    plot_->xAxis->setRange(lower, lower + width);
    requestReplot();
}

void QcpChartView::beginMouseAction(QMouseEvent* event)
{
    if (!allowZoom_)
        return;
    // Only the left button draws a zoom rectangle; the right one goes back.
    plot_->setSelectionRectMode(event->button() == Qt::LeftButton ? QCP::srmZoom
                                                                  : QCP::srmNone);
    if (event->button() == Qt::RightButton)
        resetZoom();
}

void QcpChartView::chartCommand(qint32 command, qint32)
{
    if (command == kCommandResetZoom)
        resetZoom();
}

bool QcpChartView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == plot_) {
        if (event->type() == QEvent::Resize)
            placeScrollBar();
        else if (event->type() == QEvent::KeyPress && allowZoom_ &&
                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            resetZoom();
            return true; // not also a window's Escape, which closes a dialog
        }
    }
    return ChartView::eventFilter(watched, event);
}

void QcpChartView::noticeDoubleClick(QMouseEvent* event)
{
    const QPointF at = event->position();
    int point = -1;
    int series = -1;
    if (pointCount_ > 0) {
        const double key = std::round(plot_->xAxis->pixelToCoord(at.x()));
        point = static_cast<int>(std::clamp(key, 0.0, static_cast<double>(pointCount_ - 1)));
        double nearest = std::numeric_limits<double>::infinity();
        for (int s = 0; s < kSeriesCount; ++s) {
            const double v = value(s, point);
            if (!graphs_[s]->visible() || !std::isfinite(v))
                continue;
            const double distance = std::abs(graphs_[s]->valueAxis()->coordToPixel(v) - at.y());
            if (distance < nearest) {
                nearest = distance;
                series = s;
            }
        }
    }
    emit chartNotice(1, series, point, qRound(at.x()), qRound(at.y()));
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

void QcpChartView::setPrinterMargin(double top, double bottom, double left, double right)
{
    printerMargins_ = QMarginsF(left, top, right, bottom);
}

void QcpChartView::setPrinterOption(qint32 option)
{
    printerOption_ = option;
}

bool QcpChartView::printChart(qint16, qint16)
{
    if (!printTarget_)
        return false;
    const std::unique_ptr<QPrinter> printer = printTarget_->openPrinter();
    if (!printer)
        return false;
    const bool fitWhole = printerOption_ == kPrinterOptionLandscapeFit;
    if (fitWhole)
        printer->setPageOrientation(QPageLayout::Landscape);

    QPageLayout page = printer->pageLayout();
    page.setUnits(QPageLayout::Inch);
    const QMarginsF margins = fitPageMargins(printerMargins_, page.fullRect().size(),
                                             page.minimumMargins(), 1.0);
    page.setMargins(margins);
    printer->setPageLayout(page);

    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;

    const QSizeF area = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    QSize chart = plot_->size();
    if (chart.width() < 100 || chart.height() < 100)
        chart = QSize(1016, 545);
    double scale = area.width() / chart.width();
    if (fitWhole) {
        scale = std::min(scale, area.height() / chart.height());
    } else {
        chart.setHeight(std::max(1, qRound(area.height() / scale)));
    }
    const QSizeF drawn(chart.width() * scale, chart.height() * scale);
    lastPrintedRect_ = QRectF(QPointF((area.width() - drawn.width()) / 2.0, 0.0), drawn);
    lastPageMargins_ = printer->pageLayout().margins(QPageLayout::Inch);

    // Drawn straight onto the printer, text sized in points would be sized
    // for the printer's resolution and then scaled once more with the
    // chart. A picture keeps the chart's texts and lines at the screen's
    // proportions and replays them onto any resolution.
    QPicture picture;
    QCPPainter recorder(&picture);
    recorder.setMode(QCPPainter::pmVectorized);
    recorder.setMode(QCPPainter::pmNonCosmetic);
    plot_->toPainter(&recorder, chart.width(), chart.height());
    recorder.end();
    const double pictureScale =
        static_cast<double>(printer->logicalDpiX()) / static_cast<double>(picture.logicalDpiX());
    painter.translate(lastPrintedRect_.topLeft());
    painter.scale(scale / pictureScale, scale / pictureScale);
    painter.drawPicture(0, 0, picture);
    const bool printed = painter.end();
    // The print laid the chart out at its own size; lay it out for the screen again.
    requestReplot();
    return printed;
}
