// The tolerance bands and cursors A and B on the QCustomPlot chart: where
// the bands lie against each PV's axis, that they follow SV and break with
// the lines, and how the mouse and the keys place the cursors.

#include "chart/chart_setup.h"
#include "chart_qcp/qcp_chart_view.h"
#include "chart_qcp/qcp_tolerance_bands.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {

// 100 records: temperature SV 25 (30 from record 50), PV at SV; humidity SV
// 60, PV at SV, on the right axis.
struct Chart {
    Chart() : chart(&printTarget, nullptr)
    {
        for (int s = 0; s < SeriesCount; ++s)
            values[size_t(s)].resize(100);
        for (size_t i = 0; i < 100; ++i) {
            values[TempSV][i] = values[TempPV][i] = i < 50 ? 25 : 30;
            values[TempMV][i] = 50;
            values[HumiSV][i] = values[HumiPV][i] = 60;
            values[HumiMV][i] = 40;
            labels.append(
                QStringLiteral("2024/03/01 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
        }
        for (int s = HumiSV; s <= HumiMV; ++s)
            chart.setSeriesAxis(s, ChartView::Axis::Right);
        chart.setDepthView(false);
        chart.plot()->resize(800, 500);
        chart.bindDataArray(chartDataArrayOf(values, labels));
        chart.setYRange(ChartView::Axis::Left, 0, 50);
        chart.setYRange(ChartView::Axis::Right, 0, 100);
        chart.plot()->show();
        chart.refreshChart();
    }
    QcpToleranceBands& bands() const
    {
        for (QCPLayerable* item : chart.plot()->layer(QStringLiteral("bands"))->children()) {
            if (auto* found = dynamic_cast<QcpToleranceBands*>(item))
                return *found;
        }
        qFatal("no bands");
    }
    // The rows the band of quantity `q` fills in the column of record `point`.
    std::pair<double, double> rowsAt(int q, int point) const
    {
        const int x = static_cast<int>(std::floor(chart.plot()->xAxis->coordToPixel(point)));
        for (const QRectF& rect : bands().bandRects(q)) {
            if (static_cast<int>(rect.left()) == x)
                return {rect.top(), rect.bottom()};
        }
        return {-1, -1};
    }
    double row(const QCPAxis* axis, double value) const
    {
        return std::floor(axis->coordToPixel(value));
    }

    PdfPrintTarget printTarget;
    std::array<SeriesValues, SeriesCount> values;
    LabelList labels;
    mutable QcpChartView chart;
};

} // namespace

class TestChartReviewMarks : public QObject {
    Q_OBJECT

private slots:
    void bandsLieAgainstEachPvAxisAndFollowSv();
    void bandsBreakWithTheLineAndHideWithPv();
    void mouseAndKeysPlaceTheCursors();
};

void TestChartReviewMarks::bandsLieAgainstEachPvAxisAndFollowSv()
{
    Chart c;
    QVERIFY(c.bands().bandRects(0).isEmpty()); // none until asked for
    c.chart.setToleranceBand(ChartView::Quantity::Temperature, ToleranceBand::aroundSv(2));
    c.chart.setToleranceBand(ChartView::Quantity::Humidity, ToleranceBand::fixed(55, 70));
    const QCPAxis* left = c.chart.plot()->yAxis;
    const QCPAxis* right = c.chart.plot()->yAxis2;
    const auto [top, bottom] = c.rowsAt(0, 20);
    QCOMPARE(top, c.row(left, 27));
    QCOMPARE(bottom, c.row(left, 23) + 1);
    QCOMPARE(c.rowsAt(0, 80).first, c.row(left, 32)); // SV 30 there
    const auto [humidTop, humidBottom] = c.rowsAt(1, 80);
    QCOMPARE(humidTop, c.row(right, 70));
    QCOMPARE(humidBottom, c.row(right, 55) + 1);
}

void TestChartReviewMarks::bandsBreakWithTheLineAndHideWithPv()
{
    Chart c;
    // No SV at records 30 to 39: no band there.
    for (size_t i = 30; i < 40; ++i)
        c.values[TempSV][i] = std::nan("");
    c.chart.bindDataArray(chartDataArrayOf(c.values, c.labels));
    c.chart.setToleranceBand(ChartView::Quantity::Temperature, ToleranceBand::aroundSv(2));
    c.chart.refreshChart();
    QCOMPARE(c.rowsAt(0, 35).first, -1.0);
    QVERIFY(c.rowsAt(0, 20).first >= 0);

    c.chart.setSeriesVisible(TempPV, false);
    QVERIFY(c.bands().bandRects(0).isEmpty());
    c.chart.setSeriesVisible(TempPV, true);
    c.chart.setToleranceBand(ChartView::Quantity::Temperature, std::nullopt);
    QVERIFY(c.bands().bandRects(0).isEmpty());
}

void TestChartReviewMarks::mouseAndKeysPlaceTheCursors()
{
    Chart c;
    QSignalSpy placed(&c.chart, &ChartView::cursorPlaced);
    QCustomPlot* plot = c.chart.plot();
    const int y = plot->axisRect()->rect().center().y();
    const auto at = [&](int point) { return QPoint(qRound(plot->xAxis->coordToPixel(point)), y); };

    QTest::mouseClick(plot, Qt::LeftButton, Qt::ControlModifier, at(10));
    QTest::mouseClick(plot, Qt::RightButton, Qt::ControlModifier, at(70));
    QCOMPARE(c.chart.cursorPoint(ChartView::Cursor::A), 10);
    QCOMPARE(c.chart.cursorPoint(ChartView::Cursor::B), 70);
    QCOMPARE(placed.size(), 2);
    QCOMPARE(placed.at(1).at(1).toInt(), 70);

    // Without the mouse over the plot, the keys take the middle of the view.
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_A);
    QVERIFY(std::abs(c.chart.cursorPoint(ChartView::Cursor::A) - 50) <= 1);
    QTest::keyClick(plot, Qt::Key_C);
    QCOMPARE(c.chart.cursorPoint(ChartView::Cursor::A), -1);
    QCOMPARE(c.chart.cursorPoint(ChartView::Cursor::B), -1);

    // A point beyond the data places no cursor.
    c.chart.setCursorPoint(ChartView::Cursor::B, 500);
    QCOMPARE(c.chart.cursorPoint(ChartView::Cursor::B), -1);
}

QTEST_MAIN(TestChartReviewMarks)
#include "test_chart_review_marks.moc"
