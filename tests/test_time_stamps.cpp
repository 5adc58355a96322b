// Time stamps read from the records' date and time, and the gaps and steps
// back between them.
#include "records/record_file.h"
#include "records/time_gaps.h"
#include "records/time_stamp.h"
#include "settings/own_settings.h"
#include "test_files.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

// Checks how date and time texts become seconds since 1970, and how gaps and steps back are found
// in a run of such stamps. Expected stamps come from Qt's calendar, so the parser is measured
// against an independent count. The later tests go through RecordSet, where findGaps sets the
// usual step and the gaps, and append carries both on. The last two write a small settings file
// and read it back. Each test builds its own data, and the metatype declarations let vectors
// travel from a _data function to its test through QFETCH.
Q_DECLARE_METATYPE(std::vector<TimeStamp>)
Q_DECLARE_METATYPE(std::vector<TimeGap>)

namespace {

// The expected count of seconds, through Qt's own calendar.
TimeStamp utcSeconds(int y, int mo, int d, int h, int mi, int s)
{
    // Qt::UTC keeps the expected value free of the machine's time zone and daylight saving time.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

// Records `step` seconds apart from `start`, `count` of them.
std::vector<TimeStamp> regular(TimeStamp start, qint64 step, int count)
{
    // A count of 0 gives an empty vector. The last stamp is start + (count - 1) * step, so 60
    // one-minute records from 11:00 end at 11:59.
    std::vector<TimeStamp> stamps;
    for (int i = 0; i < count; ++i)
        stamps.push_back(start + i * step);
    return stamps;
}

} // namespace

// Qt Test runs the private slots as tests, pairing each with the slot of the same name plus _data.
// That slot only supplies rows, so renaming one of a pair means renaming the other.
class TestTimeStamps : public QObject {
    Q_OBJECT
private slots:
    void readsDateAndTime_data();
    void readsDateAndTime();
    void readsTimeLabels();
    void nextSecondOverMidnight_data();
    void nextSecondOverMidnight();
    void findsGapsAndStepsBack_data();
    void findsGapsAndStepsBack();
    void usualStepIsTheMedianForwardStep_data();
    void usualStepIsTheMedianForwardStep();
    void recordFileKeepsAStampPerRecord_data();
    void recordFileKeepsAStampPerRecord();
    void grownRecordsKeepTheirGapsAndAddNew();
    void gapFactorFromOwnSettings();
    void timeAxisStoredBesideTheGapFactor();
};

void TestTimeStamps::readsDateAndTime_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // The values streamed into a row must have exactly the column's type. This is why a bare zero
    // is written as qint64(0) below: a plain 0 is an int and would trip Qt Test's type check.
    QTest::addColumn<qint64>("expected");

    QTest::newRow("plain") << "2026/12/17"
                           << "14:05:09" << utcSeconds(2026, 12, 17, 14, 5, 9);
    QTest::newRow("epoch") << "1970/01/01"
                           << "00:00:00" << qint64(0);
    // Times before 1970 are real, negative stamps. A reader of stamps must therefore compare with
    // kNoTime and not take a value below zero for a failure.
    QTest::newRow("before the epoch") << "1969/12/31"
                                      << "23:59:59" << qint64(-1);
    QTest::newRow("leap day") << "2024/02/29"
                              << "12:00:00" << utcSeconds(2024, 2, 29, 12, 0, 0);
    // 2000 divides by 400 and so has a leap day, while 1900, refused below, divides by 100 but not
    // by 400.
    QTest::newRow("leap day of a century leap year")
        << "2000/02/29"
        << "00:00:00" << utcSeconds(2000, 2, 29, 0, 0, 0);
    QTest::newRow("end of a day") << "2026/12/17"
                                  << "23:59:59" << utcSeconds(2026, 12, 17, 23, 59, 59);
    QTest::newRow("year end") << "2026/12/31"
                              << "23:59:59" << utcSeconds(2026, 12, 31, 23, 59, 59);
    QTest::newRow("one-digit month, day and hour") << "2026/3/7"
                                                   << "8:05:00" << utcSeconds(2026, 3, 7, 8, 5, 0);
    QTest::newRow("blanks around") << " 2026/12/17 "
                                   << " 01:02:03 " << utcSeconds(2026, 12, 17, 1, 2, 3);

