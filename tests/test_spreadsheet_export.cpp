#include "export/column_letter.h"
#include "export/spreadsheet_export.h"
#include "spreadsheet_sender.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <limits>

namespace {

// Cells by address ("A1"), as the user sees their texts.
using Cells = QMap<QString, QString>;

// What a workbook holds, read back from its XML parts.
struct SheetContents {
    QStringList sheetNames;
    Cells cells;
    QStringList numberCells; // addresses of cells that are not text
    QString xmlError;
};

QByteArray unzipEntry(const QString& xlsx, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, entry});
    if (!unzip.waitForFinished(120000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// A spreadsheet shows "_xHHHH_" in a stored text as the one character HHHH.
QString decodeEscapes(const QString& stored)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString shown;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(stored); it.hasNext();) {
        const auto match = it.next();
        shown += stored.mid(from, match.capturedStart() - from);
        shown += QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    return shown + stored.mid(from);
}

QStringList sharedStrings(const QString& xlsx)
{
    QStringList strings;
    QXmlStreamReader xml(unzipEntry(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (xml.isStartElement() && xml.name() == u"si")
            strings.append(QString());
        else if (xml.isStartElement() && xml.name() == u"t" && !strings.isEmpty())
            strings.last() += xml.readElementText();
        else
            xml.readNext();
    }
    return strings;
}

SheetContents readWorkbook(const QString& xlsx)
{
    SheetContents contents;
    QXmlStreamReader book(unzipEntry(xlsx, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            contents.sheetNames.append(book.attributes().value(QLatin1String("name")).toString());
    }

    const QStringList shared = sharedStrings(xlsx);
    QXmlStreamReader sheet(unzipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString address;
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            address = sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
            if (type != u"inlineStr" && type != u"s")
                contents.numberCells.append(address);
        } else if (sheet.name() == u"t" && type == u"inlineStr") {
            contents.cells[address] += decodeEscapes(sheet.readElementText());
        } else if (sheet.name() == u"v" && type == u"s") {
            contents.cells[address] = decodeEscapes(shared.value(sheet.readElementText().toInt()));
        }
    }
    if (sheet.hasError())
        contents.xmlError = sheet.errorString();
    return contents;
}

Cells headerRow()
{
    return {{"A1", "No."},  {"B1", "Date"}, {"C1", "Time"}, {"D1", "T.SV"}, {"E1", "T.PV"},
            {"F1", "T.MV"}, {"G1", "H.SV"}, {"H1", "H.PV"}, {"I1", "H.MV"}};
}

Cells withHeader(const Cells& rows)
{
    Cells all = headerRow();
    all.insert(rows);
    return all;
}

// One line of `count` fields "f1", "f2", ...
QByteArray lineOfFields(int count)
{
    QByteArrayList fields;
    for (int k = 1; k <= count; ++k)
        fields.append("f" + QByteArray::number(k));
    return fields.join('\t');
}

// Cells A..ZZ of `row` as lineOfFields(702) fills them.
Cells lettered702(int row)
{
    Cells cells;
    for (int k = 1; k <= kLastLetteredColumn; ++k)
        cells[columnLetter(k) + QString::number(row)] = QStringLiteral("f%1").arg(k);
    return cells;
}

} // namespace

class TestSpreadsheetExport : public QObject {
    Q_OBJECT

private slots:
    void columnLetters_data();
    void columnLetters();

    void exportsEveryLineAsTextCells();
    void exportsBytesAsTheLineHoldsThem_data();
    void exportsBytesAsTheLineHoldsThem();
    void lineBeyondLastColumnEndsTheExport();
    void fileLongerThanTheSheetEndsAtItsLastRow();
    void unreadableRecordFileGivesTheHeaderAlone();
    void writesNothingWithoutPathOrFolder();

    void sendsWorkbookFromFreshFolderToOpener();
    void sendsNothingWithoutPath();
    void longRecordNamesGiveDistinctWorkbooks_data();
    void longRecordNamesGiveDistinctWorkbooks();

private:
    QTemporaryDir output_;
    QTemporaryDir records_;

    // Writes `bytes` as a record file and exports it into output_.
    SheetContents exportBytes(const QByteArray& bytes);
};

void TestSpreadsheetExport::columnLetters_data()
{
    QTest::addColumn<qint32>("n");
    QTest::addColumn<QString>("letters");
    QTest::newRow("1") << 1 << "A";
    QTest::newRow("2") << 2 << "B";
    QTest::newRow("26") << 26 << "Z";
    QTest::newRow("27") << 27 << "AA";
    QTest::newRow("28") << 28 << "AB";
    QTest::newRow("52") << 52 << "AZ";
    QTest::newRow("53") << 53 << "BA";
    QTest::newRow("676") << 676 << "YZ";
    QTest::newRow("677") << 677 << "ZA";
    QTest::newRow("702") << 702 << "ZZ";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("703") << 703 << "";
    QTest::newRow("max") << std::numeric_limits<qint32>::max() << "";
    QTest::newRow("min") << std::numeric_limits<qint32>::min() << "";
}

void TestSpreadsheetExport::columnLetters()
{
    QFETCH(qint32, n);
    QFETCH(QString, letters);
    QCOMPARE(columnLetter(n), letters);
}

SheetContents TestSpreadsheetExport::exportBytes(const QByteArray& bytes)
{
    const QString record = QDir(records_.path()).filePath(QStringLiteral("case.DAT"));
    writeTestFile(record, bytes);
    const QString xlsx = exportToExcel(record, output_.path());
    if (xlsx.isEmpty())
        return {};
    return readWorkbook(xlsx);
}

void TestSpreadsheetExport::exportsEveryLineAsTextCells()
{
    const QString xlsx =
        exportToExcel(fixturePath(QStringLiteral("export_lines.txt")), output_.path());
    QCOMPARE(QFileInfo(xlsx).absolutePath(), QFileInfo(output_.path()).absoluteFilePath());
    QCOMPARE(QFileInfo(xlsx).suffix(), QStringLiteral("xlsx"));

    const SheetContents sheet = readWorkbook(xlsx);
    QCOMPARE(sheet.sheetNames, QStringList{QStringLiteral("Graph Data")});
    QCOMPARE(sheet.xmlError, QString());
    QCOMPARE(sheet.numberCells, QStringList());
    const Cells expected = withHeader({
        // nine fields
        {"A2", "1"},
        {"B2", "2024/03/01"},
        {"C2", "00:00:00"},
        {"D2", "25.0"},
        {"E2", "24.8"},
        {"F2", "10"},
        {"G2", "60.0"},
        {"H2", "58.2"},
        {"I2", "20"},
        // three fields
        {"A3", "2"},
        {"B3", "2024/03/01"},
        {"C3", "00:00:10"},
        // row 4: an empty line
        // twelve fields, beyond the headers
        {"A5", "3"},
        {"B5", "2024/03/01"},
        {"C5", "00:00:20"},
        {"D5", "25.0"},
        {"E5", "24.9"},
        {"F5", "11"},
        {"G5", "60.0"},
        {"H5", "58.3"},
        {"I5", "21"},
        {"J5", "extra1"},
        {"K5", "extra2"},
        {"L5", "extra3"},
        // no TAB: the whole line in A
        {"A6", "QM820 record file"},
        // spaces kept; empty fields between and after TABs hold nothing
        {"A7", " 4 "},
        {"B7", " 2024/03/01"},
        {"C7", "00:00:30 "},
        {"E7", "25.0"},
        // texts that look like numbers or a formula stay texts
        {"A8", "007"},
        {"B8", "1e3"},
        {"C8", "-0"},
        {"D8", "=1+1"},
        // the last line has no line end
        {"A9", "5"},
        {"B9", "last"},
    });
    QCOMPARE(sheet.cells, expected);
}

void TestSpreadsheetExport::exportsBytesAsTheLineHoldsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Cells>("cells");
    QTest::newRow("CR, CR LF and a lone LF")
        << QByteArray("a\rb\r\nc\nd\re")
        << Cells{{"A2", "a"}, {"A3", "b"}, {"A4", "c\nd"}, {"A5", "e"}};
    QTest::newRow("Chinese text") << QByteArray("溫度\t濕度\r\n")
                                  << Cells{{"A2", QStringLiteral("溫度")},
                                           {"B2", QStringLiteral("濕度")}};
    QTest::newRow("bytes invalid in the locale's encoding")
        << QByteArray("\xff\t1\xc3\r\n")
        << Cells{{"A2", QStringLiteral("\uFFFD")}, {"B2", QStringLiteral("1\uFFFD")}};
    QTest::newRow("control characters")
        << QByteArray("a\x01z\tb\x1f\tn\0l\r\n", 12)
        << Cells{{"A2", "a\x01z"}, {"B2", "b\x1f"}, {"C2", QString::fromLatin1("n\0l", 3)}};
    QTest::newRow("non-characters")
        << QByteArray("\xef\xbf\xbe\t\xef\xbf\xbf\r\n")
        << Cells{{"A2", QStringLiteral("\uFFFE")}, {"B2", QStringLiteral("\uFFFF")}};
    QTest::newRow("text that looks like an escape")
        << QByteArray("_x0041_\t_x00e9_z\t_x41_\t__x0041__\r\n")
        << Cells{{"A2", "_x0041_"}, {"B2", "_x00e9_z"}, {"C2", "_x41_"}, {"D2", "__x0041__"}};
    QTest::newRow("XML markup") << QByteArray("<b>&amp;\t\"'\r\n")
                                << Cells{{"A2", "<b>&amp;"}, {"B2", "\"'"}};
}

