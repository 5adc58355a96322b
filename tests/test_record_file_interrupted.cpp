// Reads that end early: a record file cut short by another process while
// it is mapped, a read cancelled from another thread, and what a reader
// is told of its progress. Each keeps the records read before.

#include "records/mapped_file.h"
#include "records/mapped_read_guard.h"
#include "records/record_file.h"
#include "tests/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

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
        if (a.timeLabel.bytesAt(i) != b.timeLabel.bytesAt(i))
            return false;
    return true;
}

} // namespace

class TestRecordFileInterrupted : public QObject {
    Q_OBJECT

private slots:
    void fileCutShortWhileMappedIsUnreadable_data();
    void fileCutShortWhileMappedIsUnreadable();
    void busErrorsElsewhereStillEndTheProgram_data();
    void busErrorsElsewhereStillEndTheProgram();
    void cancelledReadKeepsRecords_data();
    void cancelledReadKeepsRecords();
    void progressReachesTheWholeFile_data();
    void progressReachesTheWholeFile();

private:
    QTemporaryDir folder;
};

void TestRecordFileInterrupted::fileCutShortWhileMappedIsUnreadable_data()
{
    QTest::addColumn<int>("pieces");
    QTest::addColumn<double>("keptShare");
    // Where the first missing byte is met: looking for a TAB, while
    // counting the lines on this thread, on the helper thread.
    QTest::newRow("cut to nothing") << 2 << 0.0;
    QTest::newRow("cut inside the only piece") << 1 << 0.75;
    QTest::newRow("cut inside the second piece") << 2 << 0.75;
}

void TestRecordFileInterrupted::fileCutShortWhileMappedIsUnreadable()
{
    QFETCH(int, pieces);
    QFETCH(double, keptShare);
    const QString path = QDir(folder.path()).filePath("cut.DAT");
    const QByteArray bytes = records(100000); // about 6 MB: pieces of whole pages
    writeTestFile(path, bytes);
    MappedFile file;
    QVERIFY(file.map(path));
    QVERIFY(QFile::resize(path, qint64(double(bytes.size()) * keptShare)));

    RecordSet set = previousRecords();
    QCOMPARE(ReadMappedRecords(file, set, pieces), RecordFileResult::Unreadable);
    QVERIFY(sameRecords(set, previousRecords()));
}

void TestRecordFileInterrupted::busErrorsElsewhereStillEndTheProgram_data()
{
    QTest::addColumn<bool>("insideAGuard");
    QTest::newRow("outside any guard") << false;
    QTest::newRow("inside a guard on other bytes") << true;
}

void TestRecordFileInterrupted::busErrorsElsewhereStillEndTheProgram()
{
    QFETCH(bool, insideAGuard);
    const QString path = QDir(folder.path()).filePath("elsewhere.DAT");
    writeTestFile(path, records(1000));
    MappedFile file;
    QVERIFY(file.map(path));
    QVERIFY(QFile::resize(path, 0));
    // The handler is in place once any guarded read has run.
    const char other[] = "1\t2\t3";
    const auto nothing = [] {};
    QVERIFY(GuardMappedRead(std::string_view(other), nothing));

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        const auto touch = [&file] {
            volatile char byte = file.bytes()[100];
            (void)byte;
        };
        if (insideAGuard)
            GuardMappedRead(std::string_view(other), touch);
        else
            touch();
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGBUS);
}

void TestRecordFileInterrupted::cancelledReadKeepsRecords_data()
{
    QTest::addColumn<bool>("mapped");
    QTest::newRow("mapped") << true;
    QTest::newRow("in blocks") << false;
}

void TestRecordFileInterrupted::cancelledReadKeepsRecords()
{
    QFETCH(bool, mapped);
    const QString path = QDir(folder.path()).filePath("cancelled.DAT");
    writeTestFile(path, records(50000)); // three blocks of the block reader
    std::atomic<bool> cancel = true;
    ReadWatch watch;
    watch.cancel = &cancel;

    RecordSet set = previousRecords();
    QCOMPARE(mapped ? ReadRecordFile(path, set, 2, watch) : ReadRecordStream(path, set, watch),
             RecordFileResult::Cancelled);
    QVERIFY(sameRecords(set, previousRecords()));
}

void TestRecordFileInterrupted::progressReachesTheWholeFile_data()
{
    QTest::addColumn<int>("pieces"); // 0: the block reader
    QTest::newRow("one piece") << 1;
    QTest::newRow("two pieces") << 2;
    QTest::newRow("in blocks") << 0;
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
    QCOMPARE(pieces > 0 ? ReadRecordFile(path, set, pieces, watch)
                        : ReadRecordStream(path, set, watch),
             RecordFileResult::Replaced);
    QCOMPARE(set.size(), 50000);
    QVERIFY(calls > 1); // told along the way, not only at the end
    QVERIFY(total > 0);
    QCOMPARE(most, total);
}

int main(int argc, char** argv)
{
    // The test's own crash report would take the place of the system's
    // default action on a bus error, which is what is checked here.
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    arguments.append(QStringLiteral("-nocrashhandler"));
    TestRecordFileInterrupted test;
    return QTest::qExec(&test, arguments);
}
#include "test_record_file_interrupted.moc"
