#include "records/line_reader.h"
#include "records/record_file.h"
#include "records/record_line.h"
#include "records/text_number.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using Lines = QList<QByteArray>;
using Rows = QList<QList<double>>;

namespace {

Lines labelsOf(const RecordSet& records)
{
    Lines labels;
    for (qsizetype i = 0; i < records.timeLabel.size(); ++i) {
        const std::string bytes = records.labelBytes(i);
        labels.append(QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
    return labels;
}

// The six values of every record, one row per record.
Rows rowsOf(const RecordSet& records)
{
    Rows rows;
    for (qsizetype i = 0; i < records.size(); ++i) {
        QList<double> row;
        for (const auto& series : records.values)
            row.append(series[size_t(i)]);
        rows.append(row);
    }
    return rows;
}

// Every value array as long as the labels, and summarised as it is now,
// after the pieces were joined: its summary answers as one built afresh
// over its values.
void verifyOneLength(const RecordSet& records)
{
    const qsizetype count = records.timeLabel.size();
    for (size_t s = 0; s < SeriesCount; ++s) {
        const ValueColumn& values = records.values[s];
        const SeriesSummary& summary = records.summaries[s];
        QCOMPARE(qsizetype(values.size()), count);
        QCOMPARE(summary.size(), count);
        SeriesSummary afresh;
        afresh.build(values);
        for (const auto& [from, to] :
             {std::pair{qsizetype(0), count}, std::pair{count / 3, count - count / 5}}) {
            const RunExtremes extremes = summary.extremes(values, from, to);
            const RunExtremes expectedExtremes = afresh.extremes(values, from, to);
            QCOMPARE(extremes.lowAt, expectedExtremes.lowAt);
            QCOMPARE(extremes.highAt, expectedExtremes.highAt);
            const SeriesStatistics statistics = summary.statistics(values, from, to);
            const SeriesStatistics expectedStatistics = afresh.statistics(values, from, to);
            QCOMPARE(statistics.count, expectedStatistics.count);
            QCOMPARE(statistics.sum, expectedStatistics.sum);
        }
    }
}

// A record file of `count` records whose labels and values tell the file
// (`tag`) and the record apart.
QByteArray numberedRecords(int count, int tag)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i + 1) + "\tfile" + QByteArray::number(tag) + "\t" +
                 QByteArray::number(i) + "\t" + QByteArray::number(tag) + "\t1\t2\t3\t4\t" +
                 QByteArray::number(i) + "\r\n";
    return bytes;
}

// Lines of random fields and line ends: records, short and long lines,
// lines without a TAB, empty lines, CR alone, CR LF, lone LFs inside
// lines, numbers in odd spellings and bytes outside ASCII. `ends` are the
// line ends to draw from; the last line keeps its end only when
// `finalEnd` is set.
QByteArray randomLines(unsigned seed, int lines, const QList<QByteArray>& ends, bool finalEnd)
{
    static const QList<QByteArray> fields = {"",      "25.5",     "-1",   " 3 ",  "abc",
                                             "1e3",   "\xff\xfe", "&H10", "7\n8", "2024/03/01",
                                             "10:00", "-",        "12,5", "\n",   "0.001"};
    std::mt19937 random(seed);
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        const int fieldCount = static_cast<int>(random() % 12);
        for (int f = 0; f < fieldCount; ++f) {
            if (f > 0)
                bytes += '\t';
            bytes += fields[static_cast<qsizetype>(random() % fields.size())];
        }
        if (i + 1 < lines || finalEnd)
            bytes += ends[static_cast<qsizetype>(random() % ends.size())];
    }
    return bytes;
}

// What reading the file must give, however it is cut: its lines read one
// by one and cut plainly at their TABs.
struct PlainReading {
    RecordFileResult result = RecordFileResult::NoRecords;
    Lines labels;
    Rows rows;
};

