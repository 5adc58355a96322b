// Ticks of the time axis at round times, and the texts of gaps in time.
#include "chart/gap_text.h"
#include "chart/time_ticks.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

// Checks where the time axis puts its ticks and how times, durations and gap totals are worded.
// Two tick choosers are covered: one places ticks on record indices, where a gap takes no room,
// the other on a scale of seconds. Both get a range, a width in pixels, a label width and a
// spacing, and return a step with its ticks. The helpers build stamps and expected ticks on days
// of one month in UTC, so results do not depend on the machine's time zone.
Q_DECLARE_METATYPE(std::vector<TimeStamp>)
Q_DECLARE_METATYPE(std::vector<TimeTick>)

namespace {

TimeStamp at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second), QTimeZone::utc())
        .toSecsSinceEpoch();
}

// `count` records `step` seconds apart from `start`, appended to `stamps`.
std::vector<TimeStamp> regular(TimeStamp start, qint64 step, int count,
                               std::vector<TimeStamp> stamps = {})
{
    // The vector was taken by value, so a nested call can build records with a gap: the inner call
    // makes the part before it, the outer one adds the part after.
    for (int i = 0; i < count; ++i)
        stamps.push_back(start + i * step);
    return stamps;
}

// Ticks at `from`, `from + step`, ... up to `to`, the date on the first.
std::vector<TimeTick> every(qint64 from, qint64 step, qint64 to)
{
    std::vector<TimeTick> ticks;
    // empty() is evaluated before the push, so it is true for the first tick alone.
    for (qint64 point = from; point <= to; point += step)
        ticks.push_back({point, ticks.empty()});
    return ticks;
}

} // namespace

class TestTimeTicks : public QObject {
    Q_OBJECT
private slots:
    void choosesRoundTimes_data();
    void choosesRoundTimes();
    void timeAxisTicks_data();
    void timeAxisTicks();
    void timeAxisLabelsNeverOverlap();
    void tickTexts();
    void durations_data();
    void durations();
    void gapTexts();
};

void TestTimeTicks::choosesRoundTimes_data()
{
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<std::vector<TimeTick>>("ticks");

    // 1000 pixels, labels 60 wide and 12 apart throughout.
    const std::vector<TimeStamp> day = regular(at(1, 0, 0), 60, 1440);
    // 1439 steps between records share 1000 pixels and a label needs 72. Two hours take about 83
    // pixels, one hour only about 42.
    QTest::newRow("a day of minutes: every two hours")
        << day << 0.0 << 1439.0 << qint64(7200) << every(0, 120, 1320);
    // The records start at midnight, so an index is also the minute of the day: 105 is 01:45, the
    // first multiple of five minutes after 100.3.
    QTest::newRow("zoomed in: every five minutes from the first in view")
        << day << 100.3 << 160.7 << qint64(300) << every(105, 5, 160);

    std::vector<TimeTick> midnight = every(0, 30, 210);
    // Ticks stand 30 records apart from 22:00, so the fifth, at index 120, is midnight.
    midnight[4].withDate = true; // 00:00 of the next day
    QTest::newRow("the date again where the day changes")
        << regular(at(1, 22, 0), 60, 240) << 0.0 << 239.0 << qint64(1800) << midnight;

    std::vector<TimeTick> afterGap = every(0, 10, 110);
    // Records 0 to 59 run from 00:00 and records 60 to 119 from 03:00. Point 60 is both a round
    // time and the first after the gap, so the ticks stay evenly spaced.
    QTest::newRow("a tick on the first record after a gap")
        << regular(at(1, 3, 0), 60, 60, regular(at(1, 0, 0), 60, 60)) << 0.0 << 119.0 << qint64(600)
        << afterGap;
    // After the gap 03:05 falls on point 60; 03:10 would crowd it.
    std::vector<TimeTick> crowded = every(0, 10, 50);
    crowded.push_back({60, false});
    // 03:10 would be point 65, about 42 pixels from the tick at 60 where 72 are needed. Ticks go
    // on from 03:20 at point 75, round in time though no longer in index.
    for (qint64 point = 75; point <= 115; point += 10)
        crowded.push_back({point, false});
    QTest::newRow("a tick crowding the one after a gap is left out")
        << regular(at(1, 3, 5), 60, 60, regular(at(1, 0, 0), 60, 60)) << 0.0 << 119.0 << qint64(600)
        << crowded;

    QTest::newRow("seconds") << regular(at(1, 12, 0, 0), 1, 100) << 0.0 << 99.0 << qint64(10)
                             << every(0, 10, 90);
    std::vector<TimeStamp> someUnread = day;
    someUnread[240] = kNoTime; // 04:00
    std::vector<TimeTick> nextRead = every(0, 120, 1320);
    // The tick due at 04:00 moves on to the record at 04:01 and is not dropped.
    nextRead[2].point = 241;
    QTest::newRow("at a record without a time, the next with one")
        << someUnread << 0.0 << 1439.0 << qint64(7200) << nextRead;

    QTest::newRow("no times") << std::vector<TimeStamp>(50, kNoTime) << 0.0 << 49.0 << qint64(0)
                              << std::vector<TimeTick>{};
    // Only record 10 lies between 9.5 and 10.5, too little to choose a step from; a step of 0 goes
    // with an empty list.
    QTest::newRow("one record in view")
        << day << 9.5 << 10.5 << qint64(0) << std::vector<TimeTick>{};
}

