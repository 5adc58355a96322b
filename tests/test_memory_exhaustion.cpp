// Running out of memory while a record file is read: the read fails, the
// records held stay, and a file whose records plainly cannot fit is not
// read at all. Memory runs out on purpose here, through the large arrays'
// refusal, so that the same tests run under the sanitizers.

#include "loading/memory_room.h"
#include "loading/record_loader.h"
#include "records/large_array.h"
#include "records/record_document.h"
#include "records/record_file.h"
#include "test_files.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Enough records that each value array is a large one.
QByteArray manyRecords(int count)
{
    QByteArray bytes;
    for (int k = 1; k <= count; ++k)
        bytes +=
            QByteArray::number(k) + "\t2024/01/01\t00:00:00\t25.0\t25.1\t40\t60.0\t60.2\t30\r\n";
    return bytes;
}

// Lets large arrays be had again when a test ends, passed or not.
struct RefusedLargeArrays {
    explicit RefusedLargeArrays(std::size_t from) { refuseLargeArraysFrom(from); }
    ~RefusedLargeArrays() { refuseLargeArraysFrom(SIZE_MAX); }
};

} // namespace

class TestMemoryExhaustion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void systemFiguresAreRead_data();
    void systemFiguresAreRead();
    void readerReportsNoMemoryAndKeepsRecords_data();
    void readerReportsNoMemoryAndKeepsRecords();
    void loaderFailsAndDocumentKeepsRecords();
    void fileTooLargeForTheRoomIsNotRead();

private:
    QTemporaryDir folder_;
    QString small_;
    QString large_;
};

void TestMemoryExhaustion::initTestCase()
{
    small_ = QDir(folder_.path()).filePath("small.DAT");
    large_ = QDir(folder_.path()).filePath("large.DAT");
    writeTestFile(small_, "1\td\tt\t1\r\n2\td\tt\t2\r\n");
    writeTestFile(large_, manyRecords(40000));
}

void TestMemoryExhaustion::systemFiguresAreRead_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("other"); // memory.current for the control group
    QTest::addColumn<qint64>("bytes");     // -1: none

    QTest::newRow("available") << "available"
                               << QByteArray("MemTotal:  100 kB\nMemAvailable:   2048 kB\n")
                               << QByteArray() << qint64(2048 * 1024);
    QTest::newRow("available missing")
        << "available" << QByteArray("MemTotal:  100 kB\n") << QByteArray() << qint64(-1);
    QTest::newRow("available garbled")
        << "available" << QByteArray("MemAvailable: lots\n") << QByteArray() << qint64(-1);
    QTest::newRow("control group")
        << "group" << QByteArray("1000000\n") << QByteArray("400000\n") << qint64(600000);
    QTest::newRow("control group without limit")
        << "group" << QByteArray("max\n") << QByteArray("400000\n") << qint64(-1);
    QTest::newRow("control group over its limit")
        << "group" << QByteArray("1000\n") << QByteArray("5000\n") << qint64(0);
    QTest::newRow("address space")
        << "address" << QByteArray("Name:\tx\nVmPeak:\t 9 kB\nVmSize:\t  300 kB\n") << QByteArray()
        << qint64(300 * 1024);
}

void TestMemoryExhaustion::systemFiguresAreRead()
{
    QFETCH(QString, figure);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, other);
    QFETCH(qint64, bytes);
    const std::string_view view(text.constData(), size_t(text.size()));
    std::optional<quint64> read;
    if (figure == QLatin1String("available"))
        read = availableMemoryOf(view);
    else if (figure == QLatin1String("group"))
        read = controlGroupRoomOf(view, std::string_view(other.constData(), size_t(other.size())));
    else
        read = addressSpaceUsedOf(view);
    QCOMPARE(read.has_value(), bytes >= 0);
    if (read)
        QCOMPARE(qint64(*read), bytes);
}

void TestMemoryExhaustion::readerReportsNoMemoryAndKeepsRecords_data()
{
    QTest::addColumn<int>("pieces");
    QTest::newRow("one piece") << 1;
    QTest::newRow("pieces side by side") << 3; // no memory on a piece's own thread
}

void TestMemoryExhaustion::readerReportsNoMemoryAndKeepsRecords()
{
    QFETCH(int, pieces);
    RecordSet records;
    QCOMPARE(readRecordFile(small_, records), RecordFileResult::Replaced);
    {
        const RefusedLargeArrays refused(0);
        QCOMPARE(readRecordFile(large_, records, pieces), RecordFileResult::OutOfMemory);
    }
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.values[TempSV][1], 2.0);
    // Memory to be had again, the same file reads whole.
    QCOMPARE(readRecordFile(large_, records, pieces), RecordFileResult::Replaced);
    QCOMPARE(records.size(), 40000);
}

