/*
 * Joins the parts of the chart around one QCustomPlot and passes each call of the ChartView
 * interface to the part that keeps that state. New data goes into the series first; then the X
 * limits, the Y fit, the margins and the scroll bar follow from it, in that order. Most setters
 * end in a queued replot, so a run of changes is drawn once. The point count held by the series
 * decides the whole X range, which binding, zooming and resetting all go back to. Mouse events and
 * menu choices come back as signals or as calls on the zoom and cursor parts.
 */
#include "chart_qcp/qcp_chart_view.h"

#include "chart_qcp/qcp_chart_border.h"
#include "chart_qcp/qcp_chart_drawing.h"
#include "chart_qcp/qcp_cursor_marks.h"
#include "chart_qcp/qcp_gap_marks.h"
#include "chart_qcp/qcp_label_ticker.h"
#include "chart_qcp/qcp_legend_clicks.h"
#include "chart_qcp/qcp_series_plot.h"
#include "chart_qcp/qcp_statistics_panel.h"
#include "chart_qcp/qcp_tolerance_bands.h"
#include "chart_qcp/qcp_value_readout.h"
#include "chart_qcp/qcp_zoom_control.h"
#include "widgets/qt_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The parts take the plot in their constructors, so plot_ must stay declared before them in the
// class: members are built in order of declaration, not in the order of this list.
QcpChartView::QcpChartView(PrintTarget* printTarget, QWidget* parent)
    : ChartView(parent), plot_(new QCustomPlot(parent)), printer_(printTarget), depth_(plot_),
      series_(plot_), layout_(plot_), limits_(plot_)
{
    // This replaces the whole set of hints, so label caching is the one left on.
    plot_->setPlottingHints(QCP::phCacheLabels);
    // No built-in interactions: dragging and zooming are left to the zoom control. Focus on click
    // lets the plot receive key presses.
    plot_->setInteractions(QCP::Interactions());
    plot_->setFocusPolicy(Qt::ClickFocus);

    QCPAxisRect* plotArea = plot_->axisRect();
    plotArea->setBackground(QBrush(Qt::white));
    // Both Y axes are listed so that a range zoom takes the left and right series along together.
    plotArea->setRangeZoomAxes({plot_->xAxis}, {plot_->yAxis, plot_->yAxis2});
    depth_.setSeries(series_.graphs());
    // Over the lines, where they break, and under the axes.
    plot_->addLayer(QStringLiteral("gaps"), plot_->layer(QStringLiteral("main")),
                    QCustomPlot::limAbove);
    // Marks find their layer by name, so each layer is added before the object that draws on it.
    new QcpGapMarks(plotArea, QStringLiteral("gaps"), series_.gaps(), series_.joins());
    // The bands behind the lines, over the grid; the cursors over everything.
    plot_->addLayer(QStringLiteral("bands"), plot_->layer(QStringLiteral("main")),
                    QCustomPlot::limBelow);
    bands_ = new QcpToleranceBands(plotArea, QStringLiteral("bands"));
    const std::vector<QcpSeriesPlot*> graphs = series_.graphs();
    // Quantity 0 pairs the Temp series and quantity 1 the Humi series. setToleranceBand and
    // toleranceBand reach these slots by casting a Quantity to int, so the numbering here must
    // agree with that enum.
    bands_->quantity(0).sv = graphs[TempSV];
    bands_->quantity(0).pv = graphs[TempPV];
    bands_->quantity(1).sv = graphs[HumiSV];
    bands_->quantity(1).pv = graphs[HumiPV];

    ticker_ = new QcpLabelTicker(series_.labels(), plot_->xAxis);
    // The shared pointer owns the ticker from here on. ticker_ is a plain pointer beside it and
    // holds good only while the axis keeps this ticker.
    plot_->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(ticker_));
    plot_->xAxis->setSubTicks(false);
    plot_->yAxis2->setVisible(true);
    plot_->yAxis2->setTickLabels(true);

    // The zoom control asks for the whole range through a callback at the time it needs it, so it
    // follows later bindings. It must exist before the first fitMargins(), which reads its scroll
    // bar.
    zoom_ = new QcpZoomControl(
        plot_, [this] { return wholeXRange(); }, [this] { resetZoom(); });
    zoom_->setEndInset(QcpChartLayout::cornerInset());

    connect(plot_, &QCustomPlot::mouseDoubleClick, this, &QcpChartView::noticeDoubleClick);
    connect(plot_, &QCustomPlot::afterLayout, this, &QcpChartView::renewTicksAfterLayout);

    limits_.show(Axis::Left, 0.0, 100.0);
    limits_.show(Axis::Right, 0.0, 100.0);
    // There are no points yet, so this shows -0.5 to 0.5.
    limits_.show(Axis::X, wholeXRange().lower, wholeXRange().upper);
    setChartBackColor(kSystemButtonFace);
    setDepthView(true);
    setAllowZoom(false);
    fitMargins();

    auto* readout = new QcpValueReadout(*this, plot_);
    plot_->addLayer(QStringLiteral("cursors"), plot_->layer(QStringLiteral("gaps")),
                    QCustomPlot::limAbove);
    // The callback copies the readout's pointer, so the readout is made first and must live as
    // long as the cursors can ask it.
    cursors_ = new QcpCursorMarks(
        plot_, QStringLiteral("cursors"), [readout] { return readout->cursorPoint(); },
        [this] { return pointCount(); },
        [this](int cursor, int point) { emit cursorPlaced(static_cast<Cursor>(cursor), point); });
    auto* statistics = new QcpStatisticsPanel(*this, plot_);
    // Runs each time the menu is built, so entries added after construction appear and each check
    // mark is asked for afresh. The cursor entries are offered only for a click inside the plot
    // area that falls on a point; the point is captured by value, so it stays the one clicked.
    statistics->setMenuExtension([this](QMenu& menu, QPoint plotAt) {
        const int point = cursors_->pointAtPixel(plotAt.x());
        if (point >= 0 && plot_->axisRect()->rect().contains(plotAt)) {
            menu.addAction(tr("游標 A 設在此 (A)"), this,
                           [this, point] { cursors_->place(0, point); });
            menu.addAction(tr("游標 B 設在此 (B)"), this,
                           [this, point] { cursors_->place(1, point); });
        }
        for (const MenuEntry& entry : menuEntries_) {
            QAction* action = menu.addAction(entry.text, this, entry.action);
            if (entry.checked) {
                action->setCheckable(true);
                action->setChecked(entry.checked());
            }
        }
    });
    connect(statistics, &QcpStatisticsPanel::printAsked, this, &ChartView::printRequested);
    connect(new QcpLegendClicks(plot_), &QcpLegendClicks::clicked, this, &ChartView::legendClicked);
}

