// Time labels and time stamps as a record set holds them: labels that are
// their stamps written out are made again when shown, the rest kept, and
// stamps are held from a base of the file's own. Every label and stamp
// shown must be what the line holds, read, followed and joined alike.

#include "records/compact_stamps.h"
#include "records/record_file.h"
#include "records/record_join.h"
#include "test_files.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

TimeStamp utcSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

// The first record of every file, and one a day later.
const QByteArray kFirstLine = "1\t2024/03/01\t10:00:00\t20.5\t21\t3\t50\t51\t4\r\n";
const QByteArray kNextDayLine = "2\t2024/03/02\t10:00:00\t20.5\t21\t3\t50\t51\t4\r\n";

struct ShownTime {
    QByteArray label;
    TimeStamp stamp;
};

void checkShown(const RecordSet& records, const QList<ShownTime>& wanted)
{
    QCOMPARE(records.size(), qsizetype(wanted.size()));
    QCOMPARE(records.timeStamps.size(), size_t(wanted.size()));
    for (qsizetype k = 0; k < records.size(); ++k) {
        const ShownTime& want = wanted[k];
        QCOMPARE(QByteArray::fromStdString(records.labelBytes(k)), want.label);
        QCOMPARE(records.label(k), QString::fromLocal8Bit(want.label));
        QCOMPARE(records.labels().at(k), QString::fromLocal8Bit(want.label));
        QCOMPARE(records.timeStamps[size_t(k)], want.stamp);
    }
}

RecordSet read(const QByteArray& bytes, int pieces = 1, qsizetype blockBytes = 16)
{
    RecordSet records;
    const RecordFileResult result = readRecordBytes(
        std::string_view(bytes.constData(), size_t(bytes.size())), records, pieces, {}, blockBytes);
    if (result != RecordFileResult::Replaced)
        qWarning("not read");
    return records;
}

} // namespace

class TestTimeLabels : public QObject {
    Q_OBJECT

private slots:
    void labelsAndStampsAsWritten_data();
    void labelsAndStampsAsWritten();
    void stampsBeyondInt32FromTheBase();
    void everyDayWrittenBackAsRead();
};

void TestTimeLabels::labelsAndStampsAsWritten_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<TimeStamp>("stamp");
    QTest::addColumn<bool>("kept");

    const TimeStamp noon = utcSeconds(2024, 3, 5, 12, 0, 9);
    // Qt's calendar has no year 0; 1970 years of the proleptic calendar.
    constexpr TimeStamp kYearZero = -62167219200;
    QTest::newRow("recorder's form") << QByteArray("7\t2024/03/05\t12:00:09\t1\r\n")
                                     << QByteArray("2024/03/05 12:00:09") << noon << false;
    QTest::newRow("fields after the ninth")
        << QByteArray("7\t2024/03/05\t12:00:09\t1\t2\t3\t4\t5\t6\tmore\tfields\r\n")
        << QByteArray("2024/03/05 12:00:09") << noon << false;
    QTest::newRow("date and time only") << QByteArray("7\t2024/03/05\t12:00:09")
                                        << QByteArray("2024/03/05 12:00:09") << noon << false;
    QTest::newRow("leap day") << QByteArray("7\t2024/02/29\t23:59:59\t1\r\n")
                              << QByteArray("2024/02/29 23:59:59")
                              << utcSeconds(2024, 2, 29, 23, 59, 59) << false;
    QTest::newRow("one-digit month, day and hour")
        << QByteArray("7\t2024/3/5\t9:00:09\t1\r\n") << QByteArray("2024/3/5 9:00:09")
        << utcSeconds(2024, 3, 5, 9, 0, 9) << true;
    QTest::newRow("blanks around") << QByteArray("7\t 2024/03/05\t12:00:09 \t1\r\n")
                                   << QByteArray(" 2024/03/05 12:00:09 ") << noon << true;
    QTest::newRow("no time field")
        << QByteArray("7\t2024/03/05\r\n") << QByteArray() << kNoTime << true;
    QTest::newRow("empty date and time")
        << QByteArray("7\t\t\t1\r\n") << QByteArray(" ") << kNoTime << true;
    QTest::newRow("no such day") << QByteArray("7\t2023/02/29\t10:00:00\t1\r\n")
                                 << QByteArray("2023/02/29 10:00:00") << kNoTime << true;
    QTest::newRow("no such hour") << QByteArray("7\t2024/03/05\t24:00:00\t1\r\n")
                                  << QByteArray("2024/03/05 24:00:00") << kNoTime << true;
    QTest::newRow("no such minute") << QByteArray("7\t2024/03/05\t12:60:00\t1\r\n")
                                    << QByteArray("2024/03/05 12:60:00") << kNoTime << true;
    QTest::newRow("heading") << QByteArray("No.\tDate\tTime\tT.SV\r\n") << QByteArray("Date Time")
                             << kNoTime << true;
    QTest::newRow("Big5 bytes in the date")
        << QByteArray("7\t2024\xa6~03/05\t12:00:09\t1\r\n") << QByteArray("2024\xa6~03/05 12:00:09")
        << kNoTime << true;
    QTest::newRow("a hundred years later")
        << QByteArray("7\t2124/03/01\t10:00:00\t1\r\n") << QByteArray("2124/03/01 10:00:00")
        << utcSeconds(2124, 3, 1, 10, 0, 0) << false;
    QTest::newRow("a hundred years earlier")
        << QByteArray("7\t1924/03/01\t10:00:00\t1\r\n") << QByteArray("1924/03/01 10:00:00")
        << utcSeconds(1924, 3, 1, 10, 0, 0) << false;
    QTest::newRow("first and last second of the calendar's years")
        << QByteArray("7\t0000/01/01\t00:00:00\t1\r\n8\t9999/12/31\t23:59:59\t1\r\n")
        << QByteArray("0000/01/01 00:00:00") << kYearZero << false;
}

