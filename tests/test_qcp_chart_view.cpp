/*
 * Drives a real chart widget with synthetic records and checks it through its getters, the plot
 * underneath, grabbed pictures and PDF files. Most tests start from a ShownChart, bind data,
 * refresh, and then send mouse, wheel or key events at pixels worked out from axis coordinates.
 * The chart draws from arrays it does not own, so the data bound must stay alive as long as the
 * chart may paint. Further tests call the margin fitting and the line sampling directly with
 * worked tables, and the last ones check by pixel colour that sampled lines look right on the
 * screen.
 */
#include "chart_qcp/qcp_chart_view.h"
#include "chart_qcp/qcp_line_sampling.h"
#include "chart_qcp/qcp_page_margins.h"
#include "records/record_join.h"
#include "test_files.h"
#include "test_support.h"
#include "widgets/qt_colour.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <optional>

namespace {

// Six value arrays and the labels of `count` synthetic records: series s
// holds 20 + s + (i % 10) * 0.5 for s < 3, and humidity-like values
// 50 + 4 * s + (i % 10) * 2 for the others.
struct ChartData {
    // Values repeat with a period of ten points, so the extremes of a series are known from any
    // ten consecutive points: series 0 runs from 20 to 24.5 and series 5 from 70 to 88.
    explicit ChartData(int count)
    {
        for (int s = 0; s < 6; ++s) {
            values[s].resize(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                values[s][static_cast<size_t>(i)] =
                    s < 3 ? 20.0 + s + (i % 10) * 0.5 : 50.0 + 4 * s + (i % 10) * 2.0;
        }
        // The index is padded to six digits, so point 7 reads 2024/03/01 000007 and the labels all
        // have the same length as long as the count stays within a million.
        for (int i = 0; i < count; ++i)
            labels.append(QStringLiteral("2024/03/01 %1").arg(i, 6, 10, QLatin1Char('0')));
    }
    // The result refers to this object's values and labels, so the object must outlive the binding
    // made from it.
    ChartDataArray array() const { return chartDataArrayOf(values, labels); }
    std::array<SeriesValues, 6> values;
    LabelList labels;
};

// The program's own setup: names, humidity on the right axis, titles.
void setUpSeries(ChartView& chart)
{
    const QStringList names{QStringLiteral("溫度 SV"), QStringLiteral("溫度 PV"),
                            QStringLiteral("溫度 MV"), QStringLiteral("濕度 SV"),
                            QStringLiteral("濕度 PV"), QStringLiteral("濕度 MV")};
    for (int s = 0; s < 6; ++s)
        chart.setSeriesName(s, names[s]);
    // Without this the humidity values would share the left axis with the temperatures, and the
    // tests that expect separate ranges for the two sides would fail.
    for (int s = 3; s < 6; ++s)
        chart.setSeriesAxis(s, ChartView::Axis::Right);
    chart.setChartTitle(ChartView::TitlePosition::Left, QStringLiteral("溫度(℃)"));
    chart.setChartTitle(ChartView::TitlePosition::Right, QStringLiteral("濕度"));
    chart.setChartTitle(ChartView::TitlePosition::Bottom, QStringLiteral("時間"));
}

// A chart shown at the size it has in the main window, painted once.
struct ShownChart {
    ShownChart() : chart(&printTarget, nullptr)
    {
        setUpSeries(chart);
        chart.plot()->resize(1016, 545);
        chart.plot()->show();
    }
    // The chart draws from the bound arrays, so the chart keeps them.
    void bind(ChartData data)
    {
        // Replacing the held data ends the life of the arrays bound before, so the new ones are
        // bound straight away, before the refresh can draw anything.
        bound.emplace(std::move(data));
        chart.bindDataArray(bound->array());
        chart.refreshChart();
    }
    void bindGrown(ChartData data)
    {
        // Same order as in bind, but through the call for data that has grown, which is expected
        // to keep a zoomed view where bind starts afresh.
        bound.emplace(std::move(data));
        chart.bindGrownData(bound->array());
        chart.refreshChart();
    }
    QCustomPlot* plot() const { return chart.plot(); }
    // Converts with the left axis, so the value must be on the temperature scale. The result holds
    // for the present ranges and layout only and has to be worked out again after a zoom or a new
    // binding.
    QPoint pixelOf(double key, double value) const
    {
        return {qRound(plot()->xAxis->coordToPixel(key)),
                qRound(plot()->yAxis->coordToPixel(value))};
    }
    // The order of the members matters: the chart is declared last and so destroyed first, while
    // the print target it points to and the arrays it draws from still exist.
    PdfPrintTarget printTarget;
    std::optional<ChartData> bound;
    QcpChartView chart;
};

void sendWheel(QWidget* widget, QPoint at, int notches)
{
    // One notch of a common wheel is an angle of 120, so three notches give 360. Positive notches
    // zoom in and negative ones zoom out. The event is sent, not posted, so its effect can be
    // checked on the next line.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

void dragZoom(QWidget* widget, QPoint from, QPoint to)
{
    // The drag passes through the midpoint before it reaches its end, so the chart sees a press, a
    // movement under way and a final position, as from a hand, and not a single jump.
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

} // namespace

class TestQcpChartView : public QObject {
    Q_OBJECT
private slots:
    void bindingReplacesPointsAndKeepsSettings();
    void bindingFillsShortArraysWithNoValue();
    void extremeValuesKeepTheAxesUsable_data();
    void extremeValuesKeepTheAxesUsable();
    void emptyBindingShowsNothing();
    void pointsNameTheirFileAndNumber();
    void placeholderPointsReplaceTheData();
    void coloursChangeAtOnce();
    void axisLimitsReadBack_data();
    void axisLimitsReadBack();
    void yAxesRescaleUnlessSetByHand();
    void legendListsTheSeries();
    void titlesAndBackColours();
    void xLabelsNeverOverlap_data();
    void xLabelsNeverOverlap();
    void zoomAndItsWayBack();
    void zoomOffDoesNothing();
    void grownDataKeepsTheZoomOrFollowsTheEnd();
    void mousePansAndZoomsY();
    void scrollBarFollowsAndPans();
    void borderIsDrawnInItsColour();
    void depthViewAndLineWidthChangeThePicture();
    void doubleClickNamesSeriesAndPoint();
    void printingWritesAPdfWithTheMargins();
    void printingWithoutPrinterDoesNothing();
    void pageMarginsFitThePage_data();
    void pageMarginsFitThePage();
    void sampledLineKeepsExtremesInOrder_data();
    void sampledLineKeepsExtremesInOrder();
    void sampledLineFollowsNewData();
    void denseLineFillsEachColumn_data();
    void denseLineFillsEachColumn();
};

void TestQcpChartView::bindingReplacesPointsAndKeepsSettings()
{
    PdfPrintTarget target;
    QcpChartView chart(&target, nullptr);
    setUpSeries(chart);
    chart.setSeriesColor(1, 0x00FF00);
    chart.setSeriesVisible(2, false);
    chart.setDepthView(false);
    chart.setBorderVisible(true);
    chart.setBorderColor(0x123456);
    chart.setLineWidth(2);
    chart.setChartTitle(ChartView::TitlePosition::Top, QStringLiteral("標題"));

    // The settings are made once, before the first binding, and must survive both. Going from 500
    // points down to 37 also shows that no points of the longer data are left behind.
    for (const int count : {500, 37}) {
        const ChartData data(count);
        chart.bindDataArray(data.array());
        QCOMPARE(chart.pointCount(), count);
        for (int s = 0; s < 6; ++s) {
            QCOMPARE(chart.value(s, 0), data.values[s][0]);
            QCOMPARE(chart.value(s, count - 1), data.values[s][static_cast<size_t>(count - 1)]);
        }
        QCOMPARE(chart.axisLabel(count - 1), data.labels.at(count - 1));
        // An index one past the last point is answered with a missing value and an empty label,
        // not with an error or a leftover of earlier data.
        QVERIFY(std::isnan(chart.value(0, count)));
        QCOMPARE(chart.axisLabel(count), QString());

        QCOMPARE(chart.seriesName(3), QStringLiteral("濕度 SV"));
        QCOMPARE(chart.seriesAxis(2), ChartView::Axis::Left);
        QCOMPARE(chart.seriesAxis(4), ChartView::Axis::Right);
        QCOMPARE(chart.seriesColor(1), 0x00FF00);
        QVERIFY(!chart.seriesVisible(2));
        QVERIFY(chart.seriesVisible(3));
        QVERIFY(!chart.depthView());
        QVERIFY(chart.borderVisible());
        QCOMPARE(chart.borderColor(), 0x123456);
        QCOMPARE(chart.lineWidth(), 2);
        QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Top), QStringLiteral("標題"));
        QCOMPARE(chart.axisMin(ChartView::Axis::X), 0.0);
        // The X axis counts points from 0, so 500 points end at 499 and 37 points at 36.
        QCOMPARE(chart.axisMax(ChartView::Axis::X), count - 1.0);
    }
    // The plot's plottables are expected in series order, so number 4 is a humidity series on the
    // right axis and number 1 a temperature series on the left.
    QCOMPARE(chart.plot()->plottable(4)->valueAxis(), chart.plot()->yAxis2);
    QCOMPARE(chart.plot()->plottable(1)->valueAxis(), chart.plot()->yAxis);
}

void TestQcpChartView::bindingFillsShortArraysWithNoValue()
{
    QcpChartView chart(nullptr, nullptr);
    const std::vector<double> longest{1, 2, 3, 4};
    const std::vector<double> shorter{5, 6};
    LabelList labels;
    labels.append(QStringLiteral("a"));
    ChartDataArray data;
    // The longest array decides the number of points, here 4. The second array ends after two
    // values, so its points 2 and 3 read as missing; series 5 has no array at all and reads as
    // missing from the start.
    data.addArray(longest);
    data.addArray(shorter);
    data.addArray(labels);
    chart.bindDataArray(data);

    QCOMPARE(chart.pointCount(), 4);
    QCOMPARE(chart.value(0, 3), 4.0);
    QCOMPARE(chart.value(1, 1), 6.0);
    QVERIFY(std::isnan(chart.value(1, 2)));
    QVERIFY(std::isnan(chart.value(5, 0)));
    QCOMPARE(chart.axisLabel(0), QStringLiteral("a"));
    QCOMPARE(chart.axisLabel(1), QString());
}

void TestQcpChartView::extremeValuesKeepTheAxesUsable_data()
{
    QTest::addColumn<QVector<double>>("values");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // The span from -1.7e308 to 1.7e308 is larger than a double can hold, so a plain maximum minus
    // minimum would give infinity and useless axis limits.
    QTest::newRow("largest doubles") << QVector<double>{-1.7e308, 1.7e308, 0};
    // Only the 3 is finite here, so limits taken straight from the smallest and largest value
    // would be infinite.
    QTest::newRow("infinities") << QVector<double>{inf, -inf, 3};
    // No value can set a limit, so the axis needs a range that does not come from the data.
    QTest::newRow("only missing values") << QVector<double>{nan, nan, nan};
    // All values are equal, so the span is zero, and a fixed margin such as 1 would be lost in
    // rounding beside 1e300, leaving minimum and maximum the same.
    QTest::newRow("one huge value") << QVector<double>{1e300, 1e300, 1e300};
    QTest::newRow("tiny differences") << QVector<double>{1e-300, 2e-300, 0};
}

void TestQcpChartView::extremeValuesKeepTheAxesUsable()
{
    QFETCH(QVector<double>, values);
    ShownChart shown;
    const std::vector<double> series(values.cbegin(), values.cend());
    ChartDataArray data;
    data.addArray(series);
    shown.chart.bindDataArray(data);
    shown.chart.refreshChart();
    QCOMPARE(shown.chart.pointCount(), values.size());
    // The right axis is checked as well, although no data reaches it: series 0 is the only one
    // bound and belongs to the left. All three must have finite limits in rising order.
    for (const ChartView::Axis axis :
         {ChartView::Axis::Left, ChartView::Axis::Right, ChartView::Axis::X}) {
        QVERIFY(std::isfinite(shown.chart.axisMin(axis)));
        QVERIFY(std::isfinite(shown.chart.axisMax(axis)));
        QVERIFY(shown.chart.axisMin(axis) < shown.chart.axisMax(axis));
    }
    // Grabbing makes the plot paint itself, so the limits are also put through tick and line
    // drawing.
    QVERIFY(!shown.plot()->grab().isNull());
}

void TestQcpChartView::pointsNameTheirFileAndNumber()
{
    RecordSet records;
    JoinedFiles files;
    const QString day1 = fixturePath(QStringLiteral("join/day1.DAT"));
    const QString day2 = fixturePath(QStringLiteral("join/day2.DAT"));
    // The files are handed over with the later day first, yet the points come out with day1 ahead
    // of day2, as the origins below show. The record set and the file list are declared before the
    // chart and so outlive it.
    QCOMPARE(joinRecordFiles({day2, day1}, records, files).result, RecordFileResult::Replaced);
    ShownChart shown;
    ChartDataArray data = chartDataArrayOf(records);
    // The origin of a point needs both the joined files and the records' own numbers, since a
    // number starts again in the next file: point 3 is number 1 of day2.
    data.addRecordFiles(files, records.numbers);
    shown.chart.bindDataArray(data);
    shown.chart.refreshChart();
    QCOMPARE(shown.chart.pointOrigin(1), QStringLiteral("day1.DAT  編號 2"));
    QCOMPARE(shown.chart.pointOrigin(3), QStringLiteral("day2.DAT  編號 1"));
    QCOMPARE(shown.chart.pointOrigin(6), QString());

    // Records without their files name none.
    shown.bind(ChartData(10));
    QCOMPARE(shown.chart.pointOrigin(1), QString());
}

void TestQcpChartView::emptyBindingShowsNothing()
{
    ShownChart shown;
    // Data is bound first so that the empty binding has something to clear away; a chart that was
    // empty from the start would not show leftovers.
    shown.bind(ChartData(300));
    shown.bind(ChartData(0));
    QCOMPARE(shown.chart.pointCount(), 0);
    QVERIFY(std::isnan(shown.chart.value(0, 0)));
    QCOMPARE(shown.chart.axisLabel(0), QString());
    QVERIFY(shown.plot()->xAxis->tickVector().isEmpty());
    // With no points there is no range to zoom and no point to hit. The reset, the wheel, the
    // double click and the painting must all get through that without a failure.
    shown.chart.setAllowZoom(true);
    shown.chart.resetZoom();
    sendWheel(shown.plot(), QPoint(500, 300), 2);
    QTest::mouseDClick(shown.plot(), Qt::LeftButton, {}, QPoint(500, 300));
    QVERIFY(!shown.plot()->grab().isNull());
}

void TestQcpChartView::placeholderPointsReplaceTheData()
{
    QcpChartView chart(nullptr, nullptr);
    // Real data comes first, so that its values and labels would still show if the placeholder did
    // not replace them.
    const ChartData data(1000);
    chart.bindDataArray(data.array());

    // The main window's blank chart: zeros; the range window's: no values.
    for (const bool zeros : {true, false}) {
        chart.showPlaceholderPoints(300, zeros ? 0.0 : std::nan(""));
        QCOMPARE(chart.pointCount(), 300);
        for (int s = 0; s < 6; ++s) {
            // In the first round the points are zeros and count as values; in the second they are
            // NaN and count as missing. The first and the last point are checked for each series.
            QCOMPARE(std::isnan(chart.value(s, 299)), !zeros);
            QCOMPARE(std::isnan(chart.value(s, 0)), !zeros);
        }
        QVERIFY(std::isnan(chart.value(0, 300)));
        QCOMPARE(chart.axisLabel(0), QString());
        QCOMPARE(chart.axisLabel(299), QString());
        QCOMPARE(chart.axisMin(ChartView::Axis::X), 0.0);
        QCOMPARE(chart.axisMax(ChartView::Axis::X), 299.0);
    }
    // A negative count is taken as no points, not as an error or a huge size.
    chart.showPlaceholderPoints(-5, 0.0);
    QCOMPARE(chart.pointCount(), 0);
}

void TestQcpChartView::coloursChangeAtOnce()
{
    QcpChartView chart(nullptr, nullptr);
    // A set drops duplicates, so a size of 6 proves that the default colours all differ.
    QSet<Colour> defaults;
    for (int s = 0; s < 6; ++s)
        defaults.insert(chart.seriesColor(s));
    QCOMPARE(defaults.size(), 6);

    chart.setSeriesColor(0, 0x0000FF);
    chart.setSeriesColor(5, 0xC0FFC0);
    QCOMPARE(chart.seriesColor(0), 0x0000FF);
    QCOMPARE(chart.seriesColor(5), 0xC0FFC0);
    // The lowest byte of a colour is red and the third is blue, so 0x0000FF must reach the pen as
    // pure red.
    QCOMPARE(chart.plot()->plottable(0)->pen().color(), QColor(255, 0, 0));

    chart.setSeriesColor(3, 0x7F1020);
    QCOMPARE(chart.seriesColor(3), 0x7F1020);
    // Only the low three bytes make a colour.
    chart.setSeriesColor(4, 0x12FF0000);
    // The top byte 0x12 is dropped, which leaves 0xFF0000.
    QCOMPARE(chart.seriesColor(4), 0xFF0000);
    // There are six series, numbered 0 to 5. Setting a colour for number 6 has no effect, and
    // asking for it gives 0.
    chart.setSeriesColor(6, 0x00FF00);
    QCOMPARE(chart.seriesColor(6), 0);
}

void TestQcpChartView::axisLimitsReadBack_data()
{
    QTest::addColumn<int>("axisCode");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");

    for (const int axis : {0, 1, 2}) {
        QTest::addRow("axis %d plain", axis) << axis << -20.0 << 12.5;
        // Limits in falling order, and the equal ones in the next row, must be reported exactly as
        // they were given, neither swapped nor widened.
        QTest::addRow("axis %d minimum above maximum", axis) << axis << 50.0 << 10.0;
        QTest::addRow("axis %d equal", axis) << axis << 0.0 << 0.0;
        QTest::addRow("axis %d huge", axis) << axis << -1e300 << 1e300;
    }
}

void TestQcpChartView::axisLimitsReadBack()
{
    QFETCH(int, axisCode);
    QFETCH(double, min);
    QFETCH(double, max);
    const auto axis = static_cast<ChartView::Axis>(axisCode);
    ShownChart shown;
    shown.bind(ChartData(200));

    // X and Y ranges are set through different calls; this hides the difference so that the same
    // steps serve all three axes.
    const auto setRange = [&shown, axis](double low, double high) {
        if (axis == ChartView::Axis::X)
            shown.chart.setXRange(low, high);
        else
            shown.chart.setYRange(axis, low, high);
    };
    setRange(min, max);
    QCOMPARE(shown.chart.axisMin(axis), min);
    QCOMPARE(shown.chart.axisMax(axis), max);
    shown.chart.refreshChart();
    // Painting has to cope with whatever limits were set, including a falling range and one of
    // zero width.
    QVERIFY(!shown.plot()->grab().isNull());

    // One limit changes; the other stays.
    setRange(min, 77.0);
    QCOMPARE(shown.chart.axisMin(axis), min);
    QCOMPARE(shown.chart.axisMax(axis), 77.0);
    // A limit that is not a number changes neither.
    setRange(std::nan(""), 5.0);
    QCOMPARE(shown.chart.axisMin(axis), min);
    QCOMPARE(shown.chart.axisMax(axis), 77.0);
    // The X range is not a Y range.
    shown.chart.setYRange(ChartView::Axis::X, 1.0, 2.0);
    // Had the call above been taken as an X range, the minimum would now be 1.0, a value that no
    // row uses. For the Y axes the call has nothing to do with the axis under test.
    if (axis == ChartView::Axis::X)
        QCOMPARE(shown.chart.axisMin(axis), min);
}

void TestQcpChartView::yAxesRescaleUnlessSetByHand()
{
    QcpChartView chart(nullptr, nullptr);
    setUpSeries(chart);
    const ChartData data(100); // temperatures 20..26.5, humidities 62..88
    chart.bindDataArray(data.array());
    // Two-sided bounds leave room for a margin around the data without fixing its size: the lowest
    // temperature is 20, so the axis must start at or below 20 but above 15.
    QVERIFY(chart.axisMin(ChartView::Axis::Left) <= 20.0 &&
            chart.axisMin(ChartView::Axis::Left) > 15.0);
    QVERIFY(chart.axisMax(ChartView::Axis::Left) >= 26.5 &&
            chart.axisMax(ChartView::Axis::Left) < 30.0);
    QVERIFY(chart.axisMin(ChartView::Axis::Right) <= 62.0 &&
            chart.axisMin(ChartView::Axis::Right) > 55.0);
    QVERIFY(chart.axisMax(ChartView::Axis::Right) >= 88.0 &&
            chart.axisMax(ChartView::Axis::Right) < 95.0);

    // A hidden series does not stretch its axis.
    chart.setSeriesVisible(5, false);
    // With series 4 and 5 hidden, series 3 is left on the right axis and runs from 62 to 80, so
    // the axis must end well below the 88 it needed before. The new binding below makes the axes
    // rescale.
    chart.setSeriesVisible(4, false);
    chart.bindDataArray(data.array());
    QVERIFY(chart.axisMax(ChartView::Axis::Right) >= 80.0 &&
            chart.axisMax(ChartView::Axis::Right) < 86.0);

    // A range set by hand holds through later bindings, but for its own axis only: the right axis
    // goes on fitting itself to series 3, which with ten points still reaches 80.
    chart.setYRange(ChartView::Axis::Left, -5.0, 80.0);
    const ChartData fewer(10);
    chart.bindDataArray(fewer.array());
    QCOMPARE(chart.axisMin(ChartView::Axis::Left), -5.0);
    QCOMPARE(chart.axisMax(ChartView::Axis::Left), 80.0);
    QVERIFY(chart.axisMax(ChartView::Axis::Right) >= 80.0 &&
            chart.axisMax(ChartView::Axis::Right) < 86.0);
}

void TestQcpChartView::legendListsTheSeries()
{
    QcpChartView chart(nullptr, nullptr);
    setUpSeries(chart);
    QCPLegend* legend = chart.plot()->legend;
    QCOMPARE(legend->itemCount(), 6);
    for (int s = 0; s < 6; ++s) {
        // The legend's items are expected in series order, so item s must stand for series s.
        auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(s));
        QVERIFY(item);
        QCOMPARE(item->plottable()->name(), chart.seriesName(s));
    }
    // One row under the plot: in the plot's own layout, through the holder
    // that keeps the row's ends free.
    QVERIFY(legend->layout());
    // Two steps up from the legend: its own layout is the holder, and the holder's layout is the
    // plot's.
    QCOMPARE(legend->layout()->layout(), chart.plot()->plotLayout());
    QCOMPARE(legend->brush().color(), QColor(Qt::white));
    chart.setLegendBackColor(0xC0E0FF);
    // Taken apart from the lowest byte, 0xC0E0FF is red 255, green 224 and blue 192.
    QCOMPARE(legend->brush().color(), QColor(255, 224, 192));
    // Framed with a thin line.
    QVERIFY(legend->borderPen().style() != Qt::NoPen);
}