// The plot is a child widget of the parent, whose destruction may delete it first; the QPointer is
// then null and nothing is left to do here. The other members are destroyed after this body, so
// parts that keep the plain plot pointer must not use it in their destructors.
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

void QcpChartView::bindDataArray(const ChartDataArray& data)
{
    series_.bind(data);
    showNewData();
}

// Binds like bindDataArray, then puts a zoomed view back. The ranges and the zoom state are read
// first because showNewData() overwrites them.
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
    // A view that reached the last point, within half a point, moves along with the new end; any
    // other stays put. With 100 points growing to 110, a view of 80 to 99 shifts by 10 to 90 to
    // 109, while 20 to 40 stays.
    const bool showedEnd = x.upper >= wholeBefore.upper - 0.5;
    const double shift = showedEnd ? wholeXRange().upper - wholeBefore.upper : 0.0;
    // Set on the axes directly, not through limits_, so the limits keep the whole data for the
    // zoom reset.
    plot_->xAxis->setRange(x.lower + shift, x.upper + shift);
    plot_->yAxis->setRange(left);
    plot_->yAxis2->setRange(right);
    zoom_->syncScrollBar();
    requestReplot();
}

void QcpChartView::showPlaceholderPoints(int count, double value)
{
    series_.fill(count, value);
    showNewData();
}

