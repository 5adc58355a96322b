// Statistics of what the chart shows, the legend entries as toggles, and
// the keys and menu that reach them.

#include "chart/chart_setup.h"
#include "chart/view_statistics.h"
#include "chart_qcp/qcp_chart_view.h"
#include "chart_qcp/qcp_legend_clicks.h"
#include "chart_qcp/qcp_statistics_panel.h"
#include "range/range_slice.h"
#include "startup/translations.h"
#include "test_support.h"
#include "widgets/qt_colour.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cmath>

namespace {

// A shown chart of `count` records: series s holds s * 10 + i for record i,
// humidity on the right axis, labels one minute apart.
struct ShownChart {
    explicit ShownChart(int count) : chart(nullptr, nullptr)
    {
        for (int s = 0; s < SeriesCount; ++s) {
            for (int i = 0; i < count; ++i)
                values[size_t(s)].push_back(s * 10.0 + i);
        }
        for (int i = 0; i < count; ++i)
            labels.append(QStringLiteral("2024/03/01 %1:%2:00")
                              .arg(i / 60, 2, 10, QLatin1Char('0'))
                              .arg(i % 60, 2, 10, QLatin1Char('0')));
        bindChartData(chart, values, labels);
        chart.setAllowZoom(true);
        chart.plot()->resize(1016, 545);
        chart.plot()->show();
        chart.refreshChart();
    }
    std::array<SeriesValues, SeriesCount> values;
    LabelList labels;
    QcpChartView chart;
};

} // namespace

class TestChartStatistics : public QObject {
    Q_OBJECT
private slots:
    void statisticsOfTheRecordsInView();
    void rangeSliceSumsFromTheRecordSummaries();
    void statisticsTextListsVisibleSeriesWithUnits();
    void blankChartHasNoStatistics_data();
    void blankChartHasNoStatistics();
    void keyAndMenuShowAndCopy();
    void panelShowsEveryRowWhole_data();
    void panelShowsEveryRowWhole();
    void legendEntryClickRaisesLegendClicked();
    void hiddenSeriesIsGreyInTheLegend();
};

void TestChartStatistics::statisticsOfTheRecordsInView()
{
    ShownChart shown(100);
    ViewStatistics whole = statisticsInView(shown.chart);
    QCOMPARE(whole.first, qsizetype(0));
    QCOMPARE(whole.last, qsizetype(99));
    QCOMPARE(whole.series[1]->min, 10.0);
    QCOMPARE(whole.series[1]->max, 109.0);
    QCOMPARE(whole.series[1]->mean(), 59.5);

    // Zoomed to 20.4 .. 30: records 21 to 30; a hidden series has none.
    shown.chart.setXRange(20.4, 30);
    shown.chart.setSeriesVisible(3, false);
    const ViewStatistics zoomed = statisticsInView(shown.chart);
    QCOMPARE(zoomed.first, qsizetype(21));
    QCOMPARE(zoomed.last, qsizetype(30));
    QVERIFY(!zoomed.series[3]);
    QCOMPARE(zoomed.series[5]->count, qsizetype(10));
    QCOMPARE(zoomed.series[5]->min, 71.0);
    QCOMPARE(zoomed.series[5]->max, 80.0);
    QCOMPARE(zoomed.series[5]->mean(), 75.5);

    // Between two records, or past the data: nothing in view.
    shown.chart.setXRange(20.2, 20.8);
    QVERIFY(statisticsInView(shown.chart).last < statisticsInView(shown.chart).first);
    QCOMPARE(viewStatisticsText(shown.chart, statisticsInView(shown.chart)), QString());
    shown.chart.setXRange(500, 600);
    QVERIFY(statisticsInView(shown.chart).last < statisticsInView(shown.chart).first);
}

void TestChartStatistics::rangeSliceSumsFromTheRecordSummaries()
{
    // A stretch that starts and ends off the summary's blocks, its lowest
    // and highest values near both ends, a missing value inside, and far
    // lower and higher values outside it.
    RecordSet records;
    for (int s = 0; s < SeriesCount; ++s) {
        std::vector<double> values;
        for (int i = 0; i < 5000; ++i)
            values.push_back(double((i * 37 + s) % 101));
        values[140] = -50.0 - s;
        values[3999] = 500.0 + s;
        values[2000] = std::numeric_limits<double>::quiet_NaN();
        values[10] = -900.0;
        values[4500] = 900.0;
        records.values[size_t(s)].append(values);
    }
    for (int i = 0; i < 5000; ++i)
        records.timeLabel.append(QStringLiteral("r%1").arg(i));
    records.summarise();
    QcpChartView chart(nullptr, nullptr);
    chart.setAllowZoom(true);
    chart.setAutoScaleY(true);
    bindChartData(chart, rangeChartData(records, 137, 3999));

    const auto expected = [&records](int series, qsizetype first, qsizetype last) {
        return statisticsOf(records.values[size_t(series)].span().subspan(
            size_t(137 + first), size_t(last - first + 1)));
    };
    const auto compare = [&](qsizetype first, qsizetype last) {
        const ViewStatistics view = statisticsInView(chart);
        QCOMPARE(view.first, first);
        QCOMPARE(view.last, last);
        for (int s = 0; s < SeriesCount; ++s) {
            const SeriesStatistics want = expected(s, first, last);
            QCOMPARE(view.series[size_t(s)]->count, want.count);
            QCOMPARE(view.series[size_t(s)]->min, want.min);
            QCOMPARE(view.series[size_t(s)]->max, want.max);
            QCOMPARE(view.series[size_t(s)]->sum, want.sum);
        }
    };
    compare(0, 3862);
    // The Y axis fits the stretch's own extremes.
    QVERIFY(chart.axisMin(ChartView::Axis::Left) <= -52.0);
    QVERIFY(chart.axisMin(ChartView::Axis::Left) > -100.0);
    QVERIFY(chart.axisMax(ChartView::Axis::Left) >= 502.0);
    QVERIFY(chart.axisMax(ChartView::Axis::Left) < 600.0);
    chart.setXRange(70, 2900.5);
    compare(70, 2900);
}