void TestTimeLabels::labelsAndStampsAsWritten()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, label);
    QFETCH(TimeStamp, stamp);
    QFETCH(bool, kept);
    // The line among others of the recorder's form, after the first line of
    // its file, as read, as appended to a followed file's records (the new
    // records from a base of their own) and as joined from a second file.
    QList<ShownTime> wanted{{"2024/03/01 10:00:00", utcSeconds(2024, 3, 1, 10, 0, 0)},
                            {"2024/03/02 10:00:00", utcSeconds(2024, 3, 2, 10, 0, 0)},
                            {label, stamp}};
    if (line.count('\r') == 2)
        wanted.append({"9999/12/31 23:59:59", utcSeconds(9999, 12, 31, 23, 59, 59)});
    const QByteArray later = kNextDayLine + line;

    for (const int pieces : {1, 3}) {
        const RecordSet records = read(kFirstLine + later, pieces);
        checkShown(records, wanted);
        QCOMPARE(records.timeLabel.keptCount(), kept ? 1 : 0);
    }

    RecordSet followed = read(kFirstLine);
    followed.append(read(later), {});
    checkShown(followed, wanted);

    QTemporaryDir folder;
    writeTestFile(folder.filePath("a.DAT"), kFirstLine);
    writeTestFile(folder.filePath("b.DAT"), later);
    RecordSet joined;
    JoinedFiles files;
    QCOMPARE(
        joinRecordFiles({folder.filePath("a.DAT"), folder.filePath("b.DAT")}, joined, files).result,
        RecordFileResult::Replaced);
    checkShown(joined, wanted);
}

void TestTimeLabels::stampsBeyondInt32FromTheBase()
{
    // Held from the first stamp, 2024/03/01: the narrow form reaches
    // about 68 years either way, the rest are held beside it.
    const TimeStamp base = utcSeconds(2024, 3, 1, 10, 0, 0);
    constexpr TimeStamp most = std::numeric_limits<NarrowStamp>::max();
    constexpr TimeStamp least = std::numeric_limits<NarrowStamp>::min();
    const std::vector<TimeStamp> stamps{kNoTime,
                                        base,
                                        base + least - 1,
                                        base + least,
                                        base + least + 1,
                                        base + least + 2,
                                        utcSeconds(1900, 1, 1, 0, 0, 0),
                                        base - 1,
                                        base + most,
                                        base + most + 1,
                                        utcSeconds(2100, 1, 1, 0, 0, 0),
                                        kNoTime};
    CompactStamps column;
    for (const TimeStamp stamp : stamps)
        column.push_back(stamp);
    QVERIFY(std::equal(column.begin(), column.end(), stamps.begin(), stamps.end()));
    const StampSpan tail = column.view().subspan(6, 5);
    QVERIFY(std::equal(tail.begin(), tail.end(), stamps.begin() + 6, stamps.begin() + 11));
    QCOMPARE(tail.front(), stamps[6]);
    QCOMPARE(tail.back(), stamps[10]);

    // Appended to a column of another base, every stamp is told from it.
    CompactStamps other;
    other.push_back(utcSeconds(2090, 1, 1, 0, 0, 0));
    other.append(column);
    QCOMPARE(other.size(), stamps.size() + 1);
    QVERIFY(std::equal(other.begin() + 1, other.end(), stamps.begin(), stamps.end()));
    CompactStamps empty;
    empty.append(column);
    QVERIFY(empty == column);

    // Searched by the standard algorithms as the chart and the range do.
    const std::vector<TimeStamp> rising{base - most - 5, base, base + 60, base + most + 5};
    CompactStamps sorted;
    for (const TimeStamp stamp : rising)
        sorted.push_back(stamp);
    for (const TimeStamp at : {base - most - 6, base - most - 5, base + 1, base + most + 5}) {
        const StampSpan view = sorted;
        QCOMPARE(std::lower_bound(view.begin(), view.end(), at) - view.begin(),
                 std::lower_bound(rising.begin(), rising.end(), at) - rising.begin());
    }
}

void TestTimeLabels::everyDayWrittenBackAsRead()
{
    // Each day of two centuries, leap days and century years among them,
    // and both ends of the calendar's years: the label made from the stamp
    // is the text it was read from.
    const auto check = [](const QDate& day) {
        const QByteArray date = day.toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
        const TimeStamp stamp = exactTimeStampOf(date.toStdString(), "12:34:56");
        QCOMPARE(stamp, utcSeconds(day.year(), day.month(), day.day(), 12, 34, 56));
        const TimeLabelText text = timeLabelOf(stamp);
        QCOMPARE(QByteArray(text.data(), qsizetype(text.size())), date + " 12:34:56");
    };
    for (QDate day(1900, 1, 1); day.year() < 2100; day = day.addDays(1))
        check(day);
    check(QDate(1, 1, 1));
    check(QDate(9999, 12, 31));
}

QTEST_GUILESS_MAIN(TestTimeLabels)
#include "test_time_labels.moc"