void TestTimeTicks::choosesRoundTimes()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(qint64, step);
    QFETCH(std::vector<TimeTick>, ticks);
    const TimeTicks chosen = chooseTimeTicks(stamps, low, high, 1000.0, 60.0, 12.0);
    QCOMPARE(chosen.step, step);
    // Each tick becomes one signed number, so that a failed list comparison reports the index and
    // the two values that differ.
    QList<qint64> points;
    QList<qint64> expected;
    for (const TimeTick& tick : chosen.ticks)
        points.append(tick.point * (tick.withDate ? -1 : 1));
    for (const TimeTick& tick : ticks)
        expected.append(tick.point * (tick.withDate ? -1 : 1));
    QCOMPARE(points, expected); // a tick with the date shows as negative
}

void TestTimeTicks::timeAxisTicks_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<QList<qint64>>(
        "ticks"); // seconds from `low`'s midnight; with the date negative

    const auto day = static_cast<double>(at(1, 0, 0));
    // `dated` lists the later ticks that carry a date, in seconds from the first day's midnight;
    // the first tick is dated without being listed.
    const auto ticksOf = [](qint64 from, qint64 step, qint64 to, QList<qint64> dated) {
        QList<qint64> ticks;
        for (qint64 t = from; t <= to; t += step)
            ticks.append(ticks.isEmpty() || dated.contains(t) ? -t : t);
        return ticks;
    };
    // 1000 pixels, labels 60 wide and 12 apart: 72 pixels a label.
    QTest::newRow("a day: every two hours")
        << day << day + 86400 << qint64(7200) << ticksOf(0, 7200, 86400, {86400});
    QTest::newRow("an hour off a round time: from the first in view")
        << day + 100 << day + 3700 << qint64(300) << ticksOf(300, 300, 3600, {});
    QTest::newRow("a minute: every five seconds")
        << day << day + 60 << qint64(5) << ticksOf(0, 5, 60, {});
    // Half a day would take 1000 / 14, about 71.4 pixels, just short of the 72 a label needs, so
    // the step goes up to a whole day.
    QTest::newRow("a week: every day, each with its date")
        << day << day + 7 * 86400 << qint64(86400)
        << ticksOf(0, 86400, 7 * 86400,
                   {86400, 2 * 86400, 3 * 86400, 4 * 86400, 5 * 86400, 6 * 86400, 7 * 86400});
    QTest::newRow("no range") << day << day << qint64(0) << QList<qint64>{};
}

void TestTimeTicks::timeAxisTicks()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(qint64, step);
    QFETCH(QList<qint64>, ticks);
    const TimeAxisTicks chosen = chooseTimeAxisTicks(low, high, 1000.0, 60.0, 12.0);
    QCOMPARE(chosen.step, step);
    QList<qint64> got;
    // Each row's range begins within 1 December, so one midnight serves as the origin for all of
    // them.
    const TimeStamp midnight = at(1, 0, 0);
    for (const TimeAxisTick& tick : chosen.ticks)
        got.append((tick.at - midnight) * (tick.withDate ? -1 : 1));
    QCOMPARE(got, ticks);
}