PlainReading readPlainly(const QString& path)
{
    PlainReading reading;
    LineReader reader;
    if (!reader.open(path))
        return {RecordFileResult::Unreadable, {}, {}};
    std::string_view line;
    while (reader.next(line)) {
        const QList<QByteArray> fields =
            QByteArray(line.data(), qsizetype(line.size())).split('\t');
        if (fields.size() < 2)
            continue;
        reading.labels.append(fields.size() > 2 ? fields[1] + ' ' + fields[2] : QByteArray());
        QList<double> row;
        for (qsizetype f = 3; f < 9; ++f)
            row.append(f < fields.size() ? textToNumber(std::string_view(fields[f].constData(),
                                                                         size_t(fields[f].size())))
                                         : 0.0);
        reading.rows.append(row);
    }
    if (!reading.rows.isEmpty())
        reading.result = RecordFileResult::Replaced;
    return reading;
}

// A record whose line end starts `endAt` bytes into the file, followed by
// more lines: a line end placed across the end of a reader's block.
QByteArray lineEndAt(qsizetype endAt, unsigned seed)
{
    const QByteArray start = "1\t2024/03/01\t10:00\t1\t2\t3\t4\t5\t";
    return start + QByteArray(endAt - start.size(), '6') + "\r\n" +
           randomLines(seed, 200, {"\r\n", "\r"}, true);
}

} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT

private slots:
    void splitsLines_data();
    void splitsLines();
    void lineReaderReportsFailures();

    void readsRecords_data();
    void readsRecords();
    void keepsBytesOutsideTheEncoding();
    void replacesOrKeepsRecords_data();
    void replacesOrKeepsRecords();
    void laterFileReplacesWholeSet();
    void specialFilesAreNotRead_data();
    void specialFilesAreNotRead();
    void readsNoFurtherThanSizeAtOpen();
    void piecesReadAsOneStream_data();
    void piecesReadAsOneStream();
    void countsRecordLinesInStretches();
    void fieldsAtEveryPlaceInTheLine();
    void followedFileHoldsBackAnUnfinishedLine_data();
    void followedFileHoldsBackAnUnfinishedLine();
    void utf16FilesAreRefused_data();
    void utf16FilesAreRefused();

private:
    QTemporaryDir scratch_;
};

void TestRecordFile::splitsLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Lines>("expected");

    QTest::newRow("empty file") << QByteArray() << Lines{};
    QTest::newRow("no final end") << QByteArray("a\rbc") << Lines{"a", "bc"};
    QTest::newRow("final CR") << QByteArray("a\r") << Lines{"a"};
    QTest::newRow("final CR LF") << QByteArray("a\r\nbc\r\n") << Lines{"a", "bc"};
    QTest::newRow("lone LF stays in the line") << QByteArray("a\nb\r\nc\n") << Lines{"a\nb", "c\n"};
    QTest::newRow("only LFs") << QByteArray("a\nb\n") << Lines{"a\nb\n"};
    QTest::newRow("LF before CR") << QByteArray("a\n\r\n") << Lines{"a\n"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\r\n") << Lines{"", "", ""};
    QTest::newRow("second LF kept") << QByteArray("a\r\n\nb") << Lines{"a", "\nb"};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << Lines{"a", "", "b"};
    QTest::newRow("long line") << QByteArray(70, 'x') + "\r\ny" << Lines{QByteArray(70, 'x'), "y"};
}

// Every block size from 1 byte to more than the file puts each CR LF,
// sooner or later, across a block boundary and makes lines outgrow blocks.
void TestRecordFile::splitsLines()
{
    QFETCH(QByteArray, content);
    QFETCH(Lines, expected);

    const QString path = QDir(scratch_.path()).filePath("lines.DAT");
    writeTestFile(path, content);
    for (qsizetype blockSize = 1; blockSize <= content.size() + 1; ++blockSize) {
        LineReader reader(blockSize);
        QVERIFY(reader.open(path));
        Lines lines;
        std::string_view line;
        while (reader.next(line))
            lines.append(QByteArray(line.data(), qsizetype(line.size())));
        QVERIFY(!reader.failed());
        QVERIFY2(lines == expected, qPrintable(QStringLiteral("block size %1").arg(blockSize)));
        QCOMPARE(reader.position(), content.size());
    }
}

