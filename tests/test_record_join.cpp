// Several record files read into one record set in time order, each record
// mapped back to its file and its record number.
#include "records/record_join.h"
#include "records/record_numbers.h"
#include "test_files.h"

#include <QFileInfo>
#include <QTest>

// Qt Test stores table values as QVariant, so a type of one's own needs a metatype before it can
// be a column. The gapsBefore column needs this one, and the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<qsizetype>)

namespace {

QString joinFixture(const QString& name)
{
    return fixturePath(QStringLiteral("join/") + name);
}

// Keeps the order of the names, so a result can be compared directly with JoinedFiles::paths(),
// where order counts.
QStringList joinFixtures(const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths.append(joinFixture(name));
    return paths;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once for each row
// there; renaming one without the other leaves QFETCH without its columns. The slots build their
// own record sets, so none depends on another having run.
class TestRecordJoin : public QObject {
    Q_OBJECT
private slots:
    void readsRecordNumbers_data();
    void readsRecordNumbers();
    void numbersCountUpInRuns();
    void fieldsNumberAsTheirNumbers();
    void readerKeepsRecordNumbers_data();
    void readerKeepsRecordNumbers();
    void joinsInTimeOrder_data();
    void joinsInTimeOrder();
    void failedFileFailsTheJoin();
    void filesWithoutRecordsAreLeftOut();
    void namesFilesAndRecords();
};

void TestRecordJoin::readsRecordNumbers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("number");
    const qint64 none = RecordNumbers::kNoNumber;
    QTest::newRow("digits") << "86400" << qint64(86400);
    QTest::newRow("blanks around") << " 12 " << qint64(12);
    QTest::newRow("signed") << "-3" << qint64(-3);
    QTest::newRow("heading") << "No." << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("lone sign") << "+" << none;
    QTest::newRow("fraction") << "1.5" << none;
    // Nineteen digits count as no number even though this value is below the qint64 maximum of
    // about 9.22e18.
    QTest::newRow("too long to fit") << "1234567890123456789" << none;
}

void TestRecordJoin::readsRecordNumbers()
{
    QFETCH(QString, field);
    QFETCH(qint64, number);
    QCOMPARE(RecordNumbers::numberOf(field.toStdString()), number);
}

// Checks the values and how they are stored: a run goes on while each number is one more than the
// last, and records without a number next to each other share a run.
void TestRecordJoin::numbersCountUpInRuns()
{
    const qint64 none = RecordNumbers::kNoNumber;
    RecordNumbers numbers;
    // Three runs so far: the two without a number, 1 to 3, and 7 to 8.
    for (const qint64 n : {none, none, qint64(1), qint64(2), qint64(3), qint64(7), qint64(8)})
        numbers.append(n);
    RecordNumbers more;
    for (const qint64 n : {qint64(9), qint64(10), qint64(1)})
        more.append(n);
    // Joining two lists must also join the runs that meet: 9 and 10 extend 7 to 8, and only the
    // final 1 opens a new run, which makes four.
    numbers.appendNumbers(more);
    const std::vector<qint64> expected{none, none, 1, 2, 3, 7, 8, 9, 10, 1};
    QCOMPARE(numbers.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers.at(i), expected[static_cast<size_t>(i)]);
    // 9 and 10 go on from 7, 8: no run of their own.
    QCOMPARE(numbers.runCount(), qsizetype(4));
}

// The order of the fields matters, as each is taken against the one before it. 9 to 10 and 99 to
// 100 gain a digit, and the last three lie at the limit of 18 and 19 digits.
void TestRecordJoin::fieldsNumberAsTheirNumbers()
{
    // Fields that go on from the last record in plain digits and every
    // kind that does not: each numbers the record as its number does.
    const std::vector<std::string> fields{"7",
                                          "8",
                                          "9",
                                          " 10",
                                          "11 ",
                                          "+12",
                                          "13",
                                          "No.",
                                          "No.",
                                          "14",
                                          "-1",
                                          "0",
                                          "1",
                                          "3",
                                          "4",
                                          "",
                                          "5",
                                          "6",
                                          "7.5",
                                          "8",
                                          "9",
                                          "10",
                                          "x11",
                                          "12",
                                          "013",
                                          "14",
                                          "99",
                                          "100",
                                          "123456789012345678",
                                          "123456789012345679",
                                          "1234567890123456780"};
    // The list built through numberOf() is the yardstick. This test shows only that both ways
    // agree; readsRecordNumbers pins the numbers themselves.
    RecordNumbers fromFields, fromNumbers;
    for (const std::string& field : fields) {
        fromFields.appendField(field);
        fromNumbers.append(RecordNumbers::numberOf(field));
    }
    QCOMPARE(fromFields.size(), fromNumbers.size());
    // Equal values alone would not show a run broken where it should have gone on, so the run
    // counts are compared too.
    QCOMPARE(fromFields.runCount(), fromNumbers.runCount());
    for (qsizetype i = 0; i < fromFields.size(); ++i)
        QCOMPARE(fromFields.at(i), fromNumbers.at(i));
}

void TestRecordJoin::readerKeepsRecordNumbers_data()
{
    QTest::addColumn<int>("pieces");
    QTest::newRow("one piece") << 1;
    QTest::newRow("pieces side by side") << 3;
}

// The expected numbers are the same for every row: splitting a file into pieces must not change or
// reorder them.
void TestRecordJoin::readerKeepsRecordNumbers()
{
    QFETCH(int, pieces);
    RecordSet records;
    QCOMPARE(readRecordFile(joinFixture("day4.DAT"), records, pieces), RecordFileResult::Replaced);
    // The heading line is kept as a record without a number, hence four entries.
    const std::vector<qint64> expected{RecordNumbers::kNoNumber, 10, 11, 20};
    QCOMPARE(records.numbers.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < records.numbers.size(); ++i)
        QCOMPARE(records.numbers.at(i), expected[static_cast<size_t>(i)]);

    // Appended records are numbered on.
    RecordSet more;
    QCOMPARE(readRecordFile(joinFixture("day1.DAT"), more), RecordFileResult::Replaced);
    records.append(more, {});
    QCOMPARE(records.numbers.size(), records.size());
    // The four records of day4 take 0 to 3, so the three of day1 land on 4 to 6 and keep the
    // numbers of their own file.
    QCOMPARE(records.numbers.at(4), qint64(1));
    QCOMPARE(records.numbers.at(6), qint64(3));
}

void TestRecordJoin::joinsInTimeOrder_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<std::vector<qsizetype>>("gapsBefore");

