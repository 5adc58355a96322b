// Statistics of the values in view: count, extremes and mean of a series,
// points without a value passed over, stretches merged.

#include "chart/view_statistics.h"

#include <QTest>
#include <cmath>
#include <vector>

// Runs two table-driven checks and one loop over statisticsOf, SeriesStatistics::add and the free
// function pointsInView. The _data slots fill rows, and the slot of the same name runs once for
// each row, fetching its columns by name and type. The metatype declaration lets a vector of
// doubles be such a column. No state passes from one slot to another.
Q_DECLARE_METATYPE(std::vector<double>)

class TestViewStatistics : public QObject {
    Q_OBJECT
private slots:
    void statisticsOfSeries_data();
    void statisticsOfSeries();
    void stretchesMergeToTheWhole();
    void pointsInView_data();
    void pointsInView();
};

void TestViewStatistics::statisticsOfSeries_data()
{
    // NaN marks a point without a value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("mean");
    QTest::newRow("one value") << std::vector<double>{21.5} << qsizetype(1) << 21.5 << 21.5 << 21.5;
    // Five values: four lanes and one left over, the extremes in each.
    QTest::newRow("extremes in the remainder")
        << std::vector<double>{2, 3, 4, 5, -7} << qsizetype(5) << -7.0 << 5.0 << 1.4;
    // Two rounds of four and one left over: 90 comes in the first round, -40 at the end of the
    // second. The nine values add up to 80.
    QTest::newRow("extremes in the lanes") << std::vector<double>{90, 1, 2, 3, 4, 5, 6, -40, 9}
                                           << qsizetype(9) << -40.0 << 90.0 << 80.0 / 9.0;
    // The mean divides by the values counted, not by the points: 40 / 2 = 20, where 40 / 5 would
    // give 8.
    QTest::newRow("no value passed over")
        << std::vector<double>{nan, 10, nan, 30, nan} << qsizetype(2) << 10.0 << 30.0 << 20.0;
    // A maximum that started from 0 would stay 0 here instead of reaching -1.
    QTest::newRow("all negative") << std::vector<double>{-3, -1, -2, -5, -4, -6, -8} << qsizetype(7)
                                  << -8.0 << -1.0 << -29.0 / 7.0;
}

void TestViewStatistics::statisticsOfSeries()
{
    QFETCH(std::vector<double>, values);
    QFETCH(qsizetype, count);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, mean);
    const SeriesStatistics s = statisticsOf(values);
    QCOMPARE(s.count, count);
    QCOMPARE(s.min, min);
    QCOMPARE(s.max, max);
    QCOMPARE(s.mean(), mean);
}

void TestViewStatistics::stretchesMergeToTheWhole()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With a count of 0 the mean is NaN, both for an empty series and for one holding nothing but
    // NaN.
    QVERIFY(std::isnan(statisticsOf({}).mean()));
    QVERIFY(std::isnan(statisticsOf(std::vector<double>{nan, nan}).mean()));

    std::vector<double> values;
    for (int i = 0; i < 1001; ++i)
        values.push_back(i % 7 == 3 ? nan : std::sin(i) * 50.0);
    const SeriesStatistics whole = statisticsOf(values);
    // Starts from the statistics of an empty stretch, so merging must not let its extremes or
    // count into the result.
    SeriesStatistics merged = statisticsOf(std::span<const double>(values).first(0));
    // Ten stretches of 97 cover 970 points and the eleventh takes the last 31, hence the std::min
    // on the length.
    for (size_t from = 0; from < values.size(); from += 97) {
        const size_t length = std::min<size_t>(97, values.size() - from);
        merged.add(statisticsOf(std::span<const double>(values).subspan(from, length)));
    }
    QCOMPARE(merged.count, whole.count);
    QCOMPARE(merged.min, whole.min);
    QCOMPARE(merged.max, whole.max);
    // Adding in stretches rounds the sum differently than one pass does, so the means may differ
    // in their last digits.
    QVERIFY(std::abs(merged.mean() - whole.mean()) < 1e-12);
}

void TestViewStatistics::pointsInView_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    // 100 points; the whole view reaches half a point beyond each end.
    QTest::newRow("whole") << -0.5 << 99.5 << qint64(0) << qint64(99);
    QTest::newRow("zoomed between points: those inside")
        << 10.2 << 20.8 << qint64(11) << qint64(20);
    QTest::newRow("limits on points: included") << 10.0 << 20.0 << qint64(10) << qint64(20);
    QTest::newRow("scrolled past the end") << 95.0 << 130.0 << qint64(95) << qint64(99);
    // The first index at or above 10.2 is 11 and the last at or below 10.8 is 10; last = first - 1
    // says that no point is in view.
    QTest::newRow("no point in view") << 10.2 << 10.8 << qint64(11) << qint64(10);
    QTest::newRow("wholly after the points") << 120.0 << 130.0 << qint64(100) << qint64(99);
}

void TestViewStatistics::pointsInView()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    // The :: is needed: the slot of the same name hides the free function here.
    const PointsInView points = ::pointsInView(low, high, 100);
    QCOMPARE(points.first, first);
    QCOMPARE(points.last, last);
}

QTEST_APPLESS_MAIN(TestViewStatistics)
#include "test_view_statistics.moc"
