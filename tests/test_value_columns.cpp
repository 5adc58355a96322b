// Value columns in compact forms read back every value bit for bit as the
// number rule reads its text, whatever form a file's first block chose and
// whatever values come later, appended or joined.
#include "records/record_file.h"
#include "records/record_join.h"
#include "records/text_number.h"
#include "records/value_column.h"
#include "records/value_encoder.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(ValueFormat)

namespace {

constexpr ValueFormat kTenths{ValueForm::Int16, 1};

bool sameBits(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

// A record file of one record per row of `fields`, each row's texts the
// values of its series in order (fewer than six: the line ends early).
QByteArray recordFile(const std::vector<std::vector<std::string>>& rows)
{
    QByteArray bytes;
    for (size_t k = 0; k < rows.size(); ++k) {
        bytes += QByteArray::number(qulonglong(k + 1)) + "\t2026/12/01\t00:00:00";
        for (const std::string& field : rows[k])
            bytes += '\t' + QByteArray::fromStdString(field);
        bytes += "\r\n";
    }
    return bytes;
}

// Every value of `records` is the number its field's text reads (0 for a
// field the line lacks), bit for bit, and the summaries answer as over
// those doubles.
void compareWithFields(const RecordSet& records, const std::vector<std::vector<std::string>>& rows)
{
    QCOMPARE(records.size(), qsizetype(rows.size()));
    for (size_t s = 0; s < SeriesCount; ++s) {
        std::vector<double> expected;
        for (const auto& row : rows)
            expected.push_back(s < row.size() ? textToNumber(std::string_view(row[s])) : 0.0);
        const ValueColumn& column = records.values[s];
        for (size_t k = 0; k < rows.size(); ++k) {
            if (sameBits(column[qsizetype(k)], expected[k]))
                continue;
            const std::string field = s < rows[k].size() ? rows[k][s] : "(none)";
            QFAIL(qPrintable(QStringLiteral("series %1 record %2 '%3' read %4")
                                 .arg(s)
                                 .arg(k)
                                 .arg(QString::fromStdString(field))
                                 .arg(column[qsizetype(k)], 0, 'g', 17)));
        }
        std::vector<double> decoded(expected.size());
        column.span().decode(0, decoded.size(), decoded.data());
        QVERIFY(std::equal(decoded.begin(), decoded.end(), expected.begin(), sameBits));
        // As a summary of the doubles themselves answers, over a stretch
        // off the blocks' bounds too.
        SeriesSummary overDoubles;
        overDoubles.build(expected);
        const auto count = qsizetype(expected.size());
        for (const qsizetype from : {qsizetype(0), count / 3 + 5}) {
            const SeriesStatistics got = records.summaries[s].statistics(column, from, count);
            const SeriesStatistics want = overDoubles.statistics(expected, from, count);
            QCOMPARE(got.count, want.count);
            QVERIFY(sameBits(got.sum, want.sum));
            QVERIFY(sameBits(got.min, want.min) && sameBits(got.max, want.max));
            const RunExtremes extremes = records.summaries[s].extremes(column, from, count);
            QCOMPARE(extremes.lowAt, overDoubles.extremes(expected, from, count).lowAt);
            QCOMPARE(extremes.highAt, overDoubles.extremes(expected, from, count).highAt);
        }
    }
}

// Fields of many forms, drawn at random: mostly plain numbers of a few
// decimals, and now and then one that no compact form holds as it stands.
std::string randomField(std::mt19937& random, double scale)
{
    static const char* const odd[] = {
        "-0",      "-0.0",           "+1.5", "1E3",   "1d-2", "&H10", "&HFFFF",
        " 25.5",   "2 5.5",          "25,5", "1e400", "abc",  "",     "99999999999999999",
        "-3276.8", "0.123456789012", "12abc"};
    const auto pick = random() % 512;
    if (pick < std::size(odd))
        return odd[pick];
    const int decimals = int(random() % 5);
    const double value = std::ldexp(double(random() % 20001) - 10000.0, -2) * scale;
    std::string text = QString::number(value, 'f', decimals).toStdString();
    return text;
}

std::vector<std::vector<std::string>> randomRows(size_t count, std::mt19937& random, double scale)
{
    std::vector<std::vector<std::string>> rows(count);
    for (auto& row : rows) {
        const size_t fields = random() % 20 == 0 ? random() % SeriesCount : size_t(SeriesCount);
        for (size_t s = 0; s < fields; ++s)
            row.push_back(randomField(random, scale));
    }
    return rows;
}

// `count` rows whose six fields are all `text`.
std::vector<std::vector<std::string>> sameRows(size_t count, const std::string& text)
{
    return std::vector<std::vector<std::string>>(count,
                                                 std::vector<std::string>(SeriesCount, text));
}

RecordSet readRows(const std::vector<std::vector<std::string>>& rows, int pieces = 1,
                   qsizetype blockBytes = RecordFileBlockBytes)
{
    RecordSet records;
    const QByteArray bytes = recordFile(rows);
    if (readRecordBytes(std::string_view(bytes.constData(), size_t(bytes.size())), records, pieces,
                        {}, blockBytes) != RecordFileResult::Replaced)
        qFatal("record bytes not read");
    return records;
}

} // namespace

class TestValueColumns : public QObject {
    Q_OBJECT
private slots:
    void keepsEachValueExactly_data();
    void keepsEachValueExactly();
    void missingValuesStayMissing();
    void readsFilesBitForBit_data();
    void readsFilesBitForBit();
    void plainFileTakesTheSmallestForm();
    void appendingWidensOnlyForManyMisfits();
    void joinsFilesOfDifferentForms();
};

void TestValueColumns::keepsEachValueExactly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<ValueFormat>("format");
    QTest::addColumn<bool>("fits");
    const ValueFormat hundredths{ValueForm::Int16, 2};
    const ValueFormat nanos{ValueForm::Int32, 9};
    const struct {
        const char* field;
        ValueFormat format;
        bool fits;
    } cases[] = {
        {"25.5", kTenths, true},
        {"-25.5", kTenths, true},
        {"25", kTenths, true},
        {"25.50", kTenths, true}, // more decimals, but only zeros
        {"0", kTenths, true},
        {"-0", kTenths, false}, // reads -0, which no integer gives
        {"-0.0", kTenths, false},
        {"+1.5", kTenths, true},
        {"1E3", kTenths, true},
        {"1d-2", kTenths, false},
        {"&H10", kTenths, true},
        {"&HFFFF", kTenths, true},
        {"2 5.5", kTenths, true},
        {"25,5", kTenths, true},
        {"", kTenths, true},
        {"abc", kTenths, true},
        {"1e400", kTenths, true}, // beyond range: reads 0
        {"3276.7", kTenths, true},
        {"3276.8", kTenths, false},
        {"-3276.7", kTenths, true},
        {"-3276.8", kTenths, false}, // the raw code of a misfit
        {"0.05", kTenths, false},
        {"0.3", {ValueForm::Int16, 0}, false},
        {"327.67", hundredths, true},
        {"1234567890123456", {ValueForm::Int32, 0}, false},
        {"0.1", nanos, true},
        {"2.147483647", nanos, true},
        {"2.147483648", nanos, false},
        {"-2.147483648", nanos, false},
        {"-0", {}, true},
        {"1e-300", {}, true},
    };
    for (const auto& c : cases)
        QTest::addRow("%s in %d/%d", c.field, int(c.format.form), c.format.decimals)
            << QString::fromLatin1(c.field) << c.format << c.fits;
}