    // day1 ends at 23:59 on the 1st, day2 goes on at 00:00 on the 2nd; day4
    // starts two days later; notime has no date that reads.
    QTest::newRow("by first time, not as picked")
        << QStringList{"day2.DAT", "day1.DAT"} << QStringList{"day1.DAT", "day2.DAT"}
        << std::vector<qsizetype>{};
    // A gap is named by the last record before it, not the first one after: day1 holds records 0
    // to 2, so the gap is at 2.
    QTest::newRow("the days between are a gap")
        << QStringList{"day1.DAT", "day4.DAT"} << QStringList{"day1.DAT", "day4.DAT"}
        << std::vector<qsizetype>{2};
    QTest::newRow("without a time: after the others, as picked")
        << QStringList{"notime.DAT", "day4.DAT", "day2.DAT"}
        << QStringList{"day2.DAT", "day4.DAT", "notime.DAT"} << std::vector<qsizetype>{2};
}

// Reads each file again on its own and uses that as the yardstick for its share of the joined set.
void TestRecordJoin::joinsInTimeOrder()
{
    QFETCH(QStringList, picked);
    QFETCH(QStringList, order);
    QFETCH(std::vector<qsizetype>, gapsBefore);

    RecordSet records;
    JoinedFiles files;
    const JoinOutcome outcome = joinRecordFiles(joinFixtures(picked), records, files);
    QCOMPARE(outcome.result, RecordFileResult::Replaced);
    QCOMPARE(files.paths(), joinFixtures(order));

    // Where the next file has to start. Adding each file's size shows that the files follow each
    // other without holes or overlap.
    qsizetype first = 0;
    for (const JoinedFile& file : files.files) {
        RecordSet alone;
        QCOMPARE(readRecordFile(file.path, alone), RecordFileResult::Replaced);
        QCOMPARE(file.firstRecord, first);
        QCOMPARE(file.count, alone.size());
        QCOMPARE(file.bytes, QFileInfo(file.path).size());
        QCOMPARE(file.name, QFileInfo(file.path).fileName());
        // Each record is the file's own, with its number, and maps back to it.
        for (qsizetype i = 0; i < alone.size(); ++i) {
            QCOMPARE(records.label(first + i), alone.label(i));
            QCOMPARE(records.values[TempPV][static_cast<size_t>(first + i)],
                     alone.values[TempPV][static_cast<size_t>(i)]);
            QCOMPARE(records.numbers.at(first + i), alone.numbers.at(i));
            // The distance from the first element is the file's index. This works only because the
            // loop variable is a reference into the vector; a copy would have an unrelated
            // address.
            QCOMPARE(files.fileOf(first + i), qsizetype(&file - files.files.data()));
        }
        first += alone.size();
    }
    QCOMPARE(records.size(), first);
    QCOMPARE(records.numbers.size(), first);
    QCOMPARE(records.timeStamps.size(), size_t(first));
    // One past the last record belongs to no file.
    QCOMPARE(files.fileOf(first), qsizetype(-1));
    QCOMPARE(records.summaries[TempPV].size(), first);

    std::vector<qsizetype> found;
    for (const TimeGap& gap : records.gaps)
        found.push_back(gap.before);
    QCOMPARE(found, gapsBefore);
}

