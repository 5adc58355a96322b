// File names in any bytes: names written by another system that are not
// valid UTF-8 are listed readably and open the very file they name.
#include "folders/folder_watch.h"
#include "records/file_name.h"
#include "records/record_file.h"
#include "records/record_file_list.h"
#include "records/record_set.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A scratch folder that also removes the files whose names Qt cannot
// read back, which QTemporaryDir would leave behind.
class RawFolder {
public:
    // The body runs before the members are destroyed, so the folder still exists while its files
    // are unlinked and is empty of them when dir_ removes it. A name remembered twice does no
    // harm: the second unlink() fails and its result is ignored.
    ~RawFolder()
    {
        for (const QByteArray& name : names_)
            ::unlink((encodeFileName(dir_.path()) + '/' + name).constData());
    }
    QString path() const { return dir_.path(); }
    void remember(const QByteArray& name) { names_.append(name); }

private:
    QTemporaryDir dir_;
    QList<QByteArray> names_;
};

// Writes `bytes` under the raw file name `name` in `folder`.
bool writeRawNamedFile(RawFolder& folder, const QByteArray& name, const QByteArray& bytes)
{
    // Noted before the file is opened, so a file that is created but not fully written is removed
    // too.
    folder.remember(name);
    const QByteArray path = encodeFileName(folder.path()) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // Both an error (-1) and a short write differ from the size and count as failure.
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close() stands first so that it runs even after a failed write; the other order would leave
    // the descriptor open.
    return ::close(fd) == 0 && written;
}

// One record line of nine tab-separated fields: the number, a date, a time and six values. Lines
// differ only in the number, so a test tells files apart by how many lines they hold.
QByteArray recordLine(int number)
{
    return QByteArray::number(number) + "\t2026/12/17\t00:00:00\t1\t2\t3\t4\t5\t6\r\n";
}

} // namespace

class TestFileNames : public QObject {
    Q_OBJECT
private slots:
    void namesRoundTrip_data();
    void namesRoundTrip();
    void listedNamesOpenTheirOwnFile();
    void followedFileWithRawName();
};

void TestFileNames::namesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ascii") << QByteArray("day01.DAT") << QStringLiteral("day01.DAT");
    QTest::newRow("utf-8 Chinese") << QByteArray("溫度.DAT") << QStringLiteral("溫度.DAT");
    // U+10080, which UTF-16 stores as the pair D800 DC80. The pair has to stay one character,
    // although its second half is a value that the row "encoded surrogate" meets alone.
    QTest::newRow("character outside the basic plane")
        << QByteArray("\xf0\x90\x82\x80.DAT") << QString::fromUtf8("\xf0\x90\x82\x80.DAT");
    // The A4 bytes continue a sequence that nothing began, and E5 begins one that the dot cuts
    // off, so each of the four bytes shows as its own mark.
    QTest::newRow("Big5 bytes") << QByteArray("\xa4\xa4\xa4\xe5.DAT")
                                << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD.DAT");
    // C5 AB in the middle is valid UTF-8 for U+016B (5 * 64 + 43 = 363), so only the bytes around
    // it become marks.
    QTest::newRow("Big5 bytes that happen to be UTF-8")
        << QByteArray("\xb7\xc5\xab\xd7.DAT") << QStringLiteral("\uFFFD\u016B\uFFFD.DAT");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.DAT") << QStringLiteral("caf\uFFFD.DAT");
    // E6 announces three bytes but only BA follows before the dot: two marks, one per byte and not
    // one per sequence.
    QTest::newRow("truncated sequence")
        << QByteArray("a\xe6\xba.DAT") << QStringLiteral("a\uFFFD\uFFFD.DAT");
    // Read loosely, C0 AF would give "/" and turn a file name into a path. It must be treated as
    // two invalid bytes.
    QTest::newRow("overlong slash")
        << QByteArray("a\xc0\xaf.DAT") << QStringLiteral("a\uFFFD\uFFFD.DAT");
    // These three bytes would spell U+DC80, half of a surrogate pair, which UTF-8 does not allow.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xb2\x80.DAT") << QStringLiteral("\uFFFD\uFFFD\uFFFD.DAT");
}

void TestFileNames::namesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = decodeFileName(bytes);
    // The decoded name must give back the exact bytes, whatever it looks like; only the displayed
    // form may lose them.
    QCOMPARE(encodeFileName(name), bytes);
    QCOMPARE(displayFileName(name), shown);
}

void TestFileNames::listedNamesOpenTheirOwnFile()
{
    RawFolder folder;
    // Two names that differ only in a byte that is not UTF-8: a lossy
    // reading of either would open the other or none.
    QVERIFY(writeRawNamedFile(folder, "a\xb7.DAT", recordLine(1)));
    // Two records here against one in the other file show later which of the two was really
    // opened.
    QVERIFY(writeRawNamedFile(folder, "a\xfe.DAT", recordLine(1) + recordLine(2)));
    QVERIFY(writeRawNamedFile(folder, "b.DAT", recordLine(1)));

    const auto names = listRecordFiles(folder.path());
    QVERIFY(names);
    QCOMPARE(names->size(), 3);
    // Both names look the same when displayed, so the display form cannot serve to open a file.
    QCOMPARE(displayFileName(names->at(0)), QStringLiteral("a\uFFFD.DAT"));
    QCOMPARE(displayFileName(names->at(1)), QStringLiteral("a\uFFFD.DAT"));
    QCOMPARE(names->at(2), QStringLiteral("b.DAT"));

    for (int i = 0; i < 2; ++i) {
        // A new set for each file, so the count below holds that file's records alone.
        RecordSet records;
        const QString path = QDir(folder.path()).filePath(names->at(i));
        QCOMPARE(readRecordFile(path, records), RecordFileResult::Replaced);
        QCOMPARE(records.size(), qsizetype(i + 1)); // \xb7 sorts before \xfe
    }
}

void TestFileNames::followedFileWithRawName()
{
    RawFolder folder;
    const QByteArray rawName = "run\xff.DAT";
    QVERIFY(writeRawNamedFile(folder, rawName, recordLine(1)));
    FolderWatch watch(50);
    watch.setFolder(folder.path());
    // The decoded name keeps the byte FF, so this path still leads to the file on disk.
    watch.setFile(QDir(folder.path()).filePath(decodeFileName(rawName)));
    QSignalSpy grown(&watch, &FolderWatch::fileGrew);
    QSignalSpy replaced(&watch, &FolderWatch::fileReplaced);

    // The file is rewritten whole, but the new contents begin with the old ones, so the watch must
    // report growth and not a replacement.
    QVERIFY(writeRawNamedFile(folder, rawName, recordLine(1) + recordLine(2)));
    QTRY_COMPARE(grown.size(), 1);
    QCOMPARE(replaced.size(), 0);
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "test_file_names.moc"