void TestValueColumns::keepsEachValueExactly()
{
    QFETCH(QString, field);
    QFETCH(ValueFormat, format);
    QFETCH(bool, fits);
    const std::string text = field.toStdString();
    const double expected = textToNumber(std::string_view(text));
    // The reader's road from the text and the road from a double agree.
    const ValueEncoder encoder(format);
    if (format.form != ValueForm::Double) {
        qint64 raw = 0;
        double value = 0.0;
        QCOMPARE(encoder.encode(std::string_view(text), raw, value), fits);
        if (fits)
            QVERIFY(sameBits(double(raw) / kPowersOfTen[format.decimals], expected));
        else
            QVERIFY(sameBits(value, expected));
    }
    ValueColumn column(format);
    column.push_back(1.0);
    column.push_back(expected);
    column.push_back(2.0);
    QCOMPARE(column.misfits().size(), fits ? 0 : 1);
    QVERIFY(sameBits(column[1], expected));
    QCOMPARE(column[0], 1.0);
    QCOMPARE(column[2], 2.0);
    // Decoded many at a time, each as read one by one.
    double decoded[3];
    column.span().decode(0, 3, decoded);
    QVERIFY(sameBits(decoded[1], expected));
    QCOMPARE(decoded[0], 1.0);
    QCOMPARE(decoded[2], 2.0);
}

void TestValueColumns::missingValuesStayMissing()
{
    // The chart's placeholder points are NaN: a compact column keeps them.
    ValueColumn column(kTenths);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    column.append(std::vector<double>{25.5, nan, -1.0});
    QCOMPARE(column.misfits().size(), 1);
    QVERIFY(std::isnan(column[1]));
    QCOMPARE(column[2], -1.0);
}

