/*
 * Checks which record points along a chart axis get a label, and how a label's text is turned into
 * seconds. The tests hand chooseLabelledPoints a visible range, an axis width, label sizes and a
 * function that returns the text of a point; rows from a _data slot reach the test of the same
 * name through QFETCH. Exact lists cover known cases, spacing rules cover bigger mixes, and other
 * tests cover input with nothing to label and panning. The texts come from small generators, where
 * a step of 0 seconds stands for labels without times.
 */
#include "chart/label_thinning.h"

#include <QTest>
#include <cmath>

namespace {

using Points = std::vector<qint64>;

// Labels of records `stepSeconds` apart from 2024/03/01 00:00:00, or, with
// a negative step, times whose gaps grow (1, 2, 3... minutes apart).
std::function<QString(qint64)> timeLabels(qint64 startSeconds, qint64 stepSeconds)
{
    // Captured by value, since the returned function is called after timeLabels and its parameters
    // are gone.
    return [=](qint64 point) {
        // With a negative step point 3 lies at 60 * 3 * 4 / 2 = 360 s, after 0, 60 and 180 s for
        // points 0 to 2. The product is even, so halving it loses nothing.
        const qint64 seconds = stepSeconds >= 0 ? startSeconds + point * stepSeconds
                                                : startSeconds + 60 * point * (point + 1) / 2;
        // Days are added to 1 March without a change of month, so the text is a calendar date only
        // within the first 31 days. Second 999999 is in day 11 and reads 2024/03/12 13:46:39.
        const qint64 day = seconds / 86400;
        const qint64 inDay = seconds % 86400;
        return QStringLiteral("2024/03/%1 %2:%3:%4")
            .arg(1 + day, 2, 10, QLatin1Char('0'))
            .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
            .arg(inDay / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(inDay % 60, 2, 10, QLatin1Char('0'));
    };
}

// Texts such as #12 hold no date, so no round time can be found in them and the step must come
// from the spacing alone.
std::function<QString(qint64)> plainLabels()
{
    return [](qint64 point) { return QStringLiteral("#%1").arg(point); };
}

} // namespace

class TestLabelThinning : public QObject {
    Q_OBJECT
private slots:
    void chosenPoints_data();
    void chosenPoints();
    void labelsFitAndStartAtTheFirstPoint_data();
    void labelsFitAndStartAtTheFirstPoint();
    void nothingToLabel_data();
    void nothingToLabel();
    void labelsStayPutWhilePanning();
    void labelTimes_data();
    void labelTimes();
};

void TestLabelThinning::chosenPoints_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("axisPixels");
    QTest::addColumn<qint64>("startSeconds");
    QTest::addColumn<qint64>("stepSeconds"); // 0: labels are no times
    QTest::addColumn<Points>("expected");

