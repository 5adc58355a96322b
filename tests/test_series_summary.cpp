// The series summary answers extremes and statistics of any run of values,
// of the whole array or of a stretch of it, exactly as a plain loop over
// the values does.

#include "records/series_summary.h"
#include "records/series_summary_slice.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Whole numbers, so that sums are exact in any order; many repeats, so
// that ties for the extremes are common. Missing values: one whole block
// (320..383), a run across a block boundary (1000..1099) and a few alone.
std::vector<double> sampleValues(qsizetype count)
{
    std::vector<double> values(static_cast<size_t>(count));
    quint32 state = 12345;
    for (qsizetype i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        const bool missing = (i >= 320 && i < 384) || (i >= 1000 && i < 1100) || i % 997 == 13;
        values[static_cast<size_t>(i)] =
            missing ? kNaN : static_cast<double>(static_cast<int>(state >> 16) % 41 - 20);
    }
    return values;
}

RunExtremes loopExtremes(std::span<const double> values, qsizetype from, qsizetype to)
{
    RunExtremes run;
    for (qsizetype i = std::max<qsizetype>(from, 0);
         i < std::min<qsizetype>(to, static_cast<qsizetype>(values.size())); ++i)
        run.add(values[static_cast<size_t>(i)], i);
    return run;
}

SeriesStatistics loopStatistics(std::span<const double> values, qsizetype from, qsizetype to)
{
    SeriesStatistics statistics;
    for (qsizetype i = std::max<qsizetype>(from, 0);
         i < std::min<qsizetype>(to, static_cast<qsizetype>(values.size())); ++i) {
        const double v = values[static_cast<size_t>(i)];
        if (!std::isnan(v))
            statistics.add({1, v, v, v});
    }
    return statistics;
}

void compareExtremes(const RunExtremes& got, const RunExtremes& expected)
{
    QCOMPARE(got.lowAt, expected.lowAt);
    QCOMPARE(got.highAt, expected.highAt);
    if (!expected.isEmpty()) {
        QCOMPARE(got.low, expected.low);
        QCOMPARE(got.high, expected.high);
    }
}

void compareStatistics(const SeriesStatistics& got, const SeriesStatistics& expected)
{
    QCOMPARE(got.count, expected.count);
    QCOMPARE(got.min, expected.min);
    QCOMPARE(got.max, expected.max);
    QVERIFY2(got.sum == expected.sum || (std::isnan(got.sum) && std::isnan(expected.sum)),
             qPrintable(QStringLiteral("sum %1, expected %2").arg(got.sum).arg(expected.sum)));
}

} // namespace

class TestSeriesSummary : public QObject {
    Q_OBJECT
private slots:
    void runsMatchPlainLoop_data();
    void runsMatchPlainLoop();
    void otherValuesAreReadOneByOne();
    void summariesBuiltTogetherAnswerAsAlone();
    void extendedSummaryAnswersAsBuilt();
};

void TestSeriesSummary::runsMatchPlainLoop_data()
{
    // The summarised array, the stretch of it the queries see (offset and
    // length; -1: to the end), and the run [from, to) within that stretch.
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<qsizetype>("offset");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("to");

    // 3109 values: blocks of 64, 256 and 1024, and a ragged end.
    const std::vector<double> sample = sampleValues(3109);
    const auto row = [&sample](const char* name, qsizetype offset, qsizetype length, qsizetype from,
                               qsizetype to) {
        QTest::newRow(name) << sample << offset << length << from << to;
    };
    row("whole array", 0, -1, 0, 3109);
    row("empty run", 0, -1, 700, 700);
    row("run ending before it starts", 0, -1, 700, 600);
    row("one point", 0, -1, 777, 778);
    row("one missing point", 0, -1, 13, 14);
    row("ragged both ends", 0, -1, 1, 3108);
    row("on block boundaries", 0, -1, 1024, 2048);
    row("boundary start, ragged end", 0, -1, 256, 1900);
    row("ragged start, boundary end", 0, -1, 77, 2048);
    row("inside one block", 0, -1, 70, 120);
    row("a whole block of missing values", 0, -1, 320, 384);
    row("missing values across a boundary", 0, -1, 1010, 1090);
    row("run past both ends", 0, -1, -50, 5000);
    row("stretch from a block boundary", 1024, 1500, 0, 1500);
    row("stretch off the boundaries", 100, 2000, 0, 2000);
    row("stretch off the boundaries, inner run", 37, 3000, 219, 2731);
    row("stretch of one point", 1500, 1, 0, 1);
    row("stretch of missing values only", 1020, 60, 0, 60);
    row("run past the stretch's end", 1000, 500, 400, 900);
    row("empty stretch", 3109, 0, 0, 10);

    std::vector<double> infinite = sampleValues(700);
    infinite[5] = kInf;
    infinite[130] = -kInf;
    // Blocks of nothing but one infinity, the first values missing:
    // nothing is below or above it.
    std::fill(infinite.begin() + 192, infinite.begin() + 256, kInf);
    std::fill(infinite.begin() + 448, infinite.begin() + 512, -kInf);
    infinite[192] = infinite[448] = infinite[449] = kNaN;
    QTest::newRow("infinities count")
        << infinite << qsizetype(0) << qsizetype(-1) << qsizetype(0) << qsizetype(700);
    QTest::newRow("a block of +infinity")
        << infinite << qsizetype(0) << qsizetype(-1) << qsizetype(192) << qsizetype(256);
    QTest::newRow("a block of -infinity")
        << infinite << qsizetype(0) << qsizetype(-1) << qsizetype(440) << qsizetype(520);
    QTest::newRow("shorter than a block")
        << sampleValues(40) << qsizetype(0) << qsizetype(-1) << qsizetype(3) << qsizetype(39);
    QTest::newRow("empty array") << std::vector<double>() << qsizetype(0) << qsizetype(-1)
                                 << qsizetype(0) << qsizetype(1);
}

