// Gaps in time on the chart: every line breaks there, also where a pixel
// column holds both sides, a grey mark runs across the plot, the views
// count them, and the X axis is ticked at round times. And the depth view
// keeps each front line where and as the flat chart draws it. On the time
// axis a gap is an empty span of its length.
#include "chart/view_statistics.h"
#include "chart_qcp/qcp_chart_view.h"
#include "chart_qcp/qcp_line_sampling.h"
#include "test_support.h"
#include "widgets/qt_colour.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <map>

Q_DECLARE_METATYPE(std::vector<TimeGap>)

namespace {

constexpr TimeStamp kDayStart = 1796083200; // 2026/12/01 00:00:00

// `count` one-minute records from 2026/12/01 00:00 with two hours of them
// missing after record `gapAfter`: temperature PV at 20 before and 30 after.
struct GappedRecords {
    GappedRecords(int count, int gapAfter)
    {
        for (int i = 0; i < count; ++i) {
            const TimeStamp stamp = kDayStart + 60 * i + (i > gapAfter ? 7200 : 0);
            records.timeStamps.push_back(stamp);
            records.timeLabel.append(QDateTime::fromSecsSinceEpoch(stamp, QTimeZone::utc())
                                         .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
            for (size_t s = 0; s < SeriesCount; ++s)
                records.values[s].push_back(i > gapAfter ? 30.0 : 20.0);
        }
        records.summarise();
        records.findGaps({});
    }
    RecordSet records;
};

// A chart the size of the main window's with only temperature PV shown, in
// black, on a left axis of 0..50.
struct ShownChart {
    ShownChart() : chart(&printTarget, nullptr)
    {
        chart.plot()->resize(1016, 545);
        chart.plot()->show();
        for (int s = 0; s < SeriesCount; ++s)
            chart.setSeriesVisible(s, s == TempPV);
        chart.setSeriesColor(TempPV, 0x000000);
    }
    void bind(const RecordSet& records)
    {
        chart.bindDataArray(chartDataArrayOf(records));
        chart.setYRange(ChartView::Axis::Left, 0.0, 50.0);
    }
    QImage picture(bool depth)
    {
        chart.setDepthView(depth);
        chart.refreshChart();
        return chart.plot()->grab().toImage();
    }
    int xOf(double key) const { return qRound(chart.plot()->xAxis->coordToPixel(key)); }
    int yOf(double value) const { return qRound(chart.plot()->yAxis->coordToPixel(value)); }
    PdfPrintTarget printTarget;
    QcpChartView chart;
};

bool isBlack(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

// Within a pixel of (x, y), as a one-pixel line is drawn.
bool blackNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        if (isBlack(image, x, y + dy))
            return true;
    }
    return false;
}

// Sparse and dense charts (a point per pixel column or many), flat and in 3D.
void addDrawingCases()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("depth");
    QTest::newRow("sparse, flat") << 200 << false;
    QTest::newRow("sparse, 3D") << 200 << true;
    QTest::newRow("dense, flat") << 100000 << false;
    QTest::newRow("dense, 3D") << 100000 << true;
}

} // namespace

class TestChartGaps : public QObject {
    Q_OBJECT
private slots:
    void samplingBreaksAtGaps_data();
    void samplingBreaksAtGaps();
    void linesBreakAndTheGapIsMarked_data();
    void linesBreakAndTheGapIsMarked();
    void viewsCountTheGaps();
    void ticksAtRoundTimesWithTheDateOnce();
    void depthKeepsTheFrontLine_data();
    void depthKeepsTheFrontLine();
    void timeSamplingKeepsEachColumnsExtremes();
    void timeAxisLeavesTheGapEmpty_data();
    void timeAxisLeavesTheGapEmpty();
    void timeAxisViewsAndTicks();
    void timeAxisDrawsAStepBackOverTheRecordsBefore_data();
    void timeAxisDrawsAStepBackOverTheRecordsBefore();
};

void TestChartGaps::samplingBreaksAtGaps_data()
{
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<double>("pixelsPerPoint");
    QTest::addColumn<std::vector<TimeGap>>("gaps");
    QTest::addColumn<QList<double>>("breaksAt");

    const std::vector<TimeGap> one{{49, 7200}};
    QTest::newRow("both sides in one column") << qsizetype(0) << 0.001 << one << QList{49.5};
    QTest::newRow("many columns") << qsizetype(0) << 0.1 << one << QList{49.5};
    QTest::newRow("on a column's last point") << qsizetype(0) << 0.02 << one << QList{49.5};
    QTest::newRow("two in one column")
        << qsizetype(0) << 0.001 << std::vector<TimeGap>{{20, 600}, {49, -300}}
        << QList{20.5, 49.5};
    QTest::newRow("before the view") << qsizetype(60) << 0.01 << one << QList<double>{};
}