    // From here on the texts must be refused as a whole: the result is kNoTime, not a date rolled
    // over to the next valid one, such as 2023/03/01 for this row.
    QTest::newRow("no leap day in a common year") << "2023/02/29"
                                                  << "00:00:00" << kNoTime;
    QTest::newRow("no leap day in 1900") << "1900/02/29"
                                         << "00:00:00" << kNoTime;
    QTest::newRow("month 13") << "2026/13/01"
                              << "00:00:00" << kNoTime;
    QTest::newRow("day 0") << "2026/12/00"
                           << "00:00:00" << kNoTime;
    QTest::newRow("day 31 of a 30-day month") << "2026/11/31"
                                              << "00:00:00" << kNoTime;
    QTest::newRow("hour 24") << "2026/12/17"
                             << "24:00:00" << kNoTime;
    QTest::newRow("minute 60") << "2026/12/17"
                               << "12:60:00" << kNoTime;
    // One digit is accepted for month, day and hour, but not for the minute.
    QTest::newRow("one-digit minute") << "2026/12/17"
                                      << "12:5:00" << kNoTime;
    QTest::newRow("two-digit year") << "26/12/17"
                                    << "12:00:00" << kNoTime;
    QTest::newRow("dashes") << "2026-12-17"
                            << "12:00:00" << kNoTime;
    QTest::newRow("no seconds") << "2026/12/17"
                                << "12:00" << kNoTime;
    // Blanks around the text are allowed, other characters after the seconds are not, so a valid
    // beginning is not enough.
    QTest::newRow("text after the time") << "2026/12/17"
                                         << "12:00:00x" << kNoTime;
    QTest::newRow("empty") << ""
                           << "" << kNoTime;
}

void TestTimeStamps::readsDateAndTime()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(qint64, expected);
    QCOMPARE(timeStampOf(date.toStdString(), time.toStdString()), expected);
}

void TestTimeStamps::nextSecondOverMidnight_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a day") << "2026/12/17 23:59:59"
                           << "2026/12/18 00:00:00";
    // Together with the next row this steps into and out of 29 February, so a wrong day count on
    // either side of the leap day shows up.
    QTest::newRow("into a leap day") << "2024/02/28 23:59:59"
                                     << "2024/02/29 00:00:00";
    QTest::newRow("out of a leap day") << "2024/02/29 23:59:59"
                                       << "2024/03/01 00:00:00";
    QTest::newRow("the year's end") << "2026/12/31 23:59:59"
                                    << "2027/01/01 00:00:00";
}

void TestTimeStamps::nextSecondOverMidnight()
{
    // 23:59:59 and the next day's 00:00:00 lie one second apart.
    QFETCH(QString, before);
    QFETCH(QString, after);
    const TimeStamp from = timeStampOfLabel(before.toStdString());
    // Without this check, a first label that could not be read would make kNoTime + 1 the expected
    // value, and the failure would seem to lie with the second label.
    QVERIFY(from != kNoTime);
    QCOMPARE(timeStampOfLabel(after.toStdString()), from + 1);
}

void TestTimeStamps::readsTimeLabels()
{
    QCOMPARE(timeStampOfLabel("2026/12/17 14:05:09"), utcSeconds(2026, 12, 17, 14, 5, 9));
    // A label needs both halves: a date alone gives kNoTime and is not taken as midnight.
    QCOMPARE(timeStampOfLabel("2026/12/17"), kNoTime);
    QCOMPARE(timeStampOfLabel("2026/12/17 25:00:00"), kNoTime);
}