void TestRecordFile::lineReaderReportsFailures()
{
    std::string_view line;

    LineReader missing;
    QVERIFY(!missing.open(QDir(scratch_.path()).filePath("no such file.DAT")));
    QVERIFY(missing.failed());
    QVERIFY(!missing.next(line));

    LineReader folder;
    QVERIFY(!folder.open(scratch_.path()));
    QVERIFY(folder.failed());

    // A pseudo-file that claims no size is read no further than that.
    LineReader sizeless;
    QVERIFY(sizeless.open(QStringLiteral("/proc/self/mem")));
    QVERIFY(!sizeless.next(line));
    QVERIFY(!sizeless.failed());
}

void TestRecordFile::readsRecords_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Lines>("labels");
    QTest::addColumn<Rows>("values");

    QTest::newRow("title skipped, heading is record 0")
        << "title_heading.DAT" << Lines{"Date Time", "2024/03/01 10:00:00", "2024/03/01 10:00:10"}
        << Rows{{0, 0, 0, 0, 0, 0}, {25, 24.8, 30, 60, 58.5, 12}, {25, 24.9, 28, 60, 59.1, 10}};
    QTest::newRow("blank lines skipped, last line without end")
        << "blank_lines.DAT" << Lines{"2024/03/01 10:00:00", "2024/03/01 10:00:10"}
        << Rows{{25, 24, 30, 60, 58, 12}, {26, 25, 31, 61, 59, 13}};
    QTest::newRow("short lines and extra fields")
        << "short_and_long.DAT" << Lines{"", "A B", "A B", "A B", " ", "X Y"}
        << Rows{{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0},
                {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6}};
    QTest::newRow("numbers as the recorder may write them")
        << "number_fields.DAT" << Lines{"D T"} << Rows{{25.5, 25.5, 25, 1000, 0, 16}};
    // LF alone ends no line: the whole file is one record whose ninth
    // field runs across the LF into the next "line".
    QTest::newRow("lone LF file is one line")
        << "lone_lf.DAT" << Lines{"A B"} << Rows{{1, 2, 3, 4, 5, 62}};
}

void TestRecordFile::readsRecords()
{
    QFETCH(QString, fixture);
    QFETCH(Lines, labels);
    QFETCH(Rows, values);

    RecordSet records;
    QCOMPARE(readRecordFile(fixturePath(fixture), records), RecordFileResult::Replaced);
    verifyOneLength(records);
    QCOMPARE(labelsOf(records), labels);
    QCOMPARE(rowsOf(records), values);
}

// Bytes that are not valid UTF-8 neither crash the reader nor cost a line;
// the label keeps them as they were and decodes when shown.
void TestRecordFile::keepsBytesOutsideTheEncoding()
{
    RecordSet records;
    QCOMPARE(readRecordFile(fixturePath("invalid_bytes.DAT"), records), RecordFileResult::Replaced);
    verifyOneLength(records);
    QCOMPARE(labelsOf(records), (Lines{"2024/03/01 10:00\xff", "\xc3\x28 X"}));
    QCOMPARE(rowsOf(records), (Rows{{25.5, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 1, 1}}));
    QVERIFY(records.label(0).startsWith("2024/03/01 10:00"));
    QVERIFY(records.label(1).endsWith(" X"));
}

void TestRecordFile::replacesOrKeepsRecords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<RecordFileResult>("result");

    QTest::newRow("empty file") << fixturePath("empty.DAT") << RecordFileResult::NoRecords;
    QTest::newRow("notes without TABs")
        << fixturePath("notes_only.DAT") << RecordFileResult::NoRecords;
    QTest::newRow("missing file") << fixturePath("no such file.DAT")
                                  << RecordFileResult::Unreadable;
    QTest::newRow("folder") << fixturePath(".") << RecordFileResult::Unreadable;
    QTest::newRow("pseudo-file of no size") << "/proc/self/mem" << RecordFileResult::NoRecords;
}