void TestChartGaps::samplingBreaksAtGaps()
{
    // 100 points of 20 before the gap and 30 after it: the line breaks
    // exactly there, with the extremes of each side on its side.
    QFETCH(qsizetype, first);
    QFETCH(double, pixelsPerPoint);
    QFETCH(std::vector<TimeGap>, gaps);
    QFETCH(QList<double>, breaksAt);
    std::vector<double> values(100);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = i > 49 ? 30.0 : 20.0;
    SeriesSummary summary;
    summary.build(values);
    QVector<QPointF> line;
    sampleEvenLine(values, {summary, values, 0}, first, 100 - first, pixelsPerPoint, line, gaps);

    QList<double> breaks;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!std::isnan(line[i].y())) {
            QCOMPARE(line[i].y(), line[i].x() > 49 ? 30.0 : 20.0);
            continue;
        }
        breaks.append(line[i].x());
        QVERIFY(i > 0 && i + 1 < line.size());
        QVERIFY(line[i - 1].x() < line[i].x() && line[i].x() < line[i + 1].x());
    }
    QCOMPARE(breaks, breaksAt);
}

void TestChartGaps::linesBreakAndTheGapIsMarked_data()
{
    addDrawingCases();
}

void TestChartGaps::linesBreakAndTheGapIsMarked()
{
    // No black pixel between the two levels in the columns around the gap,
    // where a joined line would climb; a grey mark runs there instead.
    QFETCH(int, count);
    QFETCH(bool, depth);
    const GappedRecords data(count, count / 2);
    ShownChart shown;
    shown.bind(data.records);
    QCOMPARE(shown.chart.timeGaps().size(), size_t(1));
    const QImage picture = shown.picture(depth);
    const int x = shown.xOf(count / 2 + 0.5);
    for (int column = x - 1; column <= x + 1; ++column) {
        for (int y = shown.yOf(29.0); y <= shown.yOf(21.0); ++y)
            QVERIFY2(!isBlack(picture, column, y),
                     qPrintable(QStringLiteral("%1, %2").arg(column).arg(y)));
    }
    QVERIFY(blackNear(picture, shown.xOf(count / 4), shown.yOf(20.0)));
    QVERIFY(blackNear(picture, shown.xOf(count * 3 / 4), shown.yOf(30.0)));

    int grey = 0;
    for (int y = shown.yOf(45.0); y <= shown.yOf(5.0); ++y) {
        const QColor colour = picture.pixelColor(x, y);
        grey += colour.red() == colour.green() && colour.green() == colour.blue() &&
                        colour.red() > 60 && colour.red() < 200
                    ? 1
                    : 0;
    }
    QVERIFY2(grey > 40, qPrintable(QString::number(grey)));
}

void TestChartGaps::viewsCountTheGaps()
{
    const GappedRecords data(200, 100);
    ShownChart shown;
    shown.bind(data.records);
    const QString whole = viewStatisticsText(shown.chart, statisticsInView(shown.chart));
    // A line of its own under the span, so the table's columns stay as they were.
    QCOMPARE(whole.section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("時間缺口：1 個（共 2 小時 00 分）"));
    // Zoomed to one side of the gap, none is in view.
    shown.chart.setXRange(0, 90);
    const QString left = viewStatisticsText(shown.chart, statisticsInView(shown.chart));
    QVERIFY2(!left.contains(QStringLiteral("時間缺口")), qPrintable(left));
}

void TestChartGaps::ticksAtRoundTimesWithTheDateOnce()
{
    // A day of minutes without a gap: ticks at whole hours, the date only
    // under the first.
    const GappedRecords data(1440, 1440);
    ShownChart shown;
    shown.bind(data.records);
    shown.chart.refreshChart();
    const QVector<QString> labels = shown.chart.plot()->xAxis->tickVectorLabels();
    const QVector<double> ticks = shown.chart.plot()->xAxis->tickVector();
    QVERIFY(labels.size() >= 4);
    QCOMPARE(labels.first(), QStringLiteral("00:00\n2026/12/01"));
    for (qsizetype i = 1; i < labels.size(); ++i) {
        QVERIFY2(!labels[i].contains(QLatin1Char('/')), qPrintable(labels[i]));
        QCOMPARE(labels[i],
                 QStringLiteral("%1:00").arg(qRound(ticks[i]) / 60, 2, 10, QLatin1Char('0')));
    }
}

