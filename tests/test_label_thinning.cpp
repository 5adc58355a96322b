#include "chart/label_thinning.h"

#include <QTest>
#include <cmath>
#include <set>

namespace {

bool isOneTwoFive(qint64 step)
{
    while (step % 10 == 0)
        step /= 10;
    return step == 1 || step == 2 || step == 5;
}

qint64 nextSmallerNiceStep(qint64 step)
{
    qint64 decade = 1;
    while (step / decade >= 10)
        decade *= 10;
    const qint64 mantissa = step / decade;
    if (mantissa == 5)
        return 2 * decade;
    if (mantissa == 2)
        return decade;
    return decade / 2; // 1 x 10^k falls back to 5 x 10^(k-1)
}

std::set<qint64> labelled(const LabelSpacing& s)
{
    std::set<qint64> indices;
    for (qint64 i = 0; i < s.count; ++i)
        indices.insert(s.first + i * s.step);
    return indices;
}

} // namespace

class TestLabelThinning : public QObject {
    Q_OBJECT
private slots:
    void knownSpacings_data();
    void knownSpacings();
    void labelsNeverOverlap_data();
    void labelsNeverOverlap();
    void nothingToLabel_data();
    void nothingToLabel();
    void labelsStayPutWhilePanning_data();
    void labelsStayPutWhilePanning();
};

void TestLabelThinning::knownSpacings_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("axisPixels");
    QTest::addColumn<double>("labelPixels");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("count");

    // One pixel per point and 60 pixels per label: every 100th point.
    QTest::newRow("thousand points") << qint64(1000) << 0.0 << 999.0 << 999.0 << 50.0
                                     << qint64(0) << qint64(100) << qint64(10);
    QTest::newRow("hundred thousand") << qint64(100000) << 0.0 << 99999.0 << 800.0 << 110.0
                                      << qint64(0) << qint64(20000) << qint64(5);
    QTest::newRow("zoomed to ten points") << qint64(300) << 10.5 << 20.5 << 1000.0 << 50.0
                                          << qint64(11) << qint64(1) << qint64(10);
    QTest::newRow("view past the last point") << qint64(50) << 40.0 << 140.0 << 1000.0 << 50.0
                                              << qint64(40) << qint64(10) << qint64(1);
    QTest::newRow("view before the first point") << qint64(50) << -30.0 << 30.0 << 600.0 << 50.0
                                                 << qint64(0) << qint64(10) << qint64(4);
    QTest::newRow("one point") << qint64(1) << -0.5 << 0.5 << 900.0 << 120.0 << qint64(0)
                               << qint64(1) << qint64(1);
}

void TestLabelThinning::knownSpacings()
{
    QFETCH(qint64, points);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, axisPixels);
    QFETCH(double, labelPixels);
    QFETCH(qint64, first);
    QFETCH(qint64, step);
    QFETCH(qint64, count);
    const LabelSpacing s = thinLabels(low, high, points, axisPixels, labelPixels, 10.0);
    QCOMPARE(s.first, first);
    QCOMPARE(s.step, step);
    QCOMPARE(s.count, count);
}

void TestLabelThinning::labelsNeverOverlap_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("axisPixels");
    QTest::addColumn<double>("labelPixels");
    QTest::addColumn<double>("gapPixels");

    const qint64 counts[] = {2, 7, 300, 1001, 86400, 1000000, 10000000};
    const double widths[] = {120.0, 400.0, 931.0, 4000.0};
    const double labels[] = {0.0, 18.5, 123.0, 300.0};
    for (const qint64 n : counts) {
        for (const double width : widths) {
            for (const double label : labels) {
                const double last = static_cast<double>(n - 1);
                QTest::addRow("n%lld w%g l%g full", n, width, label)
                    << n << 0.0 << last << width << label << 12.0;
                QTest::addRow("n%lld w%g l%g zoomed", n, width, label)
                    << n << last * 0.37 + 0.25 << last * 0.37 + 0.25 + std::max(1.5, last / 700)
                    << width << label << 12.0;
            }
        }
    }
    QTest::newRow("label wider than the axis")
        << qint64(500) << 0.0 << 499.0 << 100.0 << 150.0 << 10.0;
}