void TestQcpChartView::titlesAndBackColours()
{
    QcpChartView chart(nullptr, nullptr);
    setUpSeries(chart);
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Left), QStringLiteral("溫度(℃)"));
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Right), QStringLiteral("濕度"));
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Top), QString());
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Bottom), QStringLiteral("時間"));
    QCOMPARE(chart.plot()->yAxis2->label(), QStringLiteral("濕度"));
    QVERIFY(chart.plot()->yAxis2->visible());

    // The first cell of the plot's layout belongs to the top title. The cast gives null as long as
    // no text element is there, so an empty title takes up no room.
    auto* title = qobject_cast<QCPTextElement*>(chart.plot()->plotLayout()->element(0, 0));
    QVERIFY(!title);
    chart.setChartTitle(ChartView::TitlePosition::Top, QStringLiteral("爐 A"));
    title = qobject_cast<QCPTextElement*>(chart.plot()->plotLayout()->element(0, 0));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("爐 A"));
    chart.setChartTitle(ChartView::TitlePosition::Top, QString());
    QVERIFY(!chart.plot()->plotLayout()->element(0, 0));
    // An emptied title leaves the layout but is only hidden, not deleted: the pointer fetched
    // before is still used here, so the element has to be kept alive.
    QVERIFY(!title->visible());
    chart.setChartTitle(static_cast<ChartView::TitlePosition>(7), QStringLiteral("none"));

    // The top left corner shows the chart's background.
    const auto corner = [&chart] {
        // The refresh comes first, so that the grabbed picture already has the colour just set.
        chart.refreshChart();
        return chart.plot()->grab().toImage().pixelColor(1, 1);
    };
    chart.plot()->resize(600, 400);
    chart.setChartBackColor(kSystemButtonFace);
    // The system colour is no plain colour value and has to be looked up in the widget's palette,
    // so the expected colour comes from there too.
    QCOMPARE(corner(), chart.plot()->palette().color(QPalette::Button));
    chart.setChartBackColor(0xFFC0FF);
    QCOMPARE(corner(), QColor(255, 192, 255));
}