    // Labels take 100 + 10 pixels each.
    QTest::newRow("one point") << qint64(1) << -0.5 << 0.5 << 880.0 << qint64(0) << qint64(60)
                               << Points{0};
    QTest::newRow("two points") << qint64(2) << 0.0 << 1.0 << 880.0 << qint64(0) << qint64(60)
                                << Points{0, 1};
    // 9 gaps on 1000 pixels are 111.1 pixels each, just over the 110 a label needs.
    QTest::newRow("ten minutes, room for every label")
        << qint64(10) << 0.0 << 9.0 << 1000.0 << qint64(0) << qint64(60)
        << Points{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // At 880 pixels a gap is 97.8 pixels, too little for 110, so the step becomes 2 points or
    // 195.6 pixels.
    QTest::newRow("ten minutes, every other one")
        << qint64(10) << 0.0 << 9.0 << 880.0 << qint64(0) << qint64(60) << Points{0, 2, 4, 6, 8};
    // Point 0 is 00:03 and the others fall on even minutes: 00:06, 00:08, 00:10, 00:12. Point 1
    // would be 00:04, but it is only 97.8 pixels from the first label and gives way.
    QTest::newRow("ten minutes from 00:03, round minutes and the first")
        << qint64(10) << 0.0 << 9.0 << 880.0 << qint64(180) << qint64(60) << Points{0, 3, 5, 7, 9};
    // 880 / 1439 is 0.61 pixels a minute, so 2 h take 73 pixels and 3 h take 110.08, barely
    // enough.
    QTest::newRow("a day of minutes: every 3 h")
        << qint64(1440) << 0.0 << 1439.0 << 880.0 << qint64(0) << qint64(60)
        << Points{0, 180, 360, 540, 720, 900, 1080, 1260};
    // 03:00 is point 173, 105.8 pixels from the first label and therefore left out; 06:00 is point
    // 353.
    QTest::newRow("a day of minutes from 00:07: first, every 3 h where there is room")
        << qint64(1440) << 0.0 << 1439.0 << 880.0 << qint64(420) << qint64(60)
        << Points{0, 353, 533, 713, 893, 1073, 1253, 1433};
    // 14.67 pixels a minute: 8 minutes would already fit, but 10 is the round step.
    QTest::newRow("a day zoomed to an hour: every 10 min")
        << qint64(1440) << 60.0 << 120.0 << 880.0 << qint64(0) << qint64(60)
        << Points{60, 70, 80, 90, 100, 110, 120};
    QTest::newRow("labels no times: smallest step")
        << qint64(1440) << 0.0 << 1439.0 << 880.0 << qint64(0) << qint64(0)
        << Points{0, 180, 360, 540, 720, 900, 1080, 1260};
    // 880 / 99 is 8.89 pixels a point, and 110 / 8.89 = 12.4 is rounded up to 13 points.
    QTest::newRow("irregular times: smallest step")
        << qint64(100) << 0.0 << 99.0 << 880.0 << qint64(0) << qint64(-1)
        << Points{0, 13, 26, 39, 52, 65, 78, 91};
    // Two-day steps count from 1970/01/01, so they fall on 03/02, 03/04...
    QTest::newRow("a million seconds: every two days")
        << qint64(1000000) << 0.0 << 999999.0 << 900.0 << qint64(0) << qint64(1)
        << Points{0, 259200, 432000, 604800, 777600, 950400};
}

void TestLabelThinning::chosenPoints()
{
    QFETCH(qint64, points);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, axisPixels);
    QFETCH(qint64, startSeconds);
    QFETCH(qint64, stepSeconds);
    QFETCH(Points, expected);
    // A step of 0 picks the texts without times; startSeconds then has no effect.
    const auto labels = stepSeconds == 0 ? plainLabels() : timeLabels(startSeconds, stepSeconds);
    const Points chosen = chooseLabelledPoints(low, high, points, axisPixels, 100.0, 10.0, labels);
    QCOMPARE(chosen, expected);
}

void TestLabelThinning::labelsFitAndStartAtTheFirstPoint_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("axisPixels");
    QTest::addColumn<double>("labelPixels");
    QTest::addColumn<qint64>("stepSeconds");

    // Four kinds of text: no times, whole minutes, 7 s apart, which rarely meets round times, and
    // growing gaps.
    for (const qint64 step : {qint64(0), qint64(60), qint64(7), qint64(-1)}) {
        QTest::addRow("1440 points, step %lld", step)
            << qint64(1440) << 0.0 << 1439.0 << 880.0 << 130.0 << step;
        QTest::addRow("1e6 points, step %lld", step)
            << qint64(1000000) << 0.0 << 999999.0 << 1016.0 << 130.0 << step;
        QTest::addRow("1e6 zoomed, step %lld", step)
            << qint64(1000000) << 123.4 << 4567.8 << 700.0 << 130.0 << step;
        // A label and its gap take 308 pixels on an axis of 100, so a single label is left and the
        // loops over neighbours have nothing to compare.
        QTest::addRow("label wider than the axis, step %lld", step)
            << qint64(50) << 0.0 << 49.0 << 100.0 << 300.0 << step;
    }
}

void TestLabelThinning::labelsFitAndStartAtTheFirstPoint()
{
    QFETCH(qint64, points);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, axisPixels);
    QFETCH(double, labelPixels);
    QFETCH(qint64, stepSeconds);
    const auto labels = stepSeconds == 0 ? plainLabels() : timeLabels(0, stepSeconds);
    const Points chosen =
        chooseLabelledPoints(low, high, points, axisPixels, labelPixels, 8.0, labels);
    QVERIFY(!chosen.empty());
    // The zoomed rows start at 123.4, where point 0 is out of view.
    if (low <= 0.0)
        QCOMPARE(chosen.front(), qint64(0));
    const double pixelsPerPoint = axisPixels / (high - low);
    for (size_t i = 0; i < chosen.size(); ++i) {
        QVERIFY(chosen[i] >= low && chosen[i] <= high && chosen[i] < points);
        // The 1e-9 absorbs rounding in the pixel arithmetic when labels fit exactly.
        if (i > 0)
            QVERIFY((chosen[i] - chosen[i - 1]) * pixelsPerPoint >= labelPixels + 8.0 - 1e-9);
    }
    // As dense as fits: never more than two label widths of room between labels
    // that are no times at a round step.
    if (stepSeconds != 60) {
        // The last gap is left out of this check. For 1440 points on 880 pixels a label needs 138
        // pixels, so gaps must stay below 276.6.
        for (size_t i = 1; i + 1 < chosen.size(); ++i)
            QVERIFY((chosen[i] - chosen[i - 1]) * pixelsPerPoint <
                    2 * (labelPixels + 8.0) + pixelsPerPoint);
    }
}

