// Reads that end early: a record file cut short by another process while
// it is read, a read cancelled from another thread, and what a reader is
// told of its progress. Each keeps the records read before.

#include "records/record_file.h"
#include "records/regular_file.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace {

// `count` records, about 60 bytes each.
QByteArray records(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i) + "\t2024/01/01\t10:00:00\t25.5\t24.5\t50\t60\t58.5\t" +
                 QByteArray::number(i) + "\r\n";
    return bytes;
}

// Three records whose last values are 7, 8 and 9.
RecordSet previousRecords()
{
    RecordSet set;
    for (int i = 0; i < 3; ++i) {
        set.timeLabel.append(std::string_view("before"));
        for (auto& series : set.values)
            series.push_back(7.0 + i);
    }
    return set;
}

bool sameRecords(const RecordSet& a, const RecordSet& b)
{
    if (a.values != b.values || a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.labelBytes(i) != b.labelBytes(i))
            return false;
    return true;
}

// Rows that read a file in one piece and in two, side by side.
void addPieceRows()
{
    QTest::addColumn<int>("pieces");
    QTest::newRow("one piece") << 1;
    QTest::newRow("two pieces") << 2;
}

} // namespace

class TestRecordFileInterrupted : public QObject {
    Q_OBJECT

private slots:
    void fileCutShortWhileReadIsUnreadable_data();
    void fileCutShortWhileReadIsUnreadable();
    void fileGrownWhileReadKeepsItsSizeAtOpen_data();
    void fileGrownWhileReadKeepsItsSizeAtOpen();
    void cancelledReadKeepsRecords();
    void progressReachesTheWholeFile_data();
    void progressReachesTheWholeFile();

private:
    QTemporaryDir folder;
};

void TestRecordFileInterrupted::fileCutShortWhileReadIsUnreadable_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<double>("keptShare");
    // Where the first missing byte is met: looking for a TAB, while
    // counting the lines on this thread, on the helper thread.
    QTest::newRow("cut to nothing") << 2 << 0.0;
    QTest::newRow("cut inside the only piece") << 1 << 0.75;
    QTest::newRow("cut inside the second piece") << 2 << 0.75;
}

void TestRecordFileInterrupted::fileCutShortWhileReadIsUnreadable()
{
    QFETCH(int, pieces);
    QFETCH(double, keptShare);
    const QString path = QDir(folder.path()).filePath("cut.DAT");
    const QByteArray bytes = records(100000); // about 6 MB
    writeTestFile(path, bytes);
    QFile file;
    qint64 size = 0;
    QVERIFY(openRegularFile(file, path, size));
    QVERIFY(QFile::resize(path, qint64(double(bytes.size()) * keptShare)));

    RecordSet set = previousRecords();
    QCOMPARE(readOpenRecordFile(file, size, set, pieces), RecordFileResult::Unreadable);
    QVERIFY(sameRecords(set, previousRecords()));
}

void TestRecordFileInterrupted::fileGrownWhileReadKeepsItsSizeAtOpen_data()
{
    addPieceRows();
}

// A recorder appends to the file it writes while the file is shown: the
// reading takes the records the file held when it was opened, and no part
// of a record appended meanwhile.
void TestRecordFileInterrupted::fileGrownWhileReadKeepsItsSizeAtOpen()
{
    QFETCH(int, pieces);
    const QString path = QDir(folder.path()).filePath("growing.DAT");
    writeTestFile(path, records(40000));
    QFile file;
    qint64 size = 0;
    QVERIFY(openRegularFile(file, path, size));
    QFile appender(path);
    QVERIFY(appender.open(QIODevice::Append));
    QVERIFY(appender.write(records(1000)) > 0);
    appender.close();

    RecordSet set;
    QCOMPARE(readOpenRecordFile(file, size, set, pieces), RecordFileResult::Replaced);
    QCOMPARE(set.size(), 40000);
    QCOMPARE(set.values[HumiMV].back(), 39999.0);
}

void TestRecordFileInterrupted::cancelledReadKeepsRecords()
{
    const QString path = QDir(folder.path()).filePath("cancelled.DAT");
    writeTestFile(path, records(50000)); // a few blocks of each piece
    std::atomic<bool> cancel = true;
    ReadWatch watch;
    watch.cancel = &cancel;

    RecordSet set = previousRecords();
    QCOMPARE(readRecordFile(path, set, 2, watch), RecordFileResult::Cancelled);
    QVERIFY(sameRecords(set, previousRecords()));
}

void TestRecordFileInterrupted::progressReachesTheWholeFile_data()
{
    addPieceRows();
}

void TestRecordFileInterrupted::progressReachesTheWholeFile()
{
    QFETCH(int, pieces);
    const QString path = QDir(folder.path()).filePath("progress.DAT");
    writeTestFile(path, records(50000));
    std::mutex told;
    qint64 most = 0;
    qint64 total = -1;
    int calls = 0;
    ReadWatch watch;
    watch.progress = [&](qint64 done, qint64 of) {
        const std::lock_guard lock(told);
        most = std::max(most, done);
        total = of;
        ++calls;
    };

    RecordSet set;
    QCOMPARE(readRecordFile(path, set, pieces, watch), RecordFileResult::Replaced);
    QCOMPARE(set.size(), 50000);
    QVERIFY(calls > 1); // told along the way, not only at the end
    QVERIFY(total > 0);
    QCOMPARE(most, total);
}

QTEST_APPLESS_MAIN(TestRecordFileInterrupted)
#include "test_record_file_interrupted.moc"