// A file that gives no records leaves the set exactly as the last good load
// left it, and so does one that cannot be read.
void TestRecordFile::replacesOrKeepsRecords()
{
    QFETCH(QString, path);
    QFETCH(RecordFileResult, result);

    RecordSet records;
    QCOMPARE(readRecordFile(fixturePath("title_heading.DAT"), records), RecordFileResult::Replaced);
    const Lines labelsBefore = labelsOf(records);
    const Rows valuesBefore = rowsOf(records);

    QCOMPARE(readRecordFile(path, records), result);
    verifyOneLength(records);
    QCOMPARE(labelsOf(records), labelsBefore);
    QCOMPARE(rowsOf(records), valuesBefore);

    RecordSet neverLoaded;
    QCOMPARE(readRecordFile(path, neverLoaded), result);
    QVERIFY(neverLoaded.isEmpty());
    verifyOneLength(neverLoaded);
}

void TestRecordFile::laterFileReplacesWholeSet()
{
    const QString first = QDir(scratch_.path()).filePath("first.DAT");
    const QString second = QDir(scratch_.path()).filePath("second.DAT");
    writeTestFile(first, numberedRecords(500, 1));
    writeTestFile(second, numberedRecords(100, 2));

    RecordSet records;
    QCOMPARE(readRecordFile(first, records), RecordFileResult::Replaced);
    QCOMPARE(records.size(), 500);
    QCOMPARE(readRecordFile(second, records), RecordFileResult::Replaced);
    QCOMPARE(records.size(), 100);
    verifyOneLength(records);
    for (qsizetype i = 0; i < records.size(); ++i) {
        QCOMPARE(records.label(i), QStringLiteral("file2 %1").arg(i));
        QCOMPARE(records.values[TempSV][size_t(i)], 2.0);
        QCOMPARE(records.values[HumiMV][size_t(i)], double(i));
    }
    // The summaries describe the second file, not the first.
    const SeriesStatistics humiMV =
        records.summaries[HumiMV].statistics(records.values[HumiMV], 0, 100);
    QCOMPARE(humiMV.count, qsizetype(100));
    QCOMPARE(humiMV.max, 99.0);
    QCOMPARE(humiMV.sum, 4950.0);
}

void TestRecordFile::specialFilesAreNotRead_data()
{
    QTest::addColumn<SpecialEntry>("kind");
    QTest::newRow("link to /dev/zero") << SpecialEntry::LinkToDevZero;
    QTest::newRow("FIFO") << SpecialEntry::Fifo;
    QTest::newRow("link to a FIFO") << SpecialEntry::LinkToFifo;
    QTest::newRow("link to a folder") << SpecialEntry::LinkToFolder;
    QTest::newRow("dangling link") << SpecialEntry::DanglingLink;
}

// A record file swapped for one of these after it was listed: the load must
// neither block on the open nor read an endless stream, and the records
// stay as they were.
void TestRecordFile::specialFilesAreNotRead()
{
    QFETCH(SpecialEntry, kind);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("special.DAT");
    QVERIFY(makeSpecialEntry(path, kind));

    RecordSet records;
    QCOMPARE(readRecordFile(fixturePath("title_heading.DAT"), records), RecordFileResult::Replaced);
    const Rows valuesBefore = rowsOf(records);
    QCOMPARE(readRecordFile(path, records), RecordFileResult::Unreadable);
    QCOMPARE(rowsOf(records), valuesBefore);

    LineReader reader;
    QVERIFY(!reader.open(path));
    QVERIFY(reader.failed());
}