// The series must already hold the new data. The scroll bar is synced after the X range is set,
// since it has to mirror that range.
void QcpChartView::showNewData()
{
    const QCPRange whole = wholeXRange();
    limits_.show(Axis::X, whole.lower, whole.upper);
    rescaleYAxes();
    fitMargins();
    zoom_->syncScrollBar();
    requestReplot();
}

int QcpChartView::pointCount() const
{
    return series_.pointCount();
}

double QcpChartView::value(int series, int point) const
{
    return series_.value(series, point);
}

std::span<const TimeGap> QcpChartView::timeGaps() const
{
    return series_.gaps();
}

QString QcpChartView::pointOrigin(int point) const
{
    return series_.origin(point);
}

QString QcpChartView::axisLabel(int point) const
{
    return series_.labels().at(point);
}

SeriesStatistics QcpChartView::seriesStatistics(int series, qsizetype from, qsizetype to) const
{
    return series_.statistics(series, from, to);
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

// Moving a series changes the data on both sides, the one it leaves and the one it joins, so both
// Y axes are fitted again.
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

// The Y limits are left alone here; a hidden series drops out of the fit at the next rescale.
void QcpChartView::setSeriesVisible(int series, bool visible)
{
    series_.setVisible(series, visible);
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

// ---- axes ----

double QcpChartView::axisMin(Axis axis) const
{
    return limits_.min(axis);
}

double QcpChartView::axisMax(Axis axis) const
{
    return limits_.max(axis);
}

// Turns away the X axis, which has setXRange. A replot follows only when limits_ reports that the
// limits were taken.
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

// Asks for no rescale or replot itself; resetZoom() reads the switch when it chooses between a fit
// and the limits last set.
void QcpChartView::setAutoScaleY(bool on)
{
    limits_.setAutoScaleY(on);
}

// An axis that keeps its limits, or has no visible series, reaches fit() with low at +infinity and
// high at -infinity, so fit() must accept low above high. Otherwise two visible series spanning 20
// to 25 and 18 to 30 give 18 to 30.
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

// Ten points give 0 to 9. With one point the same sum would give 0 to 0, a range of no width that
// an axis cannot show, so none or one point gets a unit range centred on index 0.
QCPRange QcpChartView::wholeXRange() const
{
    const int count = series_.pointCount();
    if (count < 2)
        return {-0.5, 0.5};
    return {0.0, static_cast<double>(count - 1)};
}

// ---- zoom and scroll bar ----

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

// The bar is switched first, because fitMargins() reserves room for it only while it is visible.
void QcpChartView::setScrollBarVisible(bool on)
{
    zoom_->setScrollBarVisible(on);
    fitMargins();
    requestReplot();
}

QScrollBar* QcpChartView::scrollBar() const
{
    return zoom_->scrollBar();
}

// Reports the point nearest in X and the visible series nearest in Y; both stay -1 on an empty
// chart, and the series is also -1 when no visible one has a value there.
void QcpChartView::noticeDoubleClick(QMouseEvent* event)
{
    const QPointF at = event->position();
    const int count = series_.pointCount();
    int point = -1;
    int series = -1;
    if (count > 0) {
        const double key = std::round(plot_->xAxis->pixelToCoord(at.x()));
        // Clamped while still a double, so a click far outside the data cannot overflow the int.
        // With 10 points, a click at 12.4 rounds to 12 and becomes point 9.
        point = static_cast<int>(std::clamp(key, 0.0, static_cast<double>(count - 1)));
        series = series_.nearestVisible(point, at.y());
    }
    // Sent before the zoom is reset, so that directly connected receivers still see the view in
    // which the click position was taken.
    emit doubleClicked(series, point, at.toPoint());
    if (zoom_->allowZoom())
        resetZoom();
}

// ---- titles and look ----

QString QcpChartView::chartTitle(TitlePosition position) const
{
    return layout_.title(position);
}

void QcpChartView::setChartTitle(TitlePosition position, const QString& text)
{
    if (!layout_.setTitle(position, text))
        return;
    // Of the titles, the top one alone leads to new margins here.
    if (position == TitlePosition::Top)
        fitMargins();
    requestReplot();
}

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
    return layout_.borderVisible();
}

// The border's width goes to the zoom control as an edge inset before the margins are fitted, and
// back to 0 when the border is hidden.
void QcpChartView::setBorderVisible(bool on)
{
    layout_.setBorderVisible(on);
    zoom_->setEdgeInset(on ? QcpChartBorder::kWidth : 0);
    fitMargins();
    requestReplot();
}

Colour QcpChartView::borderColor() const
{
    return layout_.borderColour();
}

void QcpChartView::setBorderColor(Colour colour)
{
    layout_.setBorderColour(colour);
    requestReplot();
}

// The system colour is looked up in the palette at the moment it is set. The brush then holds a
// fixed colour, so a later palette change shows only after the colour is set again.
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

void QcpChartView::setLegendBackColor(Colour colour)
{
    plot_->legend->setBrush(QBrush(resolveColour(colour)));
    requestReplot();
}

// Depends on the labels and on the scroll bar's height, so it is called again after either
// changes.
void QcpChartView::fitMargins()
{
    layout_.fitMargins(series_.labels(), zoom_->scrollBarVisible() ? zoom_->scrollBarHeight() : 0);
}

// ---- painting and printing ----

void QcpChartView::renewTicksAfterLayout()
{
    // Ticks are chosen before the layout settles the plot area's width; when
    // the width changed (a resize, a print), choose them again for it.
    QCPAxisRect* plotArea = plot_->axisRect();
    // The preparation phase is where QCustomPlot has the axes of the plot area work out their
    // ticks. Running it alone renews them without starting another layout.
    if (ticker_->chosenForWidth() != plotArea->width())
        plotArea->update(QCPLayoutElement::upPreparation);
}

// Queued replots merge until control returns to the event loop, so several setters in a row cost
// one drawing. Use refreshChart() where the picture must be up to date on return.
void QcpChartView::requestReplot()
{
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void QcpChartView::refreshChart()
{
    plot_->replot();
}

// The four margins go over in QMarginsF's order: left, top, right, bottom.
PrintOutcome QcpChartView::printPage(const PrintRequest& request)
{
    const PrintMarginsInch& margins = request.margins;
    return printer_.print(*plot_,
                          QMarginsF(margins.left, margins.top, margins.right, margins.bottom),
                          request.footer, request.askPrinter);
}

bool QcpChartView::saveSvg(const QString& fileName, const QString& footer)
{
    const bool saved = saveChartSvg(*plot_, fileName, footer);
    requestReplot(); // laid out for the drawing; again for the screen
    return saved;
}

bool QcpChartView::savePdf(const QString& fileName, const QString& footer)
{
    const bool saved = saveChartPdf(*plot_, fileName, footer);
    requestReplot();
    return saved;
}

// ---- review ----

void QcpChartView::setToleranceBand(Quantity quantity, const std::optional<ToleranceBand>& band)
{
    bands_->quantity(static_cast<int>(quantity)).band = band;
    requestReplot();
}

std::optional<ToleranceBand> QcpChartView::toleranceBand(Quantity quantity) const
{
    return bands_->quantity(static_cast<int>(quantity)).band;
}

int QcpChartView::cursorPoint(Cursor cursor) const
{
    return cursors_->point(static_cast<int>(cursor));
}

void QcpChartView::setCursorPoint(Cursor cursor, int point)
{
    cursors_->setPoint(static_cast<int>(cursor), point);
}

// Without `checked` the entry is a plain one with no check mark. Both functions are kept for the
// life of the chart and run from its menu, so whatever they capture must live as long.
void QcpChartView::addMenuEntry(const QString& text, std::function<void()> action,
                                std::function<bool()> checked)
{
    menuEntries_.push_back({text, std::move(action), std::move(checked)});
}