// A good join comes first, so that there is something the failed one could spoil.
void TestRecordJoin::failedFileFailsTheJoin()
{
    RecordSet records;
    JoinedFiles files;
    QCOMPARE(joinRecordFiles(joinFixtures({"day1.DAT"}), records, files).result,
             RecordFileResult::Replaced);
    const JoinedFiles before = files;

    // The missing file comes after a readable one, so the join fails although part of its input
    // can be read.
    const QString missing = joinFixture("missing.DAT");
    const JoinOutcome outcome = joinRecordFiles({joinFixture("day2.DAT"), missing}, records, files);
    QCOMPARE(outcome.result, RecordFileResult::Unreadable);
    QCOMPARE(outcome.failedPath, missing);
    QCOMPARE(files, before);
    QCOMPARE(records.size(), qsizetype(3));
    // day2 also has three records, so the size alone could not tell it from day1; the first label
    // can.
    QCOMPARE(records.label(0), QStringLiteral("2026/12/01 23:57:00"));
}

void TestRecordJoin::filesWithoutRecordsAreLeftOut()
{
    RecordSet records;
    JoinedFiles files;
    QCOMPARE(joinRecordFiles(joinFixtures({"notes.DAT", "day1.DAT"}), records, files).result,
             RecordFileResult::Replaced);
    QCOMPARE(files.paths(), joinFixtures({"day1.DAT"}));
    // With no file left that has records, the join reports so, and the list from the join before
    // stays.
    QCOMPARE(joinRecordFiles(joinFixtures({"notes.DAT"}), records, files).result,
             RecordFileResult::NoRecords);
    QCOMPARE(files.paths(), joinFixtures({"day1.DAT"}));
}

void TestRecordJoin::namesFilesAndRecords()
{
    RecordSet records;
    JoinedFiles files;
    QCOMPARE(joinRecordFiles(joinFixtures({"day1.DAT", "day2.DAT", "day4.DAT", "notime.DAT"}),
                             records, files)
                 .result,
             RecordFileResult::Replaced);
    // Records 0-2 day1, 3-5 day2, 6-9 day4 (6 its heading), 10 notime.
    QCOMPARE(recordOriginText(files, records.numbers, 4), QStringLiteral("day2.DAT  編號 2"));
    // Record 9 is the fourth of day4, whose records start at 6. The number shown is the one in the
    // file, 20, not the position.
    QCOMPARE(recordOriginText(files, records.numbers, 9), QStringLiteral("day4.DAT  編號 20"));
    // The heading has no number, so only the file name is given.
    QCOMPARE(recordOriginText(files, records.numbers, 6), QStringLiteral("day4.DAT"));
    // The last record is 10; a position past it gives an empty text.
    QCOMPARE(recordOriginText(files, records.numbers, 11), QString());

    QCOMPARE(fileNamesText(files, 1, 2), QStringLiteral("day1.DAT"));
    QCOMPARE(fileNamesText(files, 2, 8), QStringLiteral("day1.DAT, day2.DAT, day4.DAT"));
    // Both ends of the range count, as notime has only record 10. Three names are listed in full,
    // while four shrink to the first, the last and the count.
    QCOMPARE(fileNamesText(files, 0, 10), QStringLiteral("day1.DAT – notime.DAT (4 個檔案)"));
}

// Runs the tests with a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestRecordJoin)
#include "test_record_join.moc"