void TestQcpChartView::xLabelsNeverOverlap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");

    // A low limit of -1 means that no zoom is set and the whole data stays in view.
    QTest::newRow("300 points") << 300 << -1.0 << -1.0;
    QTest::newRow("100000 points") << 100000 << -1.0 << -1.0;
    QTest::newRow("zoomed to four points") << 100000 << 5000.0 << 5004.0;
    QTest::newRow("zoomed to 333 points") << 100000 << 123.4 << 456.4;
}

void TestQcpChartView::xLabelsNeverOverlap()
{
    QFETCH(int, count);
    QFETCH(double, low);
    QFETCH(double, high);
    ShownChart shown;
    const ChartData data(count);
    shown.bind(data);
    if (low >= 0) {
        shown.chart.setXRange(low, high);
        shown.chart.refreshChart();
    }

    // Read after the refresh, because the ticks are worked out for the range and width last drawn.
    const QVector<double> ticks = shown.plot()->xAxis->tickVector();
    const QVector<QString> labels = shown.plot()->xAxis->tickVectorLabels();
    QVERIFY(ticks.size() >= 2);
    QCOMPARE(labels.size(), ticks.size());
    const QFontMetricsF metrics(shown.plot()->xAxis->tickLabelFont());
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const auto point = static_cast<qsizetype>(ticks[i]);
        // A tick must sit exactly on a point, as its label is that point's own time; a tick at 2.5
        // would have none.
        QCOMPARE(ticks[i], static_cast<double>(point));
        QCOMPARE(labels[i], data.labels.at(point));
        if (i > 0) {
            const double apart = shown.plot()->xAxis->coordToPixel(ticks[i]) -
                                 shown.plot()->xAxis->coordToPixel(ticks[i - 1]);
            // Labels are of the same form and length, so the width of one stands for both
            // neighbours: if the ticks are at least that far apart, centred labels cannot run into
            // each other.
            QVERIFY(apart >= metrics.horizontalAdvance(labels[i]));
        }
    }
    // The range from 5000 to 5004 holds 5004 - 5000 + 1 = 5 points, and each must have its label.
    if (low >= 0 && high - low < 5)
        QCOMPARE(ticks.size(), qsizetype(high - low + 1)); // room for every label
}

