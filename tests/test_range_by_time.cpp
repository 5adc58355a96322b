// The range picked by date and time.
#include "range/range_by_time.h"

#include <QTest>
#include <optional>
#include <vector>

// Checks how a time picked by the user becomes a record index, and how the earliest and latest
// times of a record set are found. The table-driven tests work on plain vectors of times, so they
// need no record file and no window. A method ending in _data fills the rows, then Qt Test runs
// the method of the same name once per row, which fetches the columns by name and type. The last
// test stands apart and checks that a time typed in a field and the same time in a record label
// give one stamp.
Q_DECLARE_METATYPE(std::vector<TimeStamp>)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestRangeByTime : public QObject {
    Q_OBJECT
private slots:
    void firstRecordAtOrAfter_data();
    void firstRecordAtOrAfter();
    void timeSpan_data();
    void timeSpan();
    void fieldTimesAreTheClockAsWritten();
};

void TestRangeByTime::firstRecordAtOrAfter_data()
{
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<TimeStamp>("at");
    QTest::addColumn<std::optional<qint64>>("found");

    const std::vector<TimeStamp> minutes{0, 60, 120, 180};
    QTest::newRow("a record's own time") << minutes << TimeStamp(120) << std::optional<qint64>(2);
    // 61 lies between index 1 (60) and index 2 (120); the search rounds up, so 2 is expected even
    // though 60 is nearer.
    QTest::newRow("between two records: the later")
        << minutes << TimeStamp(61) << std::optional<qint64>(2);
    QTest::newRow("before the first: the first")
        << minutes << TimeStamp(-5000) << std::optional<qint64>(0);
    QTest::newRow("the last record's time")
        << minutes << TimeStamp(180) << std::optional<qint64>(3);
    QTest::newRow("after the last: none") << minutes << TimeStamp(181) << std::optional<qint64>();
    QTest::newRow("duplicate times: the first of them")
        << std::vector<TimeStamp>{0, 60, 60, 60, 120} << TimeStamp(60) << std::optional<qint64>(1);
    // 10:00 to 10:02, then the clock set back to 09:59 and on to 10:03.
    const std::vector<TimeStamp> setBack{600, 660, 720, 540, 600, 660, 720, 780};
    // 660 stands at index 1 and again at index 5. The times are not in ascending order here, so
    // the answer must follow record order and not rely on sorted input.
    QTest::newRow("clock set back: a time both runs hold, in the first run")
        << setBack << TimeStamp(660) << std::optional<qint64>(1);
    // 720 at indexes 2 and 6 is too early for 750; the first record late enough is 780 at index 7.
    QTest::newRow("clock set back: a time only the second run reaches")
        << setBack << TimeStamp(750) << std::optional<qint64>(7);
    // The result is a position in the whole list: the two records without a time are skipped but
    // still counted, which gives 3 and not 1.
    QTest::newRow("records without a time are passed over")
        << std::vector<TimeStamp>{0, kNoTime, kNoTime, 180} << TimeStamp(1)
        << std::optional<qint64>(3);
    QTest::newRow("no time at all")
        << std::vector<TimeStamp>{kNoTime, kNoTime} << TimeStamp(0) << std::optional<qint64>();
    QTest::newRow("no records") << std::vector<TimeStamp>{} << TimeStamp(0)
                                << std::optional<qint64>();
}

void TestRangeByTime::firstRecordAtOrAfter()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(TimeStamp, at);
    QFETCH(std::optional<qint64>, found);
    // The leading :: picks the free function; without it the name would mean this test method,
    // which takes no arguments.
    QCOMPARE(::firstRecordAtOrAfter(stamps, at), found);
}

void TestRangeByTime::timeSpan_data()
{
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<bool>("any");
    QTest::addColumn<TimeStamp>("earliest");
    QTest::addColumn<TimeStamp>("latest");
    QTest::newRow("in order") << std::vector<TimeStamp>{60, 120, 180} << true << TimeStamp(60)
                              << TimeStamp(180);
    QTest::newRow("clock set back below the first")
        << std::vector<TimeStamp>{600, 660, 300, 360} << true << TimeStamp(300) << TimeStamp(660);
    QTest::newRow("records without a time at both ends")
        << std::vector<TimeStamp>{kNoTime, 60, 120, kNoTime} << true << TimeStamp(60)
        << TimeStamp(120);
    // The two zeros only fill the columns; with `any` false the test does not compare them.
    QTest::newRow("no time at all")
        << std::vector<TimeStamp>{kNoTime} << false << TimeStamp(0) << TimeStamp(0);
}

void TestRangeByTime::timeSpan()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(bool, any);
    QFETCH(TimeStamp, earliest);
    QFETCH(TimeStamp, latest);
    const std::optional<TimeSpan> span = timeSpanOf(stamps);
    QCOMPARE(span.has_value(), any);
    QCOMPARE(anyRecordHasTime(stamps), any);
    // An empty span holds no times to read, so the bounds are compared only when there is one.
    if (span) {
        QCOMPARE(span->earliest, earliest);
        QCOMPARE(span->latest, latest);
    }
}

void TestRangeByTime::fieldTimesAreTheClockAsWritten()
{
    // A time the local clock skips or repeats at a change of summer time
    // stays the time written, and back.
    const QDateTime typed(QDate(2026, 3, 29), QTime(2, 30, 0));
    const TimeStamp stamp = timeStampOfDateTime(typed);
    QCOMPARE(stamp, timeStampOfLabel("2026/03/29 02:30:00"));
    QCOMPARE(dateTimeOfTimeStamp(stamp).date(), typed.date());
    QCOMPARE(dateTimeOfTimeStamp(stamp).time(), typed.time());
}

QTEST_APPLESS_MAIN(TestRangeByTime)
#include "test_range_by_time.moc"