void TestRecordFile::readsNoFurtherThanSizeAtOpen()
{
    const QString path = QDir(scratch_.path()).filePath("growing.DAT");
    writeTestFile(path, "1\ta\tb\r\n2\tc\td\r\n");
    LineReader reader(4);
    QVERIFY(reader.open(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("3\te\tf\r\n");
    file.close();

    Lines lines;
    std::string_view line;
    while (reader.next(line))
        lines.append(QByteArray(line.data(), qsizetype(line.size())));
    QVERIFY(!reader.failed());
    QCOMPARE(lines, Lines({"1\ta\tb", "2\tc\td"}));
}

void TestRecordFile::piecesReadAsOneStream_data()
{
    QTest::addColumn<QByteArray>("content");

    const QList<QByteArray> crLf = {"\r\n"};
    const QList<QByteArray> mixed = {"\r\n", "\r", "\r\r\n", "\r\n\n", "\n\r\n"};
    QTest::newRow("CR LF lines") << randomLines(1, 60, crLf, true);
    QTest::newRow("CR LF lines, last without end") << randomLines(2, 60, crLf, false);
    QTest::newRow("mixed ends") << randomLines(3, 80, mixed, true);
    QTest::newRow("mixed ends, last without end") << randomLines(4, 80, mixed, false);
    QTest::newRow("only short records") << QByteArray("1\t\r\n").repeated(50);
    QTest::newRow("empty lines and line ends only")
        << QByteArray("\r\n\r\r\n\n\r").repeated(20) + "\tx";
    QTest::newRow("lone LFs only") << randomLines(5, 30, {"\n"}, true);
    QTest::newRow("notes then records")
        << QByteArray("note\r\n").repeated(40) + randomLines(6, 20, crLf, true);
    QTest::newRow("records then notes")
        << randomLines(7, 20, crLf, true) + QByteArray("note\r\n").repeated(40);
    QTest::newRow("no TAB at all") << QByteArray("note\r\n\r\n").repeated(20);
    // Big enough for arrays of their own mapping and for pieces read in
    // many blocks.
    QTest::newRow("three megabytes of mixed ends") << randomLines(8, 120000, mixed, true);
    // A piece is read a block at a time: lines cut by a block's end, on
    // either side of their CR or between the CR and the LF, and a line
    // longer than a block.
    const qsizetype block = RecordFileBlockBytes;
    QTest::newRow("block ends before the CR") << lineEndAt(block, 9);
    QTest::newRow("block ends between CR and LF") << lineEndAt(block - 1, 10);
    QTest::newRow("block ends right after the LF") << lineEndAt(block - 2, 11);
    QTest::newRow("line longer than a block") << randomLines(13, 20, crLf, true) + "2\t" +
                                                     QByteArray(3 * block, 'x') + "\t7\r\n" +
                                                     randomLines(12, 20, crLf, false);
    // No piece is counted first: its room is guessed from its first block.
    // Here the guess falls far short, and the records beyond it go
    // elsewhere until the pieces are joined.
    const QByteArray longRecord =
        "1\t2024/03/01\t00:00:00\t1\t2\t3\t4\t5\t6\t" + QByteArray(200, 'x') + "\r\n";
    QTest::newRow("long records in the first block, then short ones")
        << longRecord.repeated(block / longRecord.size() + 10) +
               QByteArray("2\t\t\t7\r\n").repeated(20000);
    QTest::newRow("notes in the first block, then records")
        << QByteArray("note\r\n").repeated(block / 6 + 10) + randomLines(14, 3000, mixed, false);
}

// The file cut into any number of pieces gives exactly the records, labels
// and result of reading it from start to end; each piece count puts the
// cuts elsewhere, across CR LFs, empty lines and lines without a TAB. The
// set is read into again and again, as the program does, to make the
// reader reuse memory of sets of other sizes and piece counts.
void TestRecordFile::piecesReadAsOneStream()
{
    QFETCH(QByteArray, content);

    const QString path = QDir(scratch_.path()).filePath("pieces.DAT");
    writeTestFile(path, content);
    const PlainReading expected = readPlainly(path);

    // Cuts across every kind of line are the small files' part; the big
    // one is cut into a few pieces of many steps each.
    const int mostPieces = content.size() > (1 << 20) ? 4 : 48;
    RecordSet reused;
    for (int pieces = 1; pieces <= mostPieces; ++pieces) {
        const QString what = QStringLiteral("%1 pieces").arg(pieces);
        RecordSet previous;
        QCOMPARE(readRecordFile(fixturePath("title_heading.DAT"), previous),
                 RecordFileResult::Replaced);
        QVERIFY2(readRecordFile(path, previous, pieces) == expected.result, qPrintable(what));
        QVERIFY2(readRecordFile(path, reused, pieces) == expected.result, qPrintable(what));
        if (expected.result == RecordFileResult::Replaced) {
            verifyOneLength(previous);
            QVERIFY2(labelsOf(previous) == expected.labels, qPrintable(what));
            QVERIFY2(rowsOf(previous) == expected.rows, qPrintable(what));
            QVERIFY2(labelsOf(reused) == expected.labels, qPrintable(what));
            QVERIFY2(rowsOf(reused) == expected.rows, qPrintable(what));
        } else {
            QCOMPARE(previous.size(), 3);
        }
    }
}

// The records are counted before they are read, in stretches of the file
// that cut lines anywhere: the count is that of the lines with a TAB.
void TestRecordFile::countsRecordLinesInStretches()
{
    const QList<QByteArray> mixed = {"\r\n", "\r", "\r\r\n", "\r\n\n", "\n\r\n"};
    for (const bool finalEnd : {true, false}) {
        const QByteArray content = randomLines(15, 3000, mixed, finalEnd);
        const QString path = QDir(scratch_.path()).filePath("count.DAT");
        writeTestFile(path, content);
        const auto expected = qsizetype(readPlainly(path).rows.size());
        for (const qsizetype stretch :
             {qsizetype(1), qsizetype(7), qsizetype(64), qsizetype(1000), content.size()}) {
            qsizetype count = 0;
            bool tabInLine = false;
            for (qsizetype at = 0; at < content.size(); at += stretch) {
                const char* begin = content.constData() + at;
                count += countRecordLines(begin, begin + std::min(stretch, content.size() - at),
                                          tabInLine);
            }
            count += tabInLine ? 1 : 0;
            QCOMPARE(count, expected);
        }
    }
}

// Lines are taken apart many bytes at a time: fields, TABs and the line
// end at every place across those steps give the label and values that a
// plain cut at the TABs gives. The lines hold nine fields or fewer (the
// time then runs to the line end), and some run on past the ninth.
void TestRecordFile::fieldsAtEveryPlaceInTheLine()
{
    const QList<QByteArray> tails = {"\t2024/03/01\t10:00:00\t25.5\t-3\t7\t60.25\t0.5\t100",
                                     "\t2024/03/01\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8", "\tD\tT",
                                     "\tonly a date"};
    QByteArray content;
    Lines expectedLabels;
    Rows expectedRows;
    for (int width = 0; width <= 140; ++width) {
        for (const QByteArray& tail : tails) {
            const QByteArray line = QByteArray(width, 'x') + tail;
            content += line + "\r\n";
            const QList<QByteArray> fields = line.split('\t');
            expectedLabels.append(fields.size() > 2 ? fields[1] + ' ' + fields[2] : QByteArray());
            QList<double> row;
            for (qsizetype f = 3; f < 9; ++f)
                row.append(f < fields.size() ? fields[f].toDouble() : 0.0);
            expectedRows.append(row);
        }
    }
    const QString path = QDir(scratch_.path()).filePath("places.DAT");
    writeTestFile(path, content);

    RecordSet records;
    QCOMPARE(readRecordFile(path, records, 1), RecordFileResult::Replaced);
    QCOMPARE(labelsOf(records), expectedLabels);
    QCOMPARE(rowsOf(records), expectedRows);
}

void TestRecordFile::followedFileHoldsBackAnUnfinishedLine_data()
{
    // The labels a file gives when loaded once, and when followed (whole
    // lines only); none: no records, the set stays as it was.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<Lines>("loaded");
    QTest::addColumn<Lines>("followed");
    const QByteArray first = "2026/12/16 23:59:50";
    const QByteArray second = "2026/12/17 00:00:00";
    QTest::newRow("a lone line without its end")
        << "unfinished_alone.DAT" << Lines{second} << Lines{};
    QTest::newRow("last line without its end")
        << "unfinished_last.DAT" << Lines{first, second} << Lines{first};
    QTest::newRow("last line ends in CR, no LF yet")
        << "last_end_cr.DAT" << Lines{first, second} << Lines{first, second};
    // A lone LF ends no line.
    QTest::newRow("last line ends in a lone LF")
        << "last_end_lf.DAT" << Lines{first, second} << Lines{first};
    QTest::newRow("an empty last line")
        << "empty_last_line.DAT" << Lines{first, second} << Lines{first, second};
    QTest::newRow("a note without its end")
        << "unfinished_note.DAT" << Lines{first, second} << Lines{first, second};
}

void TestRecordFile::followedFileHoldsBackAnUnfinishedLine()
{
    QFETCH(QString, fixture);
    QFETCH(Lines, loaded);
    QFETCH(Lines, followed);
    for (const bool wholeLinesOnly : {false, true}) {
        const Lines& expected = wholeLinesOnly ? followed : loaded;
        ReadWatch watch;
        watch.wholeLinesOnly = wholeLinesOnly;
        for (int pieces = 1; pieces <= 3; ++pieces) {
            const QString what =
                QStringLiteral("%1 pieces, whole lines only: %2").arg(pieces).arg(wholeLinesOnly);
            RecordSet records;
            QCOMPARE(readRecordFile(fixturePath("title_heading.DAT"), records),
                     RecordFileResult::Replaced);
            const Lines before = labelsOf(records);
            const RecordFileResult result =
                readRecordFile(fixturePath(fixture), records, pieces, watch);
            QVERIFY2(result == (expected.isEmpty() ? RecordFileResult::NoRecords
                                                   : RecordFileResult::Replaced),
                     qPrintable(what));
            QVERIFY2(labelsOf(records) == (expected.isEmpty() ? before : expected),
                     qPrintable(what));
            verifyOneLength(records);
        }
    }
}

void TestRecordFile::utf16FilesAreRefused_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<RecordFileResult>("result");
    QTest::addColumn<qsizetype>("records");
    QTest::newRow("UTF-16 LE with its mark")
        << "utf16le_bom.DAT" << RecordFileResult::WrongEncoding << qsizetype(0);
    QTest::newRow("UTF-16 BE with its mark")
        << "utf16be_bom.DAT" << RecordFileResult::WrongEncoding << qsizetype(0);
    QTest::newRow("UTF-16 LE without a mark")
        << "utf16le.DAT" << RecordFileResult::WrongEncoding << qsizetype(0);
    QTest::newRow("UTF-16 BE without a mark")
        << "utf16be.DAT" << RecordFileResult::WrongEncoding << qsizetype(0);
    QTest::newRow("Big5 title") << "big5.DAT" << RecordFileResult::Replaced << qsizetype(2);
    QTest::newRow("a stray NUL") << "stray_nul.DAT" << RecordFileResult::Replaced << qsizetype(2);
    QTest::newRow("NULs only") << "nuls_only.DAT" << RecordFileResult::NoRecords << qsizetype(0);
}

void TestRecordFile::utf16FilesAreRefused()
{
    QFETCH(QString, fixture);
    QFETCH(RecordFileResult, result);
    QFETCH(qsizetype, records);
    RecordSet set;
    QCOMPARE(readRecordFile(fixturePath("title_heading.DAT"), set), RecordFileResult::Replaced);
    const Lines labelsBefore = labelsOf(set);
    const Rows valuesBefore = rowsOf(set);

    QCOMPARE(readRecordFile(fixturePath(fixture), set), result);
    if (result == RecordFileResult::Replaced) {
        QCOMPARE(set.size(), records);
        QCOMPARE(set.values[TempSV][0], 25.0);
        QCOMPARE(set.values[HumiMV][1], 10.0);
    } else {
        QCOMPARE(labelsOf(set), labelsBefore);
        QCOMPARE(rowsOf(set), valuesBefore);
    }
}

QTEST_APPLESS_MAIN(TestRecordFile)
#include "test_record_file.moc"