void TestQcpChartView::zoomAndItsWayBack()
{
    ShownChart shown;
    shown.bind(ChartData(1000));
    shown.chart.setAllowZoom(true);
    // A Y range set by hand becomes part of the whole view, so leaving the zoom must bring back 10
    // to 40 and not a range fitted to the data.
    shown.chart.setYRange(ChartView::Axis::Left, 10.0, 40.0);
    // Drags a box from 200 to 400 in X and from 30 down to 20 in Y. With about a thousand points
    // over the plot a pixel is worth about one point, hence the tolerance of 5. QVERIFY leaves
    // just this lambda when it fails, though the test still counts as failed.
    const auto zoomIn = [&shown] {
        dragZoom(shown.plot(), shown.pixelOf(200, 30), shown.pixelOf(400, 20));
        QVERIFY(std::abs(shown.chart.axisMin(ChartView::Axis::X) - 200) < 5);
        QVERIFY(std::abs(shown.chart.axisMax(ChartView::Axis::X) - 400) < 5);
        QVERIFY(std::abs(shown.chart.axisMax(ChartView::Axis::Left) - 30) < 1);
    };
    const auto verifyWholeView = [&shown] {
        QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 0.0);
        QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), 999.0);
        QCOMPARE(shown.chart.axisMin(ChartView::Axis::Left), 10.0);
        QCOMPARE(shown.chart.axisMax(ChartView::Axis::Left), 40.0);
    };

    zoomIn();
    shown.chart.resetZoom();
    verifyWholeView();

    zoomIn();
    // The right click, the Escape key and the reset call must all lead back to the same view, so a
    // fresh zoom is made before each.
    QTest::mouseClick(shown.plot(), Qt::RightButton, {}, shown.pixelOf(500, 25));
    verifyWholeView();

    zoomIn();
    QTest::keyClick(shown.plot(), Qt::Key_Escape);
    verifyWholeView();

    // The wheel zooms X around the pointer and never past the data.
    sendWheel(shown.plot(), shown.pixelOf(500, 25), 3);
    QVERIFY(shown.chart.axisMax(ChartView::Axis::X) - shown.chart.axisMin(ChartView::Axis::X) <
            600);
    QVERIFY(shown.chart.axisMin(ChartView::Axis::X) < 500 &&
            shown.chart.axisMax(ChartView::Axis::X) > 500);
    // The plain wheel leaves Y alone: the maximum is still the 40 set by hand.
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::Left), 40.0);
    // Twenty notches out are far more than the three that went in, so the view must stop at the
    // full data and not grow beyond it.
    sendWheel(shown.plot(), shown.pixelOf(500, 25), -20);
    verifyWholeView();
    // Fifty notches would shrink the range to almost nothing. It must stop at a width of at least
    // 2, and close to the end, at point 990, it must not reach past 999.
    sendWheel(shown.plot(), shown.pixelOf(990, 25), 50);
    QVERIFY(shown.chart.axisMax(ChartView::Axis::X) - shown.chart.axisMin(ChartView::Axis::X) >=
            2.0);
    QVERIFY(shown.chart.axisMax(ChartView::Axis::X) <= 999.0);
}