void TestChartGaps::depthKeepsTheFrontLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("sparse") << 300 << 1;
    QTest::newRow("dense") << 100000 << 1;
    QTest::newRow("wide") << 300 << 2;
}

void TestChartGaps::depthKeepsTheFrontLine()
{
    // A wavy black line: the 3D view puts its depth behind the line, which
    // keeps every pixel and the colour of the flat chart's line.
    QFETCH(int, count);
    QFETCH(int, lineWidth);
    RecordSet records;
    for (auto& series : records.values) {
        for (int i = 0; i < count; ++i)
            series.push_back(25.0 + 10.0 * std::sin(i * 12.0 / count));
    }
    for (int i = 0; i < count; ++i)
        records.timeLabel.append(QStringLiteral("2026/12/01 00:00:00"));
    records.summarise();
    ShownChart shown;
    shown.chart.setLineWidth(lineWidth);
    shown.bind(records);
    const QImage flat = shown.picture(false);
    const QImage deep = shown.picture(true);
    const QRect area = shown.chart.plot()->axisRect()->rect().adjusted(8, 8, -8, -8);
    int lit = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (isBlack(flat, x, y) != isBlack(deep, x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
            lit += isBlack(flat, x, y) ? 1 : 0;
            // The depth stays pale beside the line, so that the line keeps
            // its colour to the eye.
            if (!isBlack(deep, x, y) && qGray(deep.pixel(x, y)) < 200)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is dark").arg(x).arg(y)));
        }
    }
    QVERIFY(lit > area.width());
    QVERIFY(flat != deep);
}

void TestChartGaps::timeSamplingKeepsEachColumnsExtremes()
{
    // Irregular times with a step back: each run, sampled to its columns,
    // keeps the lowest and highest value of every column it passes.
    std::vector<TimeStamp> stamps;
    std::vector<double> values;
    TimeStamp t = kDayStart;
    for (int i = 0; i < 5000; ++i) {
        t += (i % 7) + (i == 3000 ? -4000 : 1);
        stamps.push_back(t);
        values.push_back(std::sin(i * 0.37) * 10 + (i % 13));
    }
    SeriesSummary summary;
    summary.build(values);
    XAxisMap map;
    QVERIFY(map.placeByTime(stamps));
    QCOMPARE(map.runs().size(), size_t(2));
    const double low = kDayStart + 500.0;
    const double high = kDayStart + 15000.0;
    const int columns = 300;
    const double width = (high - low) / columns;
    for (const XAxisMap::Run& run : map.runs()) {
        QVector<QPointF> line;
        sampleTimedRun(values, {summary, values, 0}, map, run, low, high, columns, line);
        QVERIFY(line.size() <= 2 * columns + 2);
        std::map<int, std::pair<double, double>> sampled;
        std::map<int, std::pair<double, double>> every;
        const auto widen = [](auto& spans, int column, double v) {
            auto [it, added] = spans.try_emplace(column, v, v);
            it->second = {std::min(it->second.first, v), std::max(it->second.second, v)};
        };
        for (const QPointF& point : line) {
            if (point.x() >= low && point.x() <= high)
                widen(sampled, std::min(int((point.x() - low) / width), columns - 1), point.y());
        }
        for (qsizetype i = run.first; i <= run.last; ++i) {
            const double x = map.x(i);
            if (x >= low && x <= high)
                widen(every, std::min(int((x - low) / width), columns - 1), values[size_t(i)]);
        }
        QCOMPARE(sampled, every);
    }
}

void TestChartGaps::timeAxisLeavesTheGapEmpty_data()
{
    linesBreakAndTheGapIsMarked_data();
}

void TestChartGaps::timeAxisLeavesTheGapEmpty()
{
    // On the time axis the two hours missing are an empty span as wide as
    // two hours are: no line in it, the records on both sides at their times.
    QFETCH(int, count);
    QFETCH(bool, depth);
    const GappedRecords data(count, count / 2);
    ShownChart shown;
    shown.chart.setTimeAxis(true);
    shown.bind(data.records);
    QVERIFY(shown.chart.timeAxis());
    const auto stamp = [&](int i) { return double(data.records.timeStamps[size_t(i)]); };
    QCOMPARE(shown.chart.axisMin(ChartView::Axis::X), stamp(0));
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), stamp(count - 1));
    const QImage picture = shown.picture(depth);
    const int from = shown.xOf(stamp(count / 2));
    const int to = shown.xOf(stamp(count / 2 + 1));
    const double wholeSeconds = stamp(count - 1) - stamp(0);
    const double plotWidth = shown.chart.plot()->axisRect()->width();
    QVERIFY(std::abs((to - from) - 7260.0 / wholeSeconds * plotWidth) <= 1.5);
    for (int column = from + 2; column <= to - 2; ++column) {
        for (int y = shown.yOf(45.0); y <= shown.yOf(5.0); ++y)
            QVERIFY2(!isBlack(picture, column, y),
                     qPrintable(QStringLiteral("%1, %2").arg(column).arg(y)));
    }
    QVERIFY(blackNear(picture, from - 1, shown.yOf(20.0)));
    QVERIFY(blackNear(picture, to + 1, shown.yOf(30.0)));
}