// In an expected gap, the first number is the index of the last timed record before it. The second
// is the step less the usual step, or for a clock set back the negative step itself.
void TestTimeStamps::findsGapsAndStepsBack_data()
{
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<std::vector<TimeGap>>("gaps");

    const TimeStamp noon = utcSeconds(2026, 12, 1, 12, 0, 0);
    // The records at 11:59 (index 59) and 14:00 (index 60) lie 7260 s apart; less the usual 60 s,
    // this leaves the 7200 s expected below.
    std::vector<TimeStamp> outage = regular(noon - 3600, 60, 60);      // 11:00 to 11:59
    const std::vector<TimeStamp> after = regular(noon + 7200, 60, 30); // 14:00 on
    outage.insert(outage.end(), after.begin(), after.end());
    // A gap lasts the time missing, the step less the usual step.
    QTest::newRow("none from 12:00 to 14:00 in one-minute records: two hours missing")
        << outage << std::vector<TimeGap>{{59, 7200}};

    QTest::newRow("regular") << regular(noon, 60, 100) << std::vector<TimeGap>{};
    // The factor's limit is exclusive: 120 to 300 is 180 s, exactly 3 * 60, and no gap. In the
    // next row 181 s is one, lasting 181 - 60 = 121 s.
    QTest::newRow("a step of three times the usual is no gap")
        << std::vector<TimeStamp>{0, 60, 120, 300, 360, 420} << std::vector<TimeGap>{};
    QTest::newRow("just over three times the usual")
        << std::vector<TimeStamp>{0, 60, 120, 301, 361, 421} << std::vector<TimeGap>{{2, 121}};
    // With a usual step of 1 s, the 97 s from 3 to 100 are far over three times the usual, yet
    // stay below the two-minute minimum. That minimum is inclusive: the next row's step of exactly
    // 120 s counts and lasts 119 s.
    QTest::newRow("short steps: under two minutes is no gap")
        << std::vector<TimeStamp>{0, 1, 2, 3, 100, 101, 102} << std::vector<TimeGap>{};
    QTest::newRow("short steps: two minutes is a gap")
        << std::vector<TimeStamp>{0, 1, 2, 3, 123, 124, 125} << std::vector<TimeGap>{{3, 119}};
    // The step from 720 to 300 is reported as -420, without the usual step taken off.
    QTest::newRow("clock set back")
        << std::vector<TimeStamp>{600, 660, 720, 300, 360, 420} << std::vector<TimeGap>{{2, -420}};
    QTest::newRow("duplicate times are neither")
        << std::vector<TimeStamp>{0, 60, 60, 120, 180} << std::vector<TimeGap>{};
    // Steps are measured between timed neighbours: 180 to 7200 is 7020 s, less 60 gives 6960. The
    // gap names index 4, the last record with a time, and not the untimed record 5.
    QTest::newRow("records without time are passed over")
        << std::vector<TimeStamp>{0, 60, kNoTime, 120, 180, kNoTime, 7200, 7260}
        << std::vector<TimeGap>{{4, 6960}};
    QTest::newRow("no time at all")
        << std::vector<TimeStamp>{kNoTime, kNoTime} << std::vector<TimeGap>{};
    QTest::newRow("empty") << std::vector<TimeStamp>{} << std::vector<TimeGap>{};
}

void TestTimeStamps::findsGapsAndStepsBack()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(std::vector<TimeGap>, gaps);
    const std::vector<TimeGap> found = findTimeGaps(stamps);
    // QCOMPARE leaves the function on a mismatch, so the loop below cannot index past the end of a
    // shorter result.
    QCOMPARE(found.size(), gaps.size());
    for (size_t i = 0; i < gaps.size(); ++i) {
        QCOMPARE(found[i].before, gaps[i].before);
        QCOMPARE(found[i].seconds, gaps[i].seconds);
    }
}