void TestQcpChartView::zoomOffDoesNothing()
{
    ShownChart shown;
    shown.bind(ChartData(1000));
    shown.chart.setAllowZoom(false);
    QVERIFY(!shown.chart.allowZoom());
    // The same kinds of gesture that zoom in the test before; here the X range must stay exactly
    // as it was.
    dragZoom(shown.plot(), shown.pixelOf(200, 24), shown.pixelOf(400, 21));
    sendWheel(shown.plot(), shown.pixelOf(500, 22), 3);
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 0.0);
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), 999.0);
}

void TestQcpChartView::grownDataKeepsTheZoomOrFollowsTheEnd()
{
    ShownChart shown;
    shown.chart.setAllowZoom(true);
    const auto range = [&shown](ChartView::Axis axis) {
        return std::pair(shown.chart.axisMin(axis), shown.chart.axisMax(axis));
    };

    // Not zoomed: the whole grown data shows.
    shown.bind(ChartData(1000));
    shown.bindGrown(ChartData(1100));
    // The last of 1100 points has index 1099, so a view that was not zoomed grows from 999 to
    // 1099.
    QCOMPARE(range(ChartView::Axis::X), std::pair(0.0, 1099.0));
    shown.chart.refreshChart();

    // Zoomed in the middle: the view stays where it is, on both axes.
    dragZoom(shown.plot(), shown.pixelOf(200, 25), shown.pixelOf(400, 21));
    const auto x = range(ChartView::Axis::X);
    // The bounds are loose on purpose: they only make sure that the drag did zoom into the middle,
    // away from both ends, before the data grows.
    QVERIFY(x.first > 100.0 && x.second < 500.0);
    const auto left = range(ChartView::Axis::Left);
    shown.bindGrown(ChartData(1200));
    // Compared exactly, since growing the data must not shift or round a view that does not touch
    // the end.
    QCOMPARE(range(ChartView::Axis::X), x);
    QCOMPARE(range(ChartView::Axis::Left), left);
    QCOMPARE(shown.chart.pointCount(), 1200);

    // Zoomed onto the end: the view moves along with it, keeping its width.
    sendWheel(shown.plot(), shown.pixelOf(1199, 25), -50);
    // The pixel is worked out again after zooming out. Point 1199 is now the right edge, and
    // zooming around it keeps that edge where it is while the left one moves in.
    sendWheel(shown.plot(), shown.pixelOf(1199, 25), 3);
    const auto end = range(ChartView::Axis::X);
    QCOMPARE(end.second, 1199.0);
    QVERIFY(end.first > 0.0);
    shown.bindGrown(ChartData(1300));
    // The end moved from 1199 to 1299, so the start moves by the same 100 points.
    QCOMPARE(range(ChartView::Axis::X), std::pair(end.first + 100.0, 1299.0));

    // Leaving the zoom shows the whole of the grown data.
    shown.chart.resetZoom();
    QCOMPARE(range(ChartView::Axis::X), std::pair(0.0, 1299.0));
}

void TestQcpChartView::mousePansAndZoomsY()
{
    ShownChart shown;
    shown.bind(ChartData(1000));
    shown.chart.setAllowZoom(true);
    shown.chart.setXRange(400.0, 500.0);
    // Starts at point 450 and moves sideways only. The point must be in view for the press to land
    // in the plot, which holds while the range stays near 400 to 500.
    const auto drag = [&shown](Qt::MouseButton button, Qt::KeyboardModifiers keys, int dx) {
        const QPoint from = shown.pixelOf(450, 22);
        QTest::mousePress(shown.plot(), button, keys, from);
        // The move event is built by hand because it has to carry the held button and the modifier
        // keys, and QTest::mouseMove has no argument for them.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(dx, 0),
                         shown.plot()->mapToGlobal(from + QPoint(dx, 0)), Qt::NoButton, button,
                         keys);
        QCoreApplication::sendEvent(shown.plot(), &move);
        QTest::mouseRelease(shown.plot(), button, keys, from + QPoint(dx, 0));
    };
    // Dragging left by a tenth of the plot's width pans ten points right.
    const int tenth = shown.plot()->axisRect()->width() / 10;
    for (const auto& [button, keys] :
         {std::pair{Qt::MiddleButton, Qt::KeyboardModifiers()},
          std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        // Each way of dragging is measured from where the one before it left the view, so the two
        // pans add up: the minimum goes from 400 to about 410 and then to about 420.
        const double before = shown.chart.axisMin(ChartView::Axis::X);
        drag(button, keys, -tenth);
        // One point of tolerance covers the plot width being divided into whole pixels. The width
        // of the range is held to a far smaller tolerance, since panning must not zoom.
        QVERIFY(std::abs(shown.chart.axisMin(ChartView::Axis::X) - before - 10.0) < 1.0);
        QVERIFY(std::abs(shown.chart.axisMax(ChartView::Axis::X) -
                         shown.chart.axisMin(ChartView::Axis::X) - 100.0) < 1e-6);
    }
    // Panning stops at the data's end.
    drag(Qt::MiddleButton, {}, 100 * tenth);
    // A hundred tenths to the right would move the view a thousand points back; it must stop at 0.
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 0.0);

    // Ctrl and the wheel zoom Y only.
    const double xWidth =
        shown.chart.axisMax(ChartView::Axis::X) - shown.chart.axisMin(ChartView::Axis::X);
    const double yWidth =
        shown.chart.axisMax(ChartView::Axis::Left) - shown.chart.axisMin(ChartView::Axis::Left);
    // The pan above left the view at about 0 to 100, so point 50 lies in its middle.
    const QPoint at = shown.pixelOf(50, 22);
    // An angle of 240 is two notches; with Ctrl held they must narrow the Y range by more than a
    // tenth and leave the X width exactly the same.
    QWheelEvent wheel(at, shown.plot()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown.plot(), &wheel);
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X) - shown.chart.axisMin(ChartView::Axis::X),
             xWidth);
    QVERIFY(shown.chart.axisMax(ChartView::Axis::Left) -
                shown.chart.axisMin(ChartView::Axis::Left) <
            yWidth * 0.9);

    // A double click goes back to the whole data.
    QTest::mouseDClick(shown.plot(), Qt::LeftButton, {}, at);
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 0.0);
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), 999.0);
}