void TestSpreadsheetExport::exportsBytesAsTheLineHoldsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Cells, cells);
    const SheetContents sheet = exportBytes(bytes);
    QCOMPARE(sheet.xmlError, QString());
    QCOMPARE(sheet.numberCells, QStringList());
    QCOMPARE(sheet.cells, withHeader(cells));
}

void TestSpreadsheetExport::lineBeyondLastColumnEndsTheExport()
{
    const SheetContents sheet =
        exportBytes("first\r\n" + lineOfFields(702) + "\r\n" + lineOfFields(703) + "\r\nafter\r\n");
    Cells expected = withHeader({{"A2", "first"}});
    expected.insert(lettered702(3));
    expected.insert(lettered702(4));
    QCOMPARE(sheet.cells, expected);
}

void TestSpreadsheetExport::fileLongerThanTheSheetEndsAtItsLastRow()
{
    // One line more than the 1,048,575 rows under the header.
    const qsizetype lines = 1048576;
    QByteArray bytes;
    bytes.reserve(lines * 2 + 8);
    for (qsizetype i = 0; i < lines - 1; ++i)
        bytes += "x\r";
    bytes += "dropped";
    const QString record = QDir(records_.path()).filePath(QStringLiteral("long.DAT"));
    writeTestFile(record, bytes);

    const QString xlsx = exportToExcel(record, output_.path());
    QVERIFY(!xlsx.isEmpty());
    // The sheet is too big to read back whole in a test; its last row tells.
    const QByteArray xml = unzipEntry(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(xml.endsWith("</worksheet>"));
    const qsizetype lastRow = xml.lastIndexOf("<row ");
    QVERIFY(lastRow >= 0);
    const QByteArray tail = xml.mid(lastRow);
    QVERIFY2(tail.startsWith("<row r=\"1048576\""), tail.left(60).constData());
    QVERIFY(tail.contains("<c r=\"A1048576\" t=\"inlineStr\"><is><t>x</t></is></c>"));
    QVERIFY(!xml.contains("dropped"));
}

void TestSpreadsheetExport::unreadableRecordFileGivesTheHeaderAlone()
{
    const QString missing = QDir(records_.path()).filePath(QStringLiteral("missing.DAT"));
    const QString xlsx = exportToExcel(missing, output_.path());
    QVERIFY(!xlsx.isEmpty());
    const SheetContents sheet = readWorkbook(xlsx);
    QCOMPARE(sheet.sheetNames, QStringList{QStringLiteral("Graph Data")});
    QCOMPARE(sheet.cells, headerRow());
}

void TestSpreadsheetExport::writesNothingWithoutPathOrFolder()
{
    QTemporaryDir folder;
    QCOMPARE(exportToExcel(QString(), folder.path()), QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    const QString noFolder = QDir(folder.path()).filePath(QStringLiteral("not/there"));
    QCOMPARE(exportToExcel(fixturePath(QStringLiteral("export_lines.txt")), noFolder), QString());
    QVERIFY(!QFileInfo::exists(noFolder));
}

void TestSpreadsheetExport::sendsWorkbookFromFreshFolderToOpener()
{
    QTemporaryDir recordFolder;
    const QString record = QDir(recordFolder.path()).filePath(QStringLiteral("QM820_0301.DAT"));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("export_lines.txt")), record));

    FakeDocumentOpener opener;
    const SentWorkbook sent = sendFileToSpreadsheet(record, opener);
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(sent.path, opener.opened.first());
    QVERIFY(sent.opened);
    const QFileInfo workbook(opener.opened.first());
    // The workbook must outlive the call: the spreadsheet application opens it later.
    QVERIFY(workbook.exists());
    QCOMPARE(workbook.suffix(), QStringLiteral("xlsx"));
    QVERIFY(workbook.absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/QM820_VEriz-")));
    QCOMPARE(readWorkbook(workbook.absoluteFilePath()).cells.value(QStringLiteral("B9")),
             QStringLiteral("last"));
    QCOMPARE(QDir(recordFolder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("QM820_0301.DAT")});

    // A second send makes a workbook of its own; with no application to
    // open it, the workbook stays for the user to find.
    opener.succeed = false;
    const SentWorkbook unopened = sendFileToSpreadsheet(record, opener);
    QCOMPARE(opener.opened.size(), 2);
    QVERIFY(QFileInfo(opener.opened[1]).absolutePath() != workbook.absolutePath());
    QVERIFY(!unopened.opened);
    QVERIFY(QFileInfo::exists(unopened.path));

    for (const QString& opened : opener.opened)
        QDir(QFileInfo(opened).absolutePath()).removeRecursively();
}