void TestSeriesSummary::runsMatchPlainLoop()
{
    QFETCH(std::vector<double>, values);
    QFETCH(qsizetype, offset);
    QFETCH(qsizetype, length);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, to);

    SeriesSummary summary;
    summary.build(values);
    const std::span<const double> whole = values;
    const std::span<const double> stretch =
        whole.subspan(static_cast<size_t>(offset),
                      length < 0 ? std::dynamic_extent : static_cast<size_t>(length));
    const SeriesSummarySlice slice(summary, whole, offset);
    QVERIFY(slice.isValid());

    compareExtremes(slice.extremes(stretch, from, to), loopExtremes(stretch, from, to));
    compareStatistics(slice.statistics(stretch, from, to), loopStatistics(stretch, from, to));
    if (offset == 0 && length < 0) {
        compareExtremes(summary.extremes(whole, from, to), loopExtremes(whole, from, to));
        compareStatistics(summary.statistics(whole, from, to), loopStatistics(whole, from, to));
    }
}

void TestSeriesSummary::otherValuesAreReadOneByOne()
{
    // A summary left from other values (an array that grew or shrank since)
    // never stands in for the values given.
    const std::vector<double> longer = sampleValues(2000);
    const std::vector<double> shorter(longer.begin(), longer.begin() + 1500);
    SeriesSummary summary;
    summary.build(longer);
    QVERIFY(!SeriesSummarySlice(summary, shorter, 0).isValid());
    compareStatistics(summary.statistics(shorter, 0, 1500), loopStatistics(shorter, 0, 1500));
    compareExtremes(summary.extremes(shorter, 100, 1400), loopExtremes(shorter, 100, 1400));

    // Built again over fewer values, in the memory of the earlier summary.
    std::vector<double> fewer = sampleValues(300);
    fewer[200] = -100.0;
    summary.build(fewer);
    QCOMPARE(summary.size(), qsizetype(300));
    compareExtremes(summary.extremes(fewer, 0, 300), loopExtremes(fewer, 0, 300));
    compareStatistics(summary.statistics(fewer, 0, 300), loopStatistics(fewer, 0, 300));
}

void TestSeriesSummary::summariesBuiltTogetherAnswerAsAlone()
{
    // Arrays of several lengths summarised into one shared memory.
    const std::vector<std::vector<double>> arrays = {
        sampleValues(70000), sampleValues(64), {}, sampleValues(5000)};
    std::vector<ValueSpan> spans(arrays.begin(), arrays.end());
    std::vector<SeriesSummary> summaries(arrays.size());
    SeriesSummary::buildSeveral(summaries, spans);
    const auto answersFor = [](const SeriesSummary& summary, std::span<const double> values) {
        const auto count = static_cast<qsizetype>(values.size());
        QCOMPARE(summary.size(), count);
        for (const auto& [from, to] :
             {std::pair<qsizetype, qsizetype>{0, count}, {7, count - 300}}) {
            compareExtremes(summary.extremes(values, from, to), loopExtremes(values, from, to));
            compareStatistics(summary.statistics(values, from, to),
                              loopStatistics(values, from, to));
        }
    };
    for (size_t k = 0; k < arrays.size(); ++k)
        answersFor(summaries[k], arrays[k]);

    // A copy shares the memory; building the first again over other values
    // of the same length leaves the copy and the others as they were.
    const SeriesSummary copy = summaries[0];
    std::vector<double> other = arrays[0];
    for (double& value : other)
        value = -2.0 * value;
    summaries[0].build(other);
    answersFor(summaries[0], other);
    answersFor(copy, arrays[0]);
    answersFor(summaries[3], arrays[3]);
}

// Values appended a few at a time, as a followed file grows: the summary
// extended over them answers as one built over them all, across the new
// levels it grows and the moves of its memory; a copy taken on the way
// still answers for its own values.
void TestSeriesSummary::extendedSummaryAnswersAsBuilt()
{
    const std::vector<double> all = sampleValues(21000);
    const std::span<const double> whole(all);
    std::vector<SeriesSummary> summaries(2);
    const std::vector<ValueSpan> starts{whole.first(100), whole.first(5000)};
    SeriesSummary::buildSeveral(summaries, starts);
    SeriesSummary& summary = summaries[0];
    std::optional<SeriesSummary> copy;
    qsizetype count = 100;
    for (const qsizetype step : {1, 27, 36, 64, 1, 255, 700, 3000, 1, 4095, 12000}) {
        if (count >= 1000 && !copy)
            copy = summary;
        count = std::min<qsizetype>(count + step, 21000);
        const std::span<const double> values = whole.first(static_cast<size_t>(count));
        summary.extend(values);
        QCOMPARE(summary.size(), count);
        for (const auto& [from, to] : {std::pair<qsizetype, qsizetype>{0, count},
                                       {1, count - 1},
                                       {count / 3, count},
                                       {64, std::max<qsizetype>(64, count - 65)}}) {
            compareExtremes(summary.extremes(values, from, to), loopExtremes(values, from, to));
            compareStatistics(summary.statistics(values, from, to),
                              loopStatistics(values, from, to));
        }
    }
    const std::span<const double> copied = whole.first(static_cast<size_t>(copy->size()));
    compareExtremes(copy->extremes(copied, 0, copy->size()), loopExtremes(copied, 0, copy->size()));
    // The summary built beside it is untouched by the extension's writes.
    compareStatistics(summaries[1].statistics(starts[1], 0, 5000),
                      loopStatistics(whole.first(5000), 0, 5000));
}

QTEST_APPLESS_MAIN(TestSeriesSummary)
#include "test_series_summary.moc"