void TestQcpChartView::scrollBarFollowsAndPans()
{
    ShownChart shown;
    // With 1001 points the X range is 0 to 1000, which gives round numbers for the bar.
    shown.bind(ChartData(1001));
    QScrollBar* bar = shown.chart.scrollBar();
    QVERIFY(!shown.chart.scrollBarVisible());
    QVERIFY(!bar->isVisibleTo(shown.plot()));

    shown.chart.setScrollBarVisible(true);
    QVERIFY(shown.chart.scrollBarVisible());
    QVERIFY(bar->isVisibleTo(shown.plot()));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0); // the whole data in view
    // The bar sits at the very bottom of the plot widget; the last pixel row of a widget of height
    // h is h - 1.
    QCOMPARE(bar->geometry().bottom(), shown.plot()->height() - 1);

    shown.chart.setXRange(100.0, 200.0);
    // The bar counts in thousandths of a point, so that it can move in finer steps than whole
    // points: a view of 100 points is a page of 100000, and a start at point 100 is the value
    // 100000.
    QCOMPARE(bar->pageStep(), 100000);
    QCOMPARE(bar->value(), 100000);
    // Works in the other direction: 500000 moves the start of the view to point 500 and keeps its
    // width of 100.
    bar->setValue(500000);
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 500.0);
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), 600.0);
    // At its maximum the bar puts the end of the view, not its start, on the last point, so
    // nothing past the data can be scrolled into view.
    bar->setValue(bar->maximum());
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), 1000.0);

    shown.chart.resetZoom();
    QCOMPARE(bar->maximum(), 0);
    shown.chart.setScrollBarVisible(!shown.chart.scrollBarVisible());
    shown.chart.setScrollBarVisible(!shown.chart.scrollBarVisible());
    QVERIFY(shown.chart.scrollBarVisible());
    shown.chart.setScrollBarVisible(false);
    QVERIFY(!bar->isVisibleTo(shown.plot()));
}

void TestQcpChartView::borderIsDrawnInItsColour()
{
    ShownChart shown;
    shown.bind(ChartData(50));
    QCOMPARE(shown.chart.borderColor(), 0x800000);
    shown.chart.setBorderColor(0x0000FF);
    QCOMPARE(shown.chart.borderColor(), 0x0000FF);
    shown.chart.refreshChart();
    // Choosing a colour must not switch the border on, so the corner is not yet red.
    QVERIFY(shown.plot()->grab().toImage().pixelColor(1, 1) != QColor(255, 0, 0));

    shown.chart.setBorderVisible(true);
    shown.chart.refreshChart();
    const QImage framed = shown.plot()->grab().toImage();
    // The plot is 1016 by 545 pixels, so column 1015 and row 544 are its last ones. The points
    // cover the top left corner, the right edge and the bottom edge.
    for (const QPoint at : {QPoint(1, 1), QPoint(1015, 300), QPoint(500, 544)})
        QCOMPARE(framed.pixelColor(at), QColor(255, 0, 0));

    shown.chart.setBorderVisible(false);
    // Hiding the border keeps its colour for the next time it is shown.
    QCOMPARE(shown.chart.borderColor(), 0x0000FF);
}

void TestQcpChartView::depthViewAndLineWidthChangeThePicture()
{
    ShownChart shown;
    shown.bind(ChartData(400));
    const auto picture = [&shown] {
        shown.chart.refreshChart();
        return shown.plot()->grab().toImage();
    };
    shown.chart.setDepthView(false);
    // Both pictures are taken from the same data and size, so any difference comes from the depth
    // view alone.
    const QImage flat = picture();
    shown.chart.setDepthView(true);
    QVERIFY(shown.chart.depthView());
    const QImage deep = picture();
    QVERIFY(flat != deep);
    // The floor of the 3D box lies along the bottom of the plot area.
    const QRect area = shown.plot()->axisRect()->rect();
    // Two pixels above the bottom of the plot area, where the flat chart shows nothing but its
    // white background and the 3D box has its floor.
    const QPoint floor(area.center().x(), area.bottom() - 2);
    QCOMPARE(flat.pixelColor(floor), QColor(Qt::white));
    QVERIFY(deep.pixelColor(floor) != QColor(Qt::white));

    shown.chart.setLineWidth(2);
    QCOMPARE(shown.chart.lineWidth(), 2);
    QCOMPARE(shown.plot()->plottable(0)->pen().width(), 2);
    QVERIFY(picture() != deep);
    // A width of 0 is raised to 1, the thinnest line allowed.
    shown.chart.setLineWidth(0);
    QCOMPARE(shown.chart.lineWidth(), 1);
}

void TestQcpChartView::doubleClickNamesSeriesAndPoint()
{
    ShownChart shown;
    shown.bind(ChartData(100));
    QSignalSpy clicks(&shown.chart, &ChartView::doubleClicked);
    // Series 2 is at 22 + (point % 10) * 0.5: 24 at point 44.
    const QPoint at = shown.pixelOf(44, 24.0);
    QTest::mouseDClick(shown.plot(), Qt::LeftButton, {}, at);
    QVERIFY(!clicks.isEmpty());
    const QList<QVariant> click = clicks.last();
    // At point 44 series 0 lies at 22 and series 1 at 23, so among the temperature lines a click
    // at 24 can only mean series 2. The signal carries the series, the point and the pixel
    // clicked.
    QCOMPARE(click.at(0).toInt(), 2);
    QCOMPARE(click.at(1).toInt(), 44);
    QCOMPARE(click.at(2).toPoint(), at);
}

void TestQcpChartView::printingWritesAPdfWithTheMargins()
{
    QTemporaryDir folder;
    {
        ShownChart shown;
        shown.bind(ChartData(5000));
        shown.chart.setChartTitle(ChartView::TitlePosition::Top, QStringLiteral("列印"));
        shown.printTarget.pdfPath = folder.filePath(QStringLiteral("chart.pdf"));
        // The margins are given as top, bottom, left, right in inches. All four differ, so two
        // sides mixed up on the way would show below.
        QVERIFY(shown.chart.print({0.5, 0.75, 1.0, 0.25}));

        QCOMPARE(shown.printTarget.printersOpened, 1);
        const QByteArray pdf = readTestFile(shown.printTarget.pdfPath);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(pdf.contains("/Type /Page"));
        const QMarginsF margins = shown.chart.lastPageMargins();
        QCOMPARE(margins.top(), 0.5);
        QCOMPARE(margins.bottom(), 0.75);
        QCOMPARE(margins.left(), 1.0);
        QCOMPARE(margins.right(), 0.25);

        const QRectF drawn = shown.chart.lastPrintedRect();
        // Measured in the printer's own units and not in screen pixels; more than 1000 shows that
        // the chart fills a good part of the page.
        QVERIFY(drawn.width() > 1000);
        QVERIFY(drawn.left() >= 0 && drawn.top() >= 0);
        // The chart's own proportions.
        QVERIFY(std::abs(drawn.width() / drawn.height() - 1016.0 / 545.0) < 0.01);
        // The screen's layout is back after printing.
        shown.chart.refreshChart();
        // Printing lays the plot out for the page, so its viewport has to be put back to the
        // widget's size or the next screen drawing would use the page's.
        QCOMPARE(shown.plot()->viewport(), QRect(0, 0, 1016, 545));
    }
}

