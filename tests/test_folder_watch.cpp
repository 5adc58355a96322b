// Following the data folder and the loaded record file.

#include "folders/folder_watch.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Given to each FolderWatch, and the measure for the quiet periods: 4 * kPoll makes qWait() run
// the event loop for 200 ms, in which an unwanted signal would show up.
constexpr int kPoll = 50;

// Starts following `folder` and waits until it is listed.
bool listFolder(FolderWatch& watch, const QString& folder)
{
    QSignalSpy listed(&watch, &FolderWatch::folderListed);
    watch.setFolder(folder);
    return listed.wait(5000) && listed.first().first().toString() == folder;
}

// Counts the times a folder is read (opened as a directory), as the
// system tells any program that asks.
class FolderReads {
public:
    explicit FolderReads(const QString& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN))
    {
    }
    ~FolderReads() { ::close(fd_); }
    bool isValid() const { return fd_ >= 0 && watch_ >= 0; }
    // Reads of the folder itself since the last call; a file opened in
    // it (the followed file) does not count.
    int take()
    {
        int reads = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                reads += event->len == 0 ? 1 : 0;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return reads;
    }

private:
    int fd_;
    int watch_;
};

} // namespace

class TestFolderWatch : public QObject {
    Q_OBJECT

private slots:
    void recordFilesAppearVanishAndAreRenamed();
    void fileChanges_data();
    void fileChanges();
    void vanishedFolderKeepsItsList();
    void folderIsListedBesideTheEventLoop();
    void idleFolderIsNotReadAgain_data();
    void idleFolderIsNotReadAgain();
};

void TestFolderWatch::recordFilesAppearVanishAndAreRenamed()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writeTestFile(dir.filePath("a.DAT"), "1\tA\tB\r\n");
    FolderWatch watch(kPoll);
    QVERIFY(listFolder(watch, folder.path()));
    QSignalSpy changed(&watch, &FolderWatch::recordFilesChanged);

    writeTestFile(dir.filePath("b.QM8"), "1\tA\tB\r\n");
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.last().first().toStringList(), QStringList({"a.DAT", "b.QM8"}));

    QVERIFY(QFile::rename(dir.filePath("a.DAT"), dir.filePath("c.dat")));
    QTRY_COMPARE(changed.size(), 2);
    QCOMPARE(changed.last().first().toStringList(), QStringList({"b.QM8", "c.dat"}));

    QVERIFY(QFile::remove(dir.filePath("b.QM8")));
    QTRY_COMPARE(changed.size(), 3);
    QCOMPARE(changed.last().first().toStringList(), QStringList({"c.dat"}));

    // Other files do not change the list.
    writeTestFile(dir.filePath("notes.txt"), "x");
    QTest::qWait(4 * kPoll);
    QCOMPARE(changed.size(), 3);
}

// Each row gives the contents before and after and whether the change is growth. The leading "+"
// is only a marker for parse-free appending and never reaches the file.
void TestFolderWatch::fileChanges_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // "+" first: appended
    QTest::addColumn<bool>("grew");

    const QByteArray lines = "1\tA\tB\t1\r\n2\tA\tB\t2\r\n";
    QTest::newRow("appended") << lines << QByteArray("+3\tA\tB\t3\r\n") << true;
    QTest::newRow("appended to an empty file")
        << QByteArray() << QByteArray("+1\tA\tB\r\n") << true;
    // With 5000 bytes in front, the new bytes lie far beyond the start of the file and must still
    // be reported as growth.
    QTest::newRow("appended past the compared start")
        << QByteArray(5000, 'x') << QByteArray("+\r\n1\tA\tB\r\n") << true;
    // What is left equals the old start, but 18 bytes have become 9, so it is a replacement.
    QTest::newRow("shrunk") << lines << QByteArray("1\tA\tB\t1\r\n") << false;
    // Grows from 18 to 43 bytes, so size alone would suggest appending; the different first bytes
    // make it a replacement.
    QTest::newRow("longer, other start") << lines << "9\tZ\tZ\r\n" + lines + lines << false;
    // Stays at 18 bytes, so the size gives no hint of the change.
    QTest::newRow("same size, other bytes")
        << lines << QByteArray(lines).replace('A', 'Q') << false;
}