void TestValueColumns::readsFilesBitForBit_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<qsizetype>("blockBytes");
    QTest::addColumn<double>("laterScale");
    // Small blocks: the form is chosen from a hundred lines, and values later
    // in the file outgrow it.
    QTest::newRow("whole file, one piece") << 1 << RecordFileBlockBytes << 1.0;
    QTest::newRow("small first block, larger values later") << 1 << qsizetype(8192) << 1000.0;
    QTest::newRow("three pieces, larger values later") << 3 << qsizetype(8192) << 1000.0;
    QTest::newRow("four pieces, smaller values later") << 4 << qsizetype(16384) << 0.001;
}

void TestValueColumns::readsFilesBitForBit()
{
    QFETCH(int, pieces);
    QFETCH(qsizetype, blockBytes);
    QFETCH(double, laterScale);
    std::mt19937 random(2027);
    auto rows = randomRows(3000, random, 1.0);
    const auto later = randomRows(3000, random, laterScale);
    rows.insert(rows.end(), later.begin(), later.end());
    const RecordSet records = readRows(rows, pieces, blockBytes);
    for (const ValueColumn& column : records.values) {
        QCOMPARE(column.format().form, ValueForm::Int32);
        QVERIFY(!column.misfits().isEmpty());
    }
    compareWithFields(records, rows);
}

void TestValueColumns::plainFileTakesTheSmallestForm()
{
    // A recorder's tenths: two bytes a value, nothing kept beside.
    std::vector<std::vector<std::string>> rows;
    for (int k = 0; k < 2000; ++k) {
        const std::string tenths = QString::number(k % 900 / 10.0 - 20.0, 'f', 1).toStdString();
        rows.push_back({tenths, tenths, "100", "60.5", "-0.5", "0"});
    }
    const RecordSet records = readRows(rows);
    for (const ValueColumn& column : records.values) {
        QCOMPARE(column.format().form, ValueForm::Int16);
        QVERIFY(column.misfits().isEmpty());
        QVERIFY(column.memoryUsed() < 3 * column.size());
    }
    QCOMPARE(records.values[TempSV].format().decimals, 1);
    compareWithFields(records, rows);
}

void TestValueColumns::appendingWidensOnlyForManyMisfits()
{
    // Read whole, the columns keep room for 15 + 64 records more.
    const auto rows = sameRows(1000, "25.5");
    const RecordSet shown = readRows(rows);
    QCOMPARE(shown.values[TempPV].format(), kTenths);

    // A few odd values go beside the column, in the room it has.
    const auto odd = sameRows(2, "12345.678");
    const RecordSet few = readRows(odd);
    QVERIFY(shown.hasRoomFor(few));
    RecordSet grown = shown;
    grown.append(few, {});
    QCOMPARE(grown.values[TempPV].format(), kTenths);
    auto all = rows;
    all.insert(all.end(), odd.begin(), odd.end());
    compareWithFields(grown, all);

    // Many would fit the room but not the form: a wider one is made off
    // the shown records, and the append then moves nothing.
    const auto wide = sameRows(75, "-12345.678");
    const RecordSet many = readRows(wide);
    QVERIFY(!shown.hasRoomFor(many));
    RecordSet copy = shown;
    copy.makeRoomFor(many);
    QVERIFY(copy.hasRoomFor(many));
    QCOMPARE(copy.values[TempPV].format(), (ValueFormat{ValueForm::Int32, 3}));
    const void* const before = copy.values[TempPV].data();
    copy.append(many, {});
    QCOMPARE(copy.values[TempPV].data(), before);
    all = rows;
    all.insert(all.end(), wide.begin(), wide.end());
    compareWithFields(copy, all);
}

void TestValueColumns::joinsFilesOfDifferentForms()
{
    QTemporaryDir folder;
    const QString tenths = folder.filePath(QStringLiteral("a.DAT"));
    const QString large = folder.filePath(QStringLiteral("b.DAT"));
    const auto first = sameRows(300, "25.5");
    const auto second = sameRows(300, "1234.56");
    writeTestFile(tenths, recordFile(first));
    writeTestFile(large, recordFile(second));
    RecordSet records;
    JoinedFiles files;
    QCOMPARE(joinRecordFiles({tenths, large}, records, files).result, RecordFileResult::Replaced);
    for (const ValueColumn& column : records.values) {
        QCOMPARE(column.format().decimals, 2);
        QVERIFY(column.format().form != ValueForm::Double);
        QVERIFY(column.misfits().isEmpty());
    }
    auto all = first;
    all.insert(all.end(), second.begin(), second.end());
    compareWithFields(records, all);
}

QTEST_GUILESS_MAIN(TestValueColumns)
#include "test_value_columns.moc"