void TestQcpChartView::printingWithoutPrinterDoesNothing()
{
    ShownChart shown;
    shown.bind(ChartData(10));
    // No PDF path is set, so the target is asked for a printer once and gives none that can be
    // used; print reports false and leaves no printed rectangle.
    QVERIFY(!shown.chart.print({}));
    QCOMPARE(shown.printTarget.printersOpened, 1);
    QVERIFY(shown.chart.lastPrintedRect().isNull());

    // A chart made without a print target at all must also refuse, without following the null
    // pointer.
    QcpChartView noTarget(nullptr, nullptr);
    QVERIFY(!noTarget.print({}));
    QVERIFY(noTarget.lastPrintedRect().isNull());

    // A printer that cannot start a page: nothing is drawn.
    QTemporaryDir folder;
    shown.printTarget.pdfPath = folder.filePath(QStringLiteral("no such folder/chart.pdf"));
    // The missing folder makes the painter fail to begin, and Qt warns about it. The warning is
    // announced beforehand; if it did not come, the test would fail.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!shown.chart.print({}));
    // The target was asked again, so the refusal comes from starting the page and not from a
    // missing printer.
    QCOMPARE(shown.printTarget.printersOpened, 2);
    QVERIFY(shown.chart.lastPrintedRect().isNull());

    // Margins the page cannot hold still print, within the page.
    shown.printTarget.pdfPath = folder.filePath(QStringLiteral("odd.pdf"));
    // Top -3 and right NaN both become 0, while the bottom of 1e9 and the left of 40 are cut down
    // to what the page can hold.
    QVERIFY(shown.chart.print({-3.0, 1e9, 40.0, std::nan("")}));
    QVERIFY(readTestFile(shown.printTarget.pdfPath).startsWith("%PDF"));
    const QMarginsF margins = shown.chart.lastPageMargins();
    QCOMPARE(margins.top(), 0.0);
    QCOMPARE(margins.right(), 0.0);
    // A4 turned to landscape: 11.69 x 8.27 inches.
    QVERIFY(margins.left() + margins.right() < 11.7);
    QVERIFY(margins.top() + margins.bottom() < 8.27);
    QVERIFY(shown.chart.lastPrintedRect().width() > 0);
}

void TestQcpChartView::pageMarginsFitThePage_data()
{
    QTest::addColumn<QMarginsF>("wanted");
    QTest::addColumn<QMarginsF>("minimum");
    QTest::addColumn<QMarginsF>("expected");

    // QMarginsF takes its sides as left, top, right, bottom, another order than the margins handed
    // to print.
    const QMarginsF none;
    // A4 portrait in inches: 8.27 x 11.69, at least one inch left to print on.
    QTest::newRow("fits") << QMarginsF(0.59055, 0.3937, 0.19685, 0.7874) << none
                          << QMarginsF(0.59055, 0.3937, 0.19685, 0.7874);
    QTest::newRow("negative") << QMarginsF(-1, -2, 0.5, -0.1) << none << QMarginsF(0, 0, 0.5, 0);
    // All sides are below what the printer can do, so each is raised to its own minimum.
    QTest::newRow("under the printer's minimum")
        << QMarginsF(0.1, 0.1, 0.1, 0.1) << QMarginsF(0.25, 0.2, 0.25, 0.2)
        << QMarginsF(0.25, 0.2, 0.25, 0.2);
    // The left side may take all but the inch that must stay printable: 8.27 - 1 = 7.27.
    QTest::newRow("one side past the page")
        << QMarginsF(20, 0, 0, 0) << none << QMarginsF(7.27, 0, 0, 0);
    // Left and right want 12 inches together, but 7.27 is all there is, so each gets half, 3.635.
    // The bottom has no rival and is cut to 11.69 - 1 = 10.69.
    QTest::newRow("two sides share what is left")
        << QMarginsF(6, 0, 6, 11) << none << QMarginsF(3.635, 0, 3.635, 10.69);
}

void TestQcpChartView::pageMarginsFitThePage()
{
    QFETCH(QMarginsF, wanted);
    QFETCH(QMarginsF, minimum);
    QFETCH(QMarginsF, expected);
    const QMarginsF fitted = fitPageMargins(wanted, QSizeF(8.27, 11.69), minimum, 1.0);
    QVERIFY2(std::abs(fitted.left() - expected.left()) < 1e-9,
             qPrintable(QString::number(fitted.left())));
    QVERIFY(std::abs(fitted.top() - expected.top()) < 1e-9);
    QVERIFY(std::abs(fitted.right() - expected.right()) < 1e-9);
    QVERIFY2(std::abs(fitted.bottom() - expected.bottom()) < 1e-9,
             qPrintable(QString::number(fitted.bottom())));
}

void TestQcpChartView::sampledLineKeepsExtremesInOrder_data()
{
    using Points = QVector<QPointF>; // key, value
    QTest::addColumn<QVector<double>>("values");
    QTest::addColumn<double>("pixelsPerPoint");
    QTest::addColumn<Points>("expected");

    const double nan = std::nan("");
    // At 0.25 pixels a point, four points share a column and give their lowest and highest value
    // in the order they occur. Four equal values give one point, the first. A column with nothing
    // but missing values gives one missing point at its middle, (8 + 11) / 2 = 9.5, which breaks
    // the line there.
    QTest::newRow("four points a column")
        << QVector<double>{1, 5, 2, 3, /**/ 4, 4, 4, 4, /**/ nan, nan, nan, nan, /**/ 9, nan, 1, 2}
        << 0.25 << Points{{0, 1}, {1, 5}, {4, 4}, {9.5, nan}, {12, 9}, {14, 1}};
    // With a pixel for each point nothing can be left out, so the points come through unchanged.
    QTest::newRow("one column for a point")
        << QVector<double>{3, 1, 2} << 1.0 << Points{{0, 3}, {1, 1}, {2, 2}};
    // A scale of 0 cannot be divided by, so all the points fall into one column: lowest 1 at index
    // 1, highest 8 at index 2.
    QTest::newRow("no scale: one column")
        << QVector<double>{3, 1, 8, 2} << 0.0 << Points{{1, 1}, {2, 8}};
    QTest::newRow("no points") << QVector<double>{} << 0.5 << Points{};
    const double inf = std::numeric_limits<double>::infinity();
    // An infinity counts as a value and is not skipped with the NaNs around it. As the only one in
    // its column it is both lowest and highest and is given once.
    QTest::newRow("infinities among missing values")
        << QVector<double>{-inf, nan, nan, nan, /**/ nan, inf, nan, nan} << 0.25
        << Points{{0, -inf}, {5, inf}};
    // 2000 points a column: the edge at 2000 moves to the block start at
    // 1984, taking the spike at 1990 into the second column, once.
    QVector<double> dense(4000, 0.0);
    dense[10] = -1.0;
    dense[1990] = 9.0;
    // The first column covers 0 to 1983: its highest value 0 is first met at index 0, its lowest
    // at 10. The second starts at 1984 with 0 and has its highest value, 9, at 1990.
    QTest::newRow("many points a column: edges on summary blocks")
        << dense << 1.0 / 2000 << Points{{0, 0}, {10, -1}, {1984, 0}, {1990, 9}};
}

