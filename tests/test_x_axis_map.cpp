// Where the points of a chart lie along X: by index, or by time with the
// rules for records without a time and for a clock set back.
#include "chart/x_axis_map.h"

#include <QTest>
#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(std::vector<TimeStamp>)

namespace {

constexpr TimeStamp N = kNoTime;

// The runs as "first-last" texts, for short comparisons.
QStringList runsOf(const XAxisMap& map)
{
    QStringList runs;
    for (const XAxisMap::Run& run : map.runs())
        runs.append(QStringLiteral("%1-%2").arg(run.first).arg(run.last));
    return runs;
}

} // namespace

class TestXAxisMap : public QObject {
    Q_OBJECT
private slots:
    void runsByTime_data();
    void runsByTime();
    void pointsBetween_data();
    void pointsBetween();
    void nearestAndNext();
    void extendingEqualsPlacingAgain();
    void byIndex();
};

void TestXAxisMap::runsByTime_data()
{
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<bool>("byTime");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("regular") << std::vector<TimeStamp>{0, 60, 120, 180} << true
                             << QStringList{"0-3"};
    QTest::newRow("a gap keeps one run")
        << std::vector<TimeStamp>{0, 60, 7260, 7320} << true << QStringList{"0-3"};
    QTest::newRow("equal times keep one run")
        << std::vector<TimeStamp>{0, 60, 60, 120} << true << QStringList{"0-3"};
    QTest::newRow("a step back starts a run over the one before")
        << std::vector<TimeStamp>{1000, 1060, 1120, 100, 160} << true << QStringList{"0-2", "3-4"};
    QTest::newRow("no time: not placed, the runs part around it")
        << std::vector<TimeStamp>{0, 60, N, N, 240} << true << QStringList{"0-1", "4-4"};
    QTest::newRow("no time first and last")
        << std::vector<TimeStamp>{N, 60, 120, N} << true << QStringList{"1-2"};
    // Nothing to place by time: the points stay at their indices.
    QTest::newRow("one time alone")
        << std::vector<TimeStamp>{N, 60, N} << false << QStringList{"0-2"};
    QTest::newRow("one time over and over")
        << std::vector<TimeStamp>{60, 60, 60} << false << QStringList{"0-2"};
    QTest::newRow("no times") << std::vector<TimeStamp>{N, N} << false << QStringList{"0-1"};
    // Long runs are looked at in blocks of points: breaks inside a block,
    // and in the points after the last whole block.
    std::vector<TimeStamp> long_(300);
    for (size_t i = 0; i < long_.size(); ++i)
        long_[i] = TimeStamp(i) * 60;
    long_[70] = N;
    long_[130] = 0; // a step back
    long_[192] = 100;
    long_[298] = 10; // near the end
    QTest::newRow("long runs") << long_ << true
                               << QStringList{"0-69", "71-129", "130-191", "192-297", "298-299"};
}

void TestXAxisMap::runsByTime()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(bool, byTime);
    QFETCH(QStringList, runs);
    XAxisMap map;
    QCOMPARE(map.placeByTime(stamps), byTime);
    QCOMPARE(map.byTime(), byTime);
    QCOMPARE(runsOf(map), runs);
    for (qsizetype i = 0; i < static_cast<qsizetype>(stamps.size()); ++i) {
        const double expected = !byTime                  ? double(i)
                                : stamps[size_t(i)] == N ? std::numeric_limits<double>::quiet_NaN()
                                                         : double(stamps[size_t(i)]);
        QCOMPARE(std::isnan(map.x(i)), std::isnan(expected));
        if (!std::isnan(expected))
            QCOMPARE(map.x(i), expected);
    }
}