void TestChartStatistics::statisticsTextListsVisibleSeriesWithUnits()
{
    ShownChart shown(121);
    shown.chart.setSeriesVisible(0, false);
    const QStringList lines =
        viewStatisticsText(shown.chart, statisticsInView(shown.chart)).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0),
             QStringLiteral("2024/03/01 00:00:00 – 2024/03/01 02:00:00 (02:00:00), 121 筆"));
    QCOMPARE(lines.value(1), QStringLiteral("\t最小\t最大\t平均"));
    QCOMPARE(lines.value(2), QStringLiteral("溫度 PV (°C)\t10\t130\t70"));
    // An MV is the controller's output in percent, whichever its axis.
    QCOMPARE(lines.value(3), QStringLiteral("溫度 MV (%)\t20\t140\t80"));
    QCOMPARE(lines.value(6), QStringLiteral("濕度 MV (%)\t50\t170\t110"));
    QCOMPARE(lines.size(), 8); // five series and the empty end of the last line

    const QStringList units{"°C", "°C", "%", "%", "%", "%"};
    for (int s = 0; s < SeriesCount; ++s)
        QCOMPARE(seriesUnit(shown.chart, s), units[s]);
}

void TestChartStatistics::blankChartHasNoStatistics_data()
{
    QTest::addColumn<ChartWindowKind>("kind");
    QTest::newRow("main window: zeros") << ChartWindowKind::Main;
    QTest::newRow("range window: no values") << ChartWindowKind::Range;
}

// The blank chart shown before a file is loaded holds placeholder points,
// no records: nothing to count, zoomed or not.
void TestChartStatistics::blankChartHasNoStatistics()
{
    QFETCH(ChartWindowKind, kind);
    QcpChartView chart(nullptr, nullptr);
    chart.setAllowZoom(true);
    setupChartSeries(chart);
    clearChart(chart, kind);
    QCOMPARE(chart.pointCount(), 300);
    for (const auto& [from, to] : {std::pair{0.0, 299.0}, std::pair{10.0, 20.0}}) {
        chart.setXRange(from, to);
        const ViewStatistics view = statisticsInView(chart);
        QVERIFY(view.last < view.first);
        QVERIFY(std::none_of(view.series.begin(), view.series.end(),
                             [](const auto& series) { return series.has_value(); }));
        QCOMPARE(viewStatisticsText(chart, view), QString());
    }
}

void TestChartStatistics::keyAndMenuShowAndCopy()
{
    ShownChart shown(100);
    QCustomPlot* plot = shown.chart.plot();
    auto* panel = plot->findChild<QcpStatisticsPanel*>();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_S);
    QVERIFY(panel->isVisible());
    QVERIFY(panel->text().contains(QStringLiteral("100 筆")));
    child<QPushButton>(*panel, "copyStatisticsButton")->click();
    QCOMPARE(QApplication::clipboard()->text(), panel->text());

    // Zooming while shown brings the panel up to date.
    shown.chart.setXRange(10, 19);
    shown.chart.refreshChart();
    child<QPushButton>(*panel, "copyStatisticsButton")->click();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("10 筆")));
    QTest::keyClick(plot, Qt::Key_S);
    QVERIFY(!panel->isVisible());

    // Shift + right button opens the menu and leaves the zoom; the right
    // button alone still goes back to the whole data.
    QApplication::clipboard()->clear();
    const auto chooseInMenu = [](int entry) {
        QTimer::singleShot(50, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QStringList entries;
            for (const QAction* action : menu->actions())
                entries.append(action->text());
            menu->actions().at(entry)->trigger();
            menu->close(); // before any check, which would leave it open and waiting
            // The entries windows add (the cursors') follow the chart's own.
            QCOMPARE(entries.mid(0, 4), QStringList({"統計 (S)", "複製統計", "", "列印…"}));
        });
    };
    const QPoint inside = plot->axisRect()->rect().center();
    chooseInMenu(1); // copy
    QTest::mouseClick(plot, Qt::RightButton, Qt::ShiftModifier, inside);
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("10 筆")));
    // Its print entry asks the window for the print dialog.
    QSignalSpy printAsked(&shown.chart, &ChartView::printRequested);
    chooseInMenu(3);
    QTest::mouseClick(plot, Qt::RightButton, Qt::ShiftModifier, inside);
    QCOMPARE(printAsked.size(), 1);
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 10.0);
    QTest::mouseClick(plot, Qt::RightButton, {}, inside);
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), 0.0);
}

