// Following the data folder and the loaded record file.

#include "folders/folder_watch.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Given to each FolderWatch, and the measure for the quiet periods: 4 * kPoll makes qWait() run
// the event loop for 200 ms, in which an unwanted signal would show up.
constexpr int kPoll = 50;

} // namespace

class TestFolderWatch : public QObject {
    Q_OBJECT

private slots:
    void recordFilesAppearVanishAndAreRenamed();
    void fileChanges_data();
    void fileChanges();
    void vanishedFolderKeepsItsList();
};

void TestFolderWatch::recordFilesAppearVanishAndAreRenamed()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writeTestFile(dir.filePath("a.DAT"), "1\tA\tB\r\n");
    FolderWatch watch(kPoll);
    watch.setFolder(folder.path());
    // Created after setFolder(), so signals sent while the folder is being set are not counted.
    QSignalSpy changed(&watch, &FolderWatch::recordFilesChanged);

    writeTestFile(dir.filePath("b.QM8"), "1\tA\tB\r\n");
    QTRY_COMPARE(changed.size(), 1);
    // The signal carries the whole sorted list, not just what changed; last().first() is the first
    // argument of the latest signal.
    QCOMPARE(changed.last().first().toStringList(), QStringList({"a.DAT", "b.QM8"}));

    // One name goes and another comes, but the rename must be told as a single change. The
    // lower-case extension still counts as a record file.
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
    watch.setFolder(folder.path());
    watch.setFile(path);
    QSignalSpy grown(&watch, &FolderWatch::fileGrew);
    QSignalSpy replaced(&watch, &FolderWatch::fileReplaced);
    QSignalSpy listed(&watch, &FolderWatch::recordFilesChanged);

    if (after.startsWith('+'))
        appendTestFile(path, after.mid(1));
    else
        writeTestFile(path, after);

    // The sum waits for either signal, so a wrong kind fails at the next line at once and not by
    // running into the timeout.
    QTRY_COMPARE(grown.size() + replaced.size(), 1);
    QCOMPARE(grown.size(), grew ? 1 : 0);
    // Nothing more once the change has been told, and the file stays as written.
    QTest::qWait(4 * kPoll);
    QCOMPARE(grown.size() + replaced.size(), 1);
    // The name of the file did not change, so the folder's list must not be announced again.
    QCOMPARE(listed.size(), 0);
    // Shows that watching the file does not alter it.
    QCOMPARE(readTestFile(path), after.startsWith('+') ? before + after.mid(1) : after);
}

void TestFolderWatch::vanishedFolderKeepsItsList()
{
    QTemporaryDir parent;
    // A subfolder of the scratch folder, so that it can be deleted while its parent remains.
    const QString folder = QDir(parent.path()).filePath("data");
    QDir(parent.path()).mkdir("data");
    writeTestFile(QDir(folder).filePath("a.DAT"), "1\tA\tB\r\n");
    FolderWatch watch(kPoll);
    watch.setFolder(folder);
    watch.setFile(QDir(folder).filePath("a.DAT"));
    QSignalSpy listed(&watch, &FolderWatch::recordFilesChanged);
    QSignalSpy replaced(&watch, &FolderWatch::fileReplaced);

    QVERIFY(QDir(folder).removeRecursively());
    QTest::qWait(4 * kPoll);
    // A folder that is gone must not be reported as an empty list, nor its file as replaced.
    QCOMPARE(listed.size(), 0);
    QCOMPARE(replaced.size(), 0);
}

QTEST_GUILESS_MAIN(TestFolderWatch)
#include "test_folder_watch.moc"