void TestFolderWatch::fileChanges()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, grew);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("run.DAT");
    writeTestFile(path, before);
    FolderWatch watch(kPoll);
    QVERIFY(listFolder(watch, folder.path()));
    watch.setFile(path);
    QSignalSpy grown(&watch, &FolderWatch::fileGrew);
    QSignalSpy replaced(&watch, &FolderWatch::fileReplaced);
    QSignalSpy listed(&watch, &FolderWatch::recordFilesChanged);

    if (after.startsWith('+'))
        appendTestFile(path, after.mid(1));
    else
        writeTestFile(path, after);

    QTRY_COMPARE(grown.size() + replaced.size(), 1);
    QCOMPARE(grown.size(), grew ? 1 : 0);
    // Nothing more once the change has been told, and the file stays as written.
    QTest::qWait(4 * kPoll);
    QCOMPARE(grown.size() + replaced.size(), 1);
    QCOMPARE(listed.size(), 0);
    QCOMPARE(readTestFile(path), after.startsWith('+') ? before + after.mid(1) : after);
}

void TestFolderWatch::vanishedFolderKeepsItsList()
{
    QTemporaryDir parent;
    const QString folder = QDir(parent.path()).filePath("data");
    QDir(parent.path()).mkdir("data");
    writeTestFile(QDir(folder).filePath("a.DAT"), "1\tA\tB\r\n");
    FolderWatch watch(kPoll);
    QVERIFY(listFolder(watch, folder));
    watch.setFile(QDir(folder).filePath("a.DAT"));
    QSignalSpy listed(&watch, &FolderWatch::recordFilesChanged);
    QSignalSpy replaced(&watch, &FolderWatch::fileReplaced);

    QVERIFY(QDir(folder).removeRecursively());
    QTest::qWait(4 * kPoll);
    QCOMPARE(listed.size(), 0);
    QCOMPARE(replaced.size(), 0);
    QCOMPARE(watch.folder(), folder);

    // Nor is a folder that cannot be listed followed in place of another.
    QTemporaryDir other;
    QSignalSpy otherListed(&watch, &FolderWatch::folderListed);
    watch.setFolder(QDir(other.path()).filePath("missing"));
    QTRY_VERIFY(!watch.isListing());
    QCOMPARE(otherListed.size(), 0);
    QCOMPARE(watch.folder(), folder);
}

// setFolder() returns at once; the names come later, through the event
// loop, and the folder is followed from then on.
void TestFolderWatch::folderIsListedBesideTheEventLoop()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writeTestFile(dir.filePath("b.DAT"), "1\tA\tB\r\n");
    writeTestFile(dir.filePath("a.QM8"), "1\tA\tB\r\n");
    FolderWatch watch(kPoll);
    QSignalSpy listed(&watch, &FolderWatch::folderListed);
    watch.setFolder(folder.path());
    QVERIFY(watch.isListing());
    QCOMPARE(listed.size(), 0);
    QCOMPARE(watch.folder(), QString());

    QTRY_COMPARE(listed.size(), 1);
    QCOMPARE(listed.first().at(0).toString(), folder.path());
    QCOMPARE(listed.first().at(1).toStringList(), QStringList({"a.QM8", "b.DAT"}));
    QCOMPARE(watch.folder(), folder.path());
    QVERIFY(!watch.isListing());
}

void TestFolderWatch::idleFolderIsNotReadAgain_data()
{
    QTest::addColumn<int>("changedSecondsAgo");
    QTest::addColumn<long>("nanoseconds"); // of the change time
    QTest::newRow("folder of old files") << 3600 << 0L;
    // A file system with times finer than a second: the time is trusted
    // soon after the change, not only seconds later.
    QTest::newRow("folder changed a second ago, fine times") << 0 << 123456789L;
}

// While nothing changes the folder is not read at all, the followed file
// aside; a change is read.
void TestFolderWatch::idleFolderIsNotReadAgain()
{
    QFETCH(int, changedSecondsAgo);
    QFETCH(long, nanoseconds);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writeTestFile(dir.filePath("a.DAT"), "1\tA\tB\r\n");
    // A second further back with a part of a second, so that the change
    // never lies ahead of the clock.
    const timespec changed{::time(nullptr) - changedSecondsAgo - (nanoseconds ? 1 : 0),
                           nanoseconds};
    const timespec times[2] = {changed, changed};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(folder.path()).constData(), times, 0), 0);
    FolderReads reads(folder.path());
    QVERIFY(reads.isValid());
    FolderWatch watch(kPoll);
    QVERIFY(listFolder(watch, folder.path()));
    watch.setFile(dir.filePath("a.DAT"));
    QSignalSpy filesChanged(&watch, &FolderWatch::recordFilesChanged);
    QVERIFY(reads.take() >= 1);
    // Within the time's tick a poll may list it once more.
    QTest::qWait(6 * kPoll);
    reads.take();

    QTest::qWait(40 * kPoll);
    QCOMPARE(reads.take(), 0);

    writeTestFile(dir.filePath("b.DAT"), "1\tA\tB\r\n");
    QTRY_COMPARE(filesChanged.size(), 1);
    QVERIFY(reads.take() >= 1);
}

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "test_folder_watch.moc"