void TestSpreadsheetExport::sendsNothingWithoutPath()
{
    FakeDocumentOpener opener;
    QCOMPARE(sendFileToSpreadsheet(QString(), opener).path, QString());
    QCOMPARE(opener.opened, QStringList());
}

void TestSpreadsheetExport::longRecordNamesGiveDistinctWorkbooks_data()
{
    // Two record file names that differ only in their last character before
    // the extension; the file system takes names of up to 255 bytes.
    QTest::addColumn<QString>("stem");
    QTest::newRow("250 bytes, room for .xlsx") << QString(244, QLatin1Char('a'));
    QTest::newRow("252 bytes") << QString(246, QLatin1Char('a'));
    QTest::newRow("255 bytes") << QString(249, QLatin1Char('a'));
    QTest::newRow("255 bytes of three-byte characters")
        << QString(82, QChar(0x6EAB)) + QStringLiteral("aaaa");
}

void TestSpreadsheetExport::longRecordNamesGiveDistinctWorkbooks()
{
    QFETCH(QString, stem);
    QTemporaryDir recordFolder;
    QStringList workbooks;
    for (const char* last : {"1", "2"}) {
        const QString name = stem + QLatin1String(last) + QStringLiteral(".DAT");
        QVERIFY(QFile::encodeName(name).size() <= 255);
        const QString record = QDir(recordFolder.path()).filePath(name);
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("export_lines.txt")), record));

        const QString xlsx = exportToExcel(record, output_.path());
        QVERIFY2(!xlsx.isEmpty(), qPrintable(name));
        QVERIFY(QFileInfo(xlsx).fileName().startsWith(stem.left(40)));
        QCOMPARE(readWorkbook(xlsx).cells.value(QStringLiteral("B9")), QStringLiteral("last"));
        workbooks.append(xlsx);

        FakeDocumentOpener opener;
        QVERIFY(sendFileToSpreadsheet(record, opener).opened);
        QCOMPARE(opener.opened.size(), 1);
        QDir(QFileInfo(opener.opened.first()).absolutePath()).removeRecursively();
    }
    QVERIFY(workbooks[0] != workbooks[1]);
    QVERIFY(QFileInfo::exists(workbooks[0]) && QFileInfo::exists(workbooks[1]));
}

QTEST_MAIN(TestSpreadsheetExport)
#include "test_spreadsheet_export.moc"