void TestLabelThinning::nothingToLabel_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("axisPixels");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("no points") << qint64(0) << 0.0 << 1.0 << 500.0;
    QTest::newRow("no width") << qint64(100) << 0.0 << 99.0 << 0.0;
    QTest::newRow("negative width") << qint64(100) << 0.0 << 99.0 << -20.0;
    // Point 5 lies in this range, but a range of no width gives no scale in pixels per point.
    QTest::newRow("empty range") << qint64(100) << 5.0 << 5.0 << 500.0;
    QTest::newRow("reversed range") << qint64(100) << 50.0 << 10.0 << 500.0;
    QTest::newRow("nan bound") << qint64(100) << nan << 10.0 << 500.0;
    QTest::newRow("infinite bound") << qint64(100) << 0.0 << inf << 500.0;
    // Both bounds are finite and all points lie between them, yet 500 pixels over 2e300 leave
    // practically no room per point.
    QTest::newRow("huge range") << qint64(100) << -1e300 << 1e300 << 500.0;
    // The axis has a valid width and range here, but no whole number lies between 3.2 and 3.8.
    QTest::newRow("between two points") << qint64(100) << 3.2 << 3.8 << 500.0;
    QTest::newRow("right of the data") << qint64(100) << 200.0 << 300.0 << 500.0;
    QTest::newRow("left of the data") << qint64(100) << -300.0 << -200.0 << 500.0;
}

void TestLabelThinning::nothingToLabel()
{
    QFETCH(qint64, points);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, axisPixels);
    QVERIFY(
        chooseLabelledPoints(low, high, points, axisPixels, 50.0, 10.0, timeLabels(0, 60)).empty());
}

void TestLabelThinning::labelsStayPutWhilePanning()
{
    // Panning at one zoom keeps the labels on the same points, first and
    // last point aside.
    for (const qint64 step : {qint64(0), qint64(60)}) {
        // Both views span 1000 points on 900 pixels, so they must arrive at the same step. Without
        // times the smallest that fits 130 pixels is 145 points; labels counted from the left edge
        // would shift by 333, which is no multiple of it.
        const auto labels = step == 0 ? plainLabels() : timeLabels(0, step);
        const Points before =
            chooseLabelledPoints(1000.0, 2000.0, 100000, 900.0, 120.0, 10.0, labels);
        const Points after =
            chooseLabelledPoints(1333.0, 2333.0, 100000, 900.0, 120.0, 10.0, labels);
        for (const qint64 point : before) {
            // Points below 1333 have left the view and cannot be expected in the second list.
            if (point >= 1333)
                QVERIFY(std::find(after.begin(), after.end(), point) != after.end());
        }
    }
}

void TestLabelThinning::labelTimes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("seconds");
    // 0 is a valid result, so failure has to be told by -1 and not by a zero.
    QTest::newRow("epoch") << "1970/01/01 00:00:00" << qint64(0);
    QTest::newRow("leap day") << "2024/02/29 12:34:56" << qint64(1709210096);
    // Dashes are accepted as well as slashes, and missing seconds count as 0: the result is
    // midnight plus 60.
    QTest::newRow("no seconds") << "2026-12-01 00:01" << qint64(1796083260);
    QTest::newRow("not a time") << "abc" << qint64(-1);
    QTest::newRow("month 13") << "2024/13/01 00:00:00" << qint64(-1);
    QTest::newRow("date only") << "2024/03/01" << qint64(-1);
    QTest::newRow("too many numbers") << "2024/03/01 00:00:00 1 2" << qint64(-1);
}

void TestLabelThinning::labelTimes()
{
    QFETCH(QString, label);
    QFETCH(qint64, seconds);
    QCOMPARE(labelSeconds(label), seconds);
}

QTEST_APPLESS_MAIN(TestLabelThinning)
#include "test_label_thinning.moc"