void TestQcpChartView::sampledLineKeepsExtremesInOrder()
{
    QFETCH(QVector<double>, values);
    QFETCH(double, pixelsPerPoint);
    QFETCH(QVector<QPointF>, expected);
    const std::vector<double> points(values.cbegin(), values.cend());
    SeriesSummary summary;
    // The summary must be built from the very points that are sampled, as both are passed on
    // together.
    summary.build(points);
    // The output starts with a stray point, so a sampling that added to the list without clearing
    // it would give one point too many.
    QVector<QPointF> sampled{QPointF(-1, -1)};
    sampleEvenLine(points, {summary, points, 0}, 0, values.size(), pixelsPerPoint, sampled);

    QCOMPARE(sampled.size(), expected.size());
    for (qsizetype i = 0; i < sampled.size(); ++i) {
        QCOMPARE(sampled[i].x(), expected[i].x());
        // Missing values are compared as such first, and the numbers only where one is expected.
        QCOMPARE(std::isnan(sampled[i].y()), std::isnan(expected[i].y()));
        if (!std::isnan(expected[i].y()))
            QCOMPARE(sampled[i].y(), expected[i].y());
    }
}

void TestQcpChartView::sampledLineFollowsNewData()
{
    // 20000 points over the plot's width are drawn from sampled lines; a
    // spike in data bound later must show, and one no longer bound must go.
    ShownChart shown;
    shown.chart.setDepthView(false);
    for (int s = 1; s < 6; ++s)
        shown.chart.setSeriesVisible(s, false);
    // The fixed range keeps the scale the same for all three data sets, so values 10 and 80 stay
    // at the same height whether or not there is a spike.
    shown.chart.setYRange(ChartView::Axis::Left, 0.0, 100.0);
    const std::vector<double> flat(20000, 10.0);
    ChartDataArray data;
    data.addArray(flat);
    shown.chart.bindDataArray(data);
    const QColor line = toQColor(shown.chart.seriesColor(0));
    // Searches the three by three pixels around the spot, as rounding may put the line one pixel
    // off. The refresh comes before the pixel is worked out, so that both belong to the same
    // layout.
    const auto lineNear = [&shown, &line](double key, double value) {
        shown.chart.refreshChart();
        const QImage picture = shown.plot()->grab().toImage();
        const QPoint at = shown.pixelOf(key, value);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (picture.pixelColor(at + QPoint(dx, dy)) == line)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(lineNear(5000, 10.0));
    QVERIFY(!lineNear(5000, 80.0));

    std::vector<double> spiked(flat);
    // One point in 20000, with some twenty points to a pixel column: it shows only if the sampling
    // keeps each column's highest value, and only if the summary is made anew for the new array.
    spiked[5000] = 80.0;
    ChartDataArray once;
    once.addArray(spiked);
    shown.chart.bindDataArray(once);
    QVERIFY(lineNear(5000, 80.0));

    std::vector<double> moved(flat);
    moved[12000] = 60.0;
    ChartDataArray again;
    again.addArray(moved);
    shown.chart.bindDataArray(again);
    // The old spike must be gone, which fails if anything sampled from the former array is still
    // in use.
    QVERIFY(!lineNear(5000, 80.0));
    QVERIFY(lineNear(12000, 60.0));
}

void TestQcpChartView::denseLineFillsEachColumn_data()
{
    QTest::addColumn<bool>("missingRuns");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("depthView");
    QTest::newRow("sawtooth") << false << 1 << false;
    QTest::newRow("sawtooth in 3D") << false << 1 << true;
    QTest::newRow("sawtooth with missing runs, 3D") << true << 1 << true;
    QTest::newRow("wide sawtooth with missing runs") << true << 3 << false;
}

void TestQcpChartView::denseLineFillsEachColumn()
{
    // 20000 points of a sawtooth of period 10 over the plot's width: every
    // pixel column holds whole teeth, so the line must light each pixel from
    // the lowest value to the highest there (give or take the end pixels,
    // which depend on rounding), and none where all is missing.
    QFETCH(bool, missingRuns);
    QFETCH(int, lineWidth);
    QFETCH(bool, depthView);
    ShownChart shown;
    shown.chart.setDepthView(depthView);
    shown.chart.setLineWidth(lineWidth);
    for (int s = 1; s < 6; ++s)
        shown.chart.setSeriesVisible(s, false);
    // The teeth run from 0 to 9, so the range leaves a gap below them and a little room above.
    shown.chart.setYRange(ChartView::Axis::Left, -1.0, 10.0); // clear of the X axis
    constexpr qsizetype kCount = 20000;
    constexpr qsizetype kRun = 3000;
    // Runs of 3000 points take turns: 0 to 2999 hold values, 3000 to 5999 are missing, and so on.
    // Without missing runs the answer is false for all points.
    const auto missing = [missingRuns](qsizetype i) { return missingRuns && (i / kRun) % 2 == 1; };
    std::vector<double> values(kCount);
    for (qsizetype i = 0; i < kCount; ++i)
        values[static_cast<size_t>(i)] = missing(i) ? std::nan("") : static_cast<double>(i % 10);
    ChartDataArray data;
    data.addArray(values);
    shown.chart.bindDataArray(data);
    shown.chart.refreshChart();

    const QImage picture = shown.plot()->grab().toImage();
    const QColor line = toQColor(shown.chart.seriesColor(0));
    const QCPAxis* keys = shown.plot()->xAxis;
    // Pixel rows count downwards, so the highest value 9 has the smaller row number and the check
    // goes from top to bottom.
    const int top = shown.pixelOf(0, 9.0).y();
    const int bottom = shown.pixelOf(0, 0.0).y();
    // Eight pixels are left off at either end, and one column in three is looked at, which keeps
    // the test short.
    const int last = qRound(keys->coordToPixel(double(kCount - 1)));
    // Clear of the axes' tick marks, which reach into the plot.
    for (int x = qRound(keys->coordToPixel(0.0)) + 8; x < last - 8; x += 3) {
        // Columns next to the end of a missing run may hold some of both.
        const auto from = static_cast<qsizetype>(std::floor(keys->pixelToCoord(x - 2)));
        // The columns from x - 2 to x + 3 span far fewer points than a run of 3000, so if both
        // ends agree on being missing or not, everything between them does too.
        const auto to = static_cast<qsizetype>(std::ceil(keys->pixelToCoord(x + 3)));
        if (missing(from) != missing(to))
            continue;
        for (int y = top + 1; y < bottom; ++y) {
            // The two sides are equal in just the two wrong cases: a pixel lit where values are
            // missing, or one not lit where there are values. The rows of the end values
            // themselves are left out of the loop.
            if ((picture.pixelColor(x, y) == line) == missing(from)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(missing(from) ? "lit" : "not lit")));
            }
        }
    }
}

QTEST_MAIN(TestQcpChartView)
#include "test_qcp_chart_view.moc"