void TestChartGaps::timeAxisViewsAndTicks()
{
    const GappedRecords data(1440, 719);
    ShownChart shown;
    shown.bind(data.records);
    QCOMPARE(shown.chart.shownPoints().last, qsizetype(1439));
    shown.chart.setTimeAxis(true);
    const TimeStamp start = kDayStart;
    // The view is given in seconds; the records in view follow from it.
    shown.chart.setXRange(double(start + 11 * 3600), double(start + 15 * 3600));
    const PointsInView view = shown.chart.shownPoints();
    QCOMPARE(view.first, qsizetype(660));     // 11:00
    QCOMPARE(view.last, qsizetype(719 + 61)); // 15:00, after the gap
    const ViewStatistics statistics = statisticsInView(shown.chart);
    QCOMPARE(statistics.gaps.gaps, qsizetype(1));
    QCOMPARE(statistics.gaps.seconds, qint64(7200));

    // Round times by the span, the date written once.
    shown.chart.resetZoom();
    shown.chart.refreshChart();
    const QVector<QString> labels = shown.chart.plot()->xAxis->tickVectorLabels();
    const QVector<double> ticks = shown.chart.plot()->xAxis->tickVector();
    QVERIFY(labels.size() >= 4);
    QCOMPARE(labels.first(), QStringLiteral("00:00\n2026/12/01"));
    for (qsizetype i = 1; i < labels.size(); ++i) {
        const qint64 seconds = qint64(ticks[i]) - start;
        QCOMPARE(seconds % 3600, qint64(0));
        QCOMPARE(labels[i].contains(QLatin1Char('/')), seconds % 86400 == 0);
    }

    // Back to the record index: the points where they were.
    shown.chart.setTimeAxis(false);
    QCOMPARE(shown.chart.axisMax(ChartView::Axis::X), 1439.0);
}

void TestChartGaps::timeAxisDrawsAStepBackOverTheRecordsBefore_data()
{
    addDrawingCases();
}

void TestChartGaps::timeAxisDrawsAStepBackOverTheRecordsBefore()
{
    // The clock set back halfway: the records after the step lie over the
    // last half of those before, at 30 over 10 (each with a little zigzag,
    // drawn column by column when dense). Where both show, nothing
    // joins them: no line and no depth between the two levels.
    QFETCH(int, count);
    QFETCH(bool, depth);
    RecordSet records;
    const qint64 span = 6000; // seconds of each half
    for (int i = 0; i < count; ++i) {
        const bool after = i >= count / 2;
        const qint64 k = after ? i - count / 2 : i;
        records.timeStamps.push_back(kDayStart + (after ? span / 2 : 0) + k * span * 2 / count);
        records.timeLabel.append(QStringLiteral("2026/12/01 00:00:00"));
        for (size_t s = 0; s < SeriesCount; ++s)
            records.values[s].push_back((after ? 30.0 : 10.0) + (i % 2) * 0.5);
    }
    records.summarise();
    records.findGaps({});
    ShownChart shown;
    shown.chart.setTimeAxis(true);
    shown.bind(records);
    const QImage picture = shown.picture(depth);
    const int from = shown.xOf(double(kDayStart + span * 6 / 10));
    const int to = shown.xOf(double(kDayStart + span * 9 / 10));
    const QColor ribbon(204, 204, 204); // the pale depth of a black line
    const auto blackAround = [&](int column, double value) {
        for (int y = shown.yOf(value + 1.5); y <= shown.yOf(value - 1.0); ++y) {
            if (isBlack(picture, column, y))
                return true;
        }
        return false;
    };
    for (int column = from; column <= to; ++column) {
        QVERIFY(blackAround(column, 10.0));
        QVERIFY(blackAround(column, 30.0));
        for (int y = shown.yOf(25.0); y <= shown.yOf(15.0); ++y)
            QVERIFY2(!isBlack(picture, column, y) && picture.pixelColor(column, y) != ribbon,
                     qPrintable(QStringLiteral("%1, %2").arg(column).arg(y)));
    }
}

QTEST_MAIN(TestChartGaps)
#include "test_chart_gaps.moc"