void TestTimeTicks::timeAxisLabelsNeverOverlap()
{
    // From seconds to decades, and beyond the largest round step.
    const auto day = static_cast<double>(at(1, 0, 0));
    for (const double span : {10.0, 700.0, 5e4, 3e6, 4e7, 4e8, 3e9}) {
        const TimeAxisTicks chosen = chooseTimeAxisTicks(day, day + span, 800.0, 70.0, 12.0);
        // Checked first, because the loop over neighbouring ticks would pass without comparing
        // anything on an empty list.
        QVERIFY2(!chosen.ticks.empty(), qPrintable(QString::number(span)));
        // A label of 70 pixels and its spacing of 12 must fit into one step. For a span of 3e9 s
        // on 800 pixels, this asks for a step of at least 3.075e8 s, nearly ten years.
        QVERIFY(static_cast<double>(chosen.step) * 800.0 / span >= 82.0);
        for (size_t i = 1; i < chosen.ticks.size(); ++i)
            QCOMPARE(chosen.ticks[i].at - chosen.ticks[i - 1].at, chosen.step);
    }
}

void TestTimeTicks::tickTexts()
{
    // The step decides the form: at 300 s the 9 seconds are left out, at 10 s they are shown.
    QCOMPARE(timeTickText(at(17, 14, 5, 9), 300, false), QStringLiteral("14:05"));
    QCOMPARE(timeTickText(at(17, 14, 5, 9), 10, false), QStringLiteral("14:05:09"));
    QCOMPARE(timeTickText(at(17, 0, 0), 3600, true), QStringLiteral("00:00\n2026/12/17"));
}

// Durations of a minute or more show their two largest units, the second padded to two digits.
// What is smaller is cut off, not rounded: 59 s after 3 hours and 9 minutes do not make it 10.
void TestTimeTicks::durations_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("seconds") << qint64(45) << QStringLiteral("45 秒");
    QTest::newRow("none") << qint64(0) << QStringLiteral("0 秒");
    QTest::newRow("minutes") << qint64(125) << QStringLiteral("2 分 05 秒");
    QTest::newRow("whole hours") << qint64(7200) << QStringLiteral("2 小時 00 分");
    QTest::newRow("hours and minutes, seconds dropped")
        << qint64(3 * 3600 + 9 * 60 + 59) << QStringLiteral("3 小時 09 分");
    QTest::newRow("days") << qint64(86400 + 4 * 3600 + 60) << QStringLiteral("1 天 04 小時");
    QTest::newRow("backwards, by its size") << qint64(-420) << QStringLiteral("7 分 00 秒");
}

void TestTimeTicks::durations()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(durationText(seconds), text);
}

void TestTimeTicks::gapTexts()
{
    QCOMPARE(gapMarkText({10, 7200}), QStringLiteral("2 小時 00 分"));
    QCOMPARE(gapMarkText({10, -420}), QStringLiteral("時鐘倒退 7 分 00 秒"));

    // The first number is the record before the gap, so a gap at 10 needs records 10 and 11 in
    // view. From 0 to 35 the forward gaps at 10 and 30 count, 7200 + 600 = 7800 s or 2 hours 10
    // minutes.
    const std::vector<TimeGap> gaps{{10, 7200}, {20, -420}, {30, 600}, {40, 3600}};
    // Both sides of a gap must be in view for it to count.
    QCOMPARE(gapTotalsText(gapTotals(gaps, 0, 35)),
             QStringLiteral("時間缺口：2 個（共 2 小時 10 分），時鐘倒退：1 次"));
    // The gap at 10 begins before the view and the one at 40 ends at record 41, outside it. This
    // leaves the 600 s at 30 and the step back at 20.
    QCOMPARE(gapTotalsText(gapTotals(gaps, 11, 40)),
             QStringLiteral("時間缺口：1 個（共 10 分 00 秒），時鐘倒退：1 次"));
    // With nothing to count, the text is empty and does not speak of zero gaps.
    QCOMPARE(gapTotalsText(gapTotals(gaps, 41, 90)), QString());
}

QTEST_APPLESS_MAIN(TestTimeTicks)
#include "test_time_ticks.moc"