void TestTimeStamps::usualStepIsTheMedianForwardStep_data()
{
    // Short steps are counted by length, long ones (4096 s and more) kept
    // apart: the median may fall on either side of that line.
    QTest::addColumn<std::vector<TimeStamp>>("stamps");
    QTest::addColumn<qint64>("usual");
    QTest::newRow("regular") << regular(0, 60, 10) << qint64(60);
    // The steps 10, 20, 30 and 40 have two middle values; the upper one is taken, with no
    // averaging.
    QTest::newRow("of an even count the upper middle")
        << std::vector<TimeStamp>{0, 10, 30, 60, 100} << qint64(30);
    // The steps are 1, 1, 5000, 5000 and 5000, so the third of five falls among the long ones and
    // the count of short steps has to be carried over.
    QTest::newRow("median among the long steps")
        << std::vector<TimeStamp>{0, 1, 2, 5002, 10002, 15002} << qint64(5000);
    QTest::newRow("median among the short steps, a long one beside")
        << std::vector<TimeStamp>{0, 7, 14, 100014} << qint64(7);
    QTest::newRow("just below the long steps")
        << std::vector<TimeStamp>{0, 4095, 8190, 12286} << qint64(4095);
    // One step of 4095 and one of 4096 sit on either side of the line; the upper middle is the
    // long one.
    QTest::newRow("just at the long steps")
        << std::vector<TimeStamp>{0, 4095, 8191} << qint64(4096);
    // 60 to 120 is measured across the untimed record. The forward steps are then 60, 60 and 120,
    // while -60 and 0 are left out.
    QTest::newRow("steps back, repeats and records without time passed over")
        << std::vector<TimeStamp>{0, 60, kNoTime, 120, 60, 60, 180} << qint64(60);
    // 0 stands for "no usual step", which cannot be mistaken for a real one because only steps
    // above zero count.
    QTest::newRow("no forward step") << std::vector<TimeStamp>{5, 5, 3} << qint64(0);
    QTest::newRow("one record") << std::vector<TimeStamp>{5} << qint64(0);
    QTest::newRow("empty") << std::vector<TimeStamp>{} << qint64(0);
}

void TestTimeStamps::usualStepIsTheMedianForwardStep()
{
    QFETCH(std::vector<TimeStamp>, stamps);
    QFETCH(qint64, usual);
    QCOMPARE(usualStep(stamps), usual);
}

void TestTimeStamps::recordFileKeepsAStampPerRecord_data()
{
    QTest::addColumn<int>("pieces");
    QTest::newRow("read whole") << 1;
    QTest::newRow("read in pieces side by side") << 3;
}

void TestTimeStamps::recordFileKeepsAStampPerRecord()
{
    // Ten minutes, two hours without records, a time without seconds, and
    // the clock set back.
    QFETCH(int, pieces);
    RecordSet records;
    QCOMPARE(readRecordFile(fixturePath("time_gap.DAT"), records, pieces),
             RecordFileResult::Replaced);
    // A record whose time cannot be read still takes a place, as record 15 does with kNoTime, so
    // one index serves stamps, labels and values alike.
    QCOMPARE(qsizetype(records.timeStamps.size()), records.size());
    QCOMPARE(records.timeStamps[0], utcSeconds(2026, 12, 1, 0, 0, 0));
    QCOMPARE(records.timeStamps[10], utcSeconds(2026, 12, 1, 2, 10, 0));
    QCOMPARE(records.timeStamps[15], kNoTime);
    QCOMPARE(records.timeStamps[18], utcSeconds(2026, 12, 1, 2, 6, 0));

    records.findGaps({});
    QCOMPARE(records.usualTimeStep, qint64(60));
    // Record 10 is at 02:10:00, 7260 s after record 9, which less the usual 60 s gives 7200. The
    // second entry is a clock set back by 11 minutes after record 16.
    QCOMPARE(records.gaps, (std::vector<TimeGap>{{9, 7200}, {16, -660}}));
}