void TestChartStatistics::panelShowsEveryRowWhole_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("shownSeries");
    QTest::newRow("Chinese, six series") << false << 6;
    QTest::newRow("English, six series") << true << 6;
    QTest::newRow("Chinese, one series") << false << 1;
    QTest::newRow("English, one series") << true << 1;
}

// The panel is as large as its rows need: the view scrolls neither way,
// whichever font draws the series' names.
void TestChartStatistics::panelShowsEveryRowWhole()
{
    QFETCH(bool, english);
    QFETCH(int, shownSeries);
    QTranslator translator;
    QVERIFY(translator.load(QString::fromLatin1(kEnglishTranslation)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    ShownChart shown(100);
    setupChartSeries(shown.chart);
    for (int s = shownSeries; s < SeriesCount; ++s)
        shown.chart.setSeriesVisible(s, false);
    auto* panel = shown.chart.plot()->findChild<QcpStatisticsPanel*>();
    panel->showStatistics();
    QCoreApplication::removeTranslator(&translator);

    const auto* view = panel->findChild<QPlainTextEdit*>();
    // The time span, the column heads and a row per shown series.
    const int rows = 2 + shownSeries;
    QCOMPARE(view->document()->blockCount(), rows);
    QVERIFY(
        view->toPlainText().contains(english ? QStringLiteral("Mean") : QStringLiteral("平均")));
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QVERIFY(view->viewport()->height() >= rows * view->fontMetrics().lineSpacing());
    QVERIFY(panel->contentsRect().contains(view->geometry()));
}

void TestChartStatistics::legendEntryClickRaisesLegendClicked()
{
    ShownChart shown(50);
    QCustomPlot* plot = shown.chart.plot();
    QSignalSpy clicked(&shown.chart, &ChartView::legendClicked);
    auto* clicks = plot->findChild<QcpLegendClicks*>();
    QVERIFY(clicks);
    for (int s = 0; s < SeriesCount; ++s) {
        const QPoint entry = plot->legend->item(s)->outerRect().center();
        QCOMPARE(clicks->seriesAt(entry), s);
        QTest::mouseClick(plot, Qt::LeftButton, {}, entry);
        QCOMPARE(clicked.size(), s + 1);
        QCOMPARE(clicked.last().at(0).toInt(), s);
    }
    // A press on one entry and a release on another is no click; neither is
    // a click on the plot area.
    QTest::mousePress(plot, Qt::LeftButton, {}, plot->legend->item(0)->outerRect().center());
    QTest::mouseRelease(plot, Qt::LeftButton, {}, plot->legend->item(1)->outerRect().center());
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->axisRect()->rect().center());
    QCOMPARE(clicked.size(), SeriesCount);
    // The chart itself changes nothing: the window decides.
    QVERIFY(shown.chart.seriesVisible(0));
}

// A hidden series keeps its legend entry, to be clicked back, with its text
// and mark in grey instead of black text and a bar in its colour.
void TestChartStatistics::hiddenSeriesIsGreyInTheLegend()
{
    ShownChart shown(50);
    QcpChartView& chart = shown.chart;
    chart.setSeriesColor(2, 0x0000FF);
    chart.setSeriesVisible(2, false);
    chart.refreshChart();
    const QImage picture = chart.plot()->toPixmap().toImage();
    QCPLegend* legend = chart.plot()->legend;
    const QColor grey(160, 160, 160);
    for (int s = 0; s < SeriesCount; ++s) {
        auto* item = qobject_cast<QCPPlottableLegendItem*>(legend->item(s));
        QCOMPARE(item->textColor(), s == 2 ? grey : QColor(Qt::black));
        // The mark: pixels of the series' colour, or none of it and grey.
        const QColor colour = toQColor(chart.seriesColor(s));
        int coloured = 0;
        int greyed = 0;
        const QRect entry = item->rect();
        for (int y = entry.top(); y <= entry.bottom(); ++y) {
            for (int x = entry.left(); x <= entry.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                coloured += pixel == colour;
                greyed += pixel == grey;
            }
        }
        if (s == 2) {
            QCOMPARE(coloured, 0);
            QVERIFY(greyed > 0);
        } else {
            QVERIFY2(coloured > 20, qPrintable(QString::number(s)));
        }
    }
    chart.setSeriesVisible(2, true);
    QCOMPARE(legend->item(2)->textColor(), QColor(Qt::black));
}

QTEST_MAIN(TestChartStatistics)
#include "test_chart_statistics.moc"