void TestLabelThinning::labelsNeverOverlap()
{
    QFETCH(qint64, points);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, axisPixels);
    QFETCH(double, labelPixels);
    QFETCH(double, gapPixels);
    const LabelSpacing s = thinLabels(low, high, points, axisPixels, labelPixels, gapPixels);

    QVERIFY(isOneTwoFive(s.step));
    const double pixelsPerIndex = axisPixels / (high - low);
    // Labels centred on their points: neighbours are a step apart.
    QVERIFY(static_cast<double>(s.step) * pixelsPerIndex >= labelPixels + gapPixels);
    if (s.step > 1) {
        const double tighter = static_cast<double>(nextSmallerNiceStep(s.step)) * pixelsPerIndex;
        QVERIFY2(tighter < std::max(labelPixels + gapPixels, 1.0), "a denser step would fit");
    }
    QCOMPARE(s.first % s.step, 0);
    const double firstVisible = std::max(std::ceil(low), 0.0);
    const double lastVisible = std::min(std::floor(high), static_cast<double>(points - 1));
    if (s.count == 0) {
        // Only when no multiple of the step is in view.
        const double firstMultiple = std::ceil(firstVisible / static_cast<double>(s.step));
        QVERIFY(firstMultiple * static_cast<double>(s.step) > lastVisible);
        return;
    }
    QVERIFY(static_cast<double>(s.first) >= firstVisible);
    QVERIFY(static_cast<double>(s.first - s.step) < firstVisible);
    const qint64 last = s.first + (s.count - 1) * s.step;
    QVERIFY(static_cast<double>(last) <= lastVisible);
    QVERIFY(static_cast<double>(last + s.step) > lastVisible);
    // Never more labels than the axis has room for.
    QVERIFY(static_cast<double>(s.count - 1) * std::max(labelPixels + gapPixels, 1.0) <=
            axisPixels + 1e-6);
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
    QTest::newRow("empty range") << qint64(100) << 5.0 << 5.0 << 500.0;
    QTest::newRow("reversed range") << qint64(100) << 50.0 << 10.0 << 500.0;
    QTest::newRow("nan bound") << qint64(100) << nan << 10.0 << 500.0;
    QTest::newRow("infinite bound") << qint64(100) << 0.0 << inf << 500.0;
    QTest::newRow("huge range") << qint64(100) << -1e300 << 1e300 << 500.0;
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
    QCOMPARE(thinLabels(low, high, points, axisPixels, 80.0, 10.0).count, 0);
}

void TestLabelThinning::labelsStayPutWhilePanning_data()
{
    QTest::addColumn<qint64>("points");
    QTest::addColumn<double>("visible");
    QTest::addColumn<double>("axisPixels");

    QTest::newRow("a million, ten thousand visible") << qint64(1000000) << 10000.0 << 900.0;
    QTest::newRow("300, 40 visible") << qint64(300) << 40.0 << 700.0;
    QTest::newRow("86400, 999.5 visible") << qint64(86400) << 999.5 << 1016.0;
}

void TestLabelThinning::labelsStayPutWhilePanning()
{
    QFETCH(qint64, points);
    QFETCH(double, visible);
    QFETCH(double, axisPixels);

    const LabelSpacing start = thinLabels(0.0, visible, points, axisPixels, 110.0, 12.0);
    std::set<qint64> before = labelled(start);
    for (double low = 0.0; low + visible < static_cast<double>(points); low += visible / 7.3) {
        const LabelSpacing s = thinLabels(low, low + visible, points, axisPixels, 110.0, 12.0);
        QCOMPARE(s.step, start.step);
        const std::set<qint64> now = labelled(s);
        // A label visible before and after the move is still there.
        for (const qint64 i : before) {
            if (static_cast<double>(i) >= low)
                QVERIFY2(now.count(i) == 1, qPrintable(QString::number(i)));
        }
        before = now;
    }
}

QTEST_APPLESS_MAIN(TestLabelThinning)
#include "test_label_thinning.moc"