void TestTimeStamps::grownRecordsKeepTheirGapsAndAddNew()
{
    // Records with these time stamps, their labels and values left as any.
    const auto recordsAt = [](std::vector<TimeStamp> stamps) {
        RecordSet set;
        for (const TimeStamp stamp : stamps) {
            // Label, stamp and one value per series are added together, since a record set is only
            // consistent when all its columns have the same length.
            set.timeLabel.append(std::string_view("t"));
            set.timeStamps.push_back(stamp);
            for (auto& series : set.values)
                series.push_back(0.0);
        }
        return set;
    };
    // The earlier records' gaps stay as they were found, and the new
    // records are measured against the earlier usual step, even where
    // their own steps would change it.
    RecordSet grown = recordsAt({0, 60, 120, 4000, 4060});
    grown.findGaps({});
    QCOMPARE(grown.gaps, (std::vector<TimeGap>{{2, 3820}}));
    // Against the kept step of 60 s, the 240 s across the join and the four steps of 300 s are all
    // gaps, lasting 180 and 240 s. Worked out anew over all ten records, the usual step would be
    // 300 s and only the 3880 s step would remain a gap.
    grown.append(recordsAt({4300, 4600, 4900, 5200, 5500}), {});
    QCOMPARE(grown.size(), 10);
    QCOMPARE(grown.usualTimeStep, qint64(60));
    QCOMPARE(grown.gaps,
             (std::vector<TimeGap>{{2, 3820}, {4, 180}, {5, 240}, {6, 240}, {7, 240}, {8, 240}}));

    // Earlier records without two times have no usual step: the new ones
    // give it, with the last earlier record.
    RecordSet single = recordsAt({0});
    single.findGaps({});
    single.append(recordsAt({300, 600, 900, 5000}), {});
    QCOMPARE(single.usualTimeStep, qint64(300));
    // The steps 300, 300, 300 and 4100 include the one from the earlier record. The gap lasts 4100
    // - 300 = 3800 s, and its index 3 counts from the start of the joined records.
    QCOMPARE(single.gaps, (std::vector<TimeGap>{{3, 3800}}));
}

void TestTimeStamps::gapFactorFromOwnSettings()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("QM820_VEriz.conf"));
    // This must come before the first call of factorFrom, which creates the file.
    QCOMPARE(readGapRule(path).factor, 3.0); // no file
    const auto factorFrom = [&path](const QByteArray& text) {
        writeTestFile(path, text);
        return readGapRule(path).factor;
    };
    QCOMPARE(factorFrom("[gaps]\nfactor=5\n"), 5.0);
    QCOMPARE(factorFrom("[gaps]\nfactor=1.5\n"), 1.5);
    // A factor of 1 falls back to the default of 3, as does text that is no number, while 1.5 is
    // still taken.
    QCOMPARE(factorFrom("[gaps]\nfactor=1\n"), 3.0);
    QCOMPARE(factorFrom("[gaps]\nfactor=many\n"), 3.0);
    QCOMPARE(readGapRule(path).minimumSeconds, qint64(120));
}

void TestTimeStamps::timeAxisStoredBesideTheGapFactor()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("QM820_VEriz.conf"));
    QVERIFY(!readTimeAxis(path)); // no file: off
    writeTestFile(path, "[gaps]\nfactor=5\n");
    // The file already holds another section, so this write has to add its key and leave the rest
    // alone.
    QVERIFY(writeTimeAxis(path, true));
    QVERIFY(readTimeAxis(path));
    QCOMPARE(readGapRule(path).factor, 5.0); // the user's own setting stays
    QVERIFY(writeTimeAxis(path, false));
    QVERIFY(!readTimeAxis(path));
    // This replaces the whole file; a value that is neither on nor off reads as off.
    writeTestFile(path, "[chart]\ntimeAxis=perhaps\n");
    QVERIFY(!readTimeAxis(path));
}

// No application object is created, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestTimeStamps)
#include "test_time_stamps.moc"