void TestXAxisMap::pointsBetween_data()
{
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    const std::vector<TimeStamp> gap{0, 60, 120, 3600, 3660};
    QTest::newRow("whole") << gap << 0.0 << 3660.0 << qint64(0) << qint64(4);
    QTest::newRow("between times: those inside") << gap << 30.0 << 130.0 << qint64(1) << qint64(2);
    QTest::newRow("inside the gap: none") << gap << 200.0 << 3000.0 << qint64(0) << qint64(-1);
    QTest::newRow("across the gap") << gap << 100.0 << 3600.0 << qint64(2) << qint64(3);
    // After a step back the records in view come from both runs: from the
    // first to the last of them in file order.
    const std::vector<TimeStamp> back{1000, 1060, 1120, 1180, 1030, 1090};
    QTest::newRow("over a step back") << back << 1050.0 << 1095.0 << qint64(1) << qint64(5);
    QTest::newRow("after the first run's end")
        << back << 1185.0 << 1200.0 << qint64(0) << qint64(-1);
    const std::vector<TimeStamp> untimed{0, 60, N, 180};
    QTest::newRow("a record without a time inside")
        << untimed << 0.0 << 180.0 << qint64(0) << qint64(3);
}

void TestXAxisMap::pointsBetween()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    XAxisMap map;
    QVERIFY(map.placeByTime(stamps));
    const PointsInView view = map.pointsBetween(low, high);
    QCOMPARE(view.first, first);
    QCOMPARE(view.last, last);
}

void TestXAxisMap::nearestAndNext()
{
    const std::vector<TimeStamp> stamps{0, 60, 60, N, 300, 100};
    XAxisMap map;
    QVERIFY(map.placeByTime(stamps));
    QCOMPARE(map.nearest(70, 0, 5), qsizetype(1));  // of two at 60 the first
    QCOMPARE(map.nearest(95, 0, 5), qsizetype(5));  // the step back's record
    QCOMPARE(map.nearest(1e9, 0, 5), qsizetype(4)); // the latest
    QCOMPARE(map.nearest(70, 3, 3), qsizetype(-1)); // none placed among them
    QCOMPARE(map.nearest(250, 0, 3), qsizetype(1)); // only among those asked
    QCOMPARE(map.nextPlaced(1), qsizetype(2));
    QCOMPARE(map.nextPlaced(2), qsizetype(4)); // over the record without a time
    QCOMPARE(map.nextPlaced(4), qsizetype(5)); // into the run after a step back
    QCOMPARE(map.nextPlaced(5), qsizetype(-1));
    QCOMPARE(map.lowest(), 0.0);
    QCOMPARE(map.highest(), 300.0);
    QCOMPARE(map.usualStep(), 60.0);
}

void TestXAxisMap::extendingEqualsPlacingAgain()
{
    // A followed file grows: placing the new records alone gives what
    // placing all again gives, also where a run goes on or a step back or
    // a record without a time comes with the new ones.
    const std::vector<TimeStamp> all{0, 60, 120, N, 240, 300, 100, 160, 400};
    for (size_t before = 1; before < all.size(); ++before) {
        XAxisMap grown;
        grown.placeByTime(std::span(all).first(before));
        grown.extendByTime(all);
        XAxisMap whole;
        whole.placeByTime(all);
        QCOMPARE(runsOf(grown), runsOf(whole));
        QCOMPARE(grown.lowest(), whole.lowest());
        QCOMPARE(grown.highest(), whole.highest());
        QCOMPARE(grown.count(), whole.count());
    }
}

void TestXAxisMap::byIndex()
{
    XAxisMap map;
    map.placeByIndex(100);
    QVERIFY(!map.byTime());
    QCOMPARE(map.x(42), 42.0);
    QVERIFY(std::isnan(map.x(100)));
    // The same points as a chart by index shows.
    for (const auto& [low, high] : std::vector<std::pair<double, double>>{
             {-0.5, 99.5}, {10.2, 20.8}, {10.2, 10.8}, {120, 130}}) {
        const PointsInView expected = pointsInView(low, high, 100);
        const PointsInView view = map.pointsBetween(low, high);
        QCOMPARE(view.first, expected.first);
        QCOMPARE(view.last, expected.last);
    }
    QCOMPARE(map.nearest(10.4, 0, 99), qsizetype(10));
    QCOMPARE(map.nearest(10.6, 0, 99), qsizetype(11));
    QCOMPARE(map.nextPlaced(41), qsizetype(42));
}

QTEST_APPLESS_MAIN(TestXAxisMap)
#include "test_x_axis_map.moc"