void TestMemoryExhaustion::loaderFailsAndDocumentKeepsRecords()
{
    RecordDocument document;
    RecordLoader loader(document);
    QSignalSpy failed(&loader, &RecordLoader::failed);
    QSignalSpy finished(&loader, &RecordLoader::finished);
    loader.start(small_);
    QTRY_COMPARE(finished.size(), 1);

    {
        const RefusedLargeArrays refused(0);
        loader.start(large_);
        QTRY_COMPARE(failed.size(), 1);
    }
    QCOMPARE(failed.first().first().value<RecordFileResult>(), RecordFileResult::OutOfMemory);
    QCOMPARE(loader.state(), RecordLoader::State::Failed);
    QCOMPARE(document.path(), small_);
    QCOMPARE(document.records().size(), 2);
    // Named in the message: at least what the file's records take.
    QVERIFY(loader.memoryNeed() >= recordMemoryNeed(QFileInfo(large_).size()));

    loader.start(large_);
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(document.records().size(), 40000);
}

// A file whose records plainly do not fit is refused before a byte is
// read, from its size; one nearly fitting is refused by the reader once
// its first block foretells the records' memory, which the message names.
void TestMemoryExhaustion::fileTooLargeForTheRoomIsNotRead()
{
    RecordDocument document;
    RecordLoader loader(document);
    std::atomic<int> reads = 0;
    loader.setReader([&reads](const QString& path, RecordSet& set, const ReadWatch& watch) {
        ++reads;
        return readRecordFile(path, set, 0, watch);
    });
    QSignalSpy failed(&loader, &RecordLoader::failed);
    QSignalSpy finished(&loader, &RecordLoader::finished);

    const quint64 least = recordMemoryNeed(QFileInfo(large_).size());
    quint64 foretold = 0;
    {
        RecordSet records;
        ReadWatch watch;
        watch.memoryNeed = &foretold;
        QCOMPARE(readRecordFile(large_, records, 0, watch), RecordFileResult::Replaced);
        // Within a fifth of what the records take once read.
        const auto held = static_cast<double>(records.memoryUsed());
        QVERIFY2(std::abs(static_cast<double>(foretold) - held) < held / 5,
                 qPrintable(QStringLiteral("%1 / %2").arg(foretold).arg(held)));
    }
    QVERIFY(foretold > least);

    const struct {
        std::optional<quint64> room;
        int reads;   // by then
        bool loaded; // else refused for memory
    } cases[] = {
        {least - 1, 0, false},
        {foretold - 1, 1, false},
        {foretold, 2, true},
        {std::nullopt, 3, true},
    };
    int loads = 0;
    for (const auto& c : cases) {
        const qsizetype failures = failed.size();
        loader.setMemoryRoom([room = c.room] { return room; });
        loader.start(large_);
        QTRY_VERIFY(!loader.isLoading());
        QCOMPARE(reads.load(), c.reads);
        loads += c.loaded ? 1 : 0;
        QCOMPARE(finished.size(), loads);
        if (!c.loaded) {
            QCOMPARE(failed.size(), failures + 1);
            QCOMPARE(failed.last().first().value<RecordFileResult>(),
                     RecordFileResult::OutOfMemory);
            QCOMPARE(loader.memoryNeed(), c.reads == 0 ? least : foretold);
        }
    }
    QCOMPARE(document.records().size(), 40000);

    // A join holds its records twice at its peak and is not foretold: the
    // room a file alone needs is too little for a join of it and a small one.
    const QStringList join{small_, large_};
    const quint64 joinNeed = joinMemoryNeed(QFileInfo(small_).size() + QFileInfo(large_).size());
    QVERIFY(joinNeed > foretold);
    for (const bool enough : {false, true}) {
        const qsizetype failures = failed.size();
        loader.setMemoryRoom([room = enough ? joinNeed : foretold] { return room; });
        loader.startJoin(join);
        QTRY_VERIFY(!loader.isLoading());
        QCOMPARE(failed.size(), failures + (enough ? 0 : 1));
        QCOMPARE(document.records().size(), enough ? 40002 : 40000);
    }
}

QTEST_GUILESS_MAIN(TestMemoryExhaustion)
#include "test_memory_exhaustion.moc"
