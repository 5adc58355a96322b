/*
 * Runs the spreadsheet exporter over record files and compares the workbook it writes with
 * expectations spelled out by hand. The workbook is read back without the exporter's help: the
 * external program unzip takes each XML part out, and one pass per sheet gathers names, shown
 * texts, number formats and raw values into a SheetContents. Most cases go through exportBytes,
 * which writes the given bytes as a record file, exports it and returns what was read back. The
 * expected side is a map of cell addresses, usually the header row merged with the rows of the
 * case, so a surplus cell fails a comparison just as a lacking one does. Cases that count files or
 * sheets of their own use a fresh temporary folder, while the others share the two folders held by
 * the test object.
 */
#include "export/column_letter.h"
#include "export/spreadsheet_export.h"
#include "spreadsheet_sender.h"
#include "test_support.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Cells by address ("A1"; "Graph Data (2)!A1" on a later sheet), as the
// user sees them: texts as they are, numbers, dates and times through their
// number format.
using Cells = QMap<QString, QString>;

// What a workbook holds, read back from its XML parts.
struct SheetContents {
    QStringList sheetNames;
    Cells cells;
    // Filled in the order of the sheet's XML, sheet after sheet, so a test can compare the whole
    // list in one go.
    QStringList numberCells;        // addresses of cells that are not text
    // A text cell gets no entry here, so looking it up yields an empty string; the typing cases
    // use that to expect a text cell.
    QMap<QString, QString> formats; // their number formats
    QMap<QString, double> values;   // and the values they hold
    // Stays empty while the sheets parse to their end; a later faulty sheet overwrites the message
    // of an earlier one.
    QString xmlError;
};

// Returns the raw bytes of one part of the workbook, as unzip -p writes them to its standard
// output. The call blocks until unzip ends. An absent program, an absent entry, a timeout or a
// non-zero exit code all give an empty array, which the readers then see as XML without elements.
QByteArray unzipEntry(const QString& xlsx, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, entry});
    // Two minutes instead of Qt's default of 30 seconds, because one case unpacks a sheet of more
    // than a million rows.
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
    // `from` is the end of the last escape, so the text between two escapes is copied unchanged.
    // Matches do not overlap, which is what lets an underscore be escaped itself: "_x005F_x0041_"
    // gives "_" for the first seven characters, and the remaining "x0041_" no longer matches, so
    // the result is the literal "_x0041_".
    for (auto it = escape.globalMatch(stored); it.hasNext();) {
        const auto match = it.next();
        shown += stored.mid(from, match.capturedStart() - from);
        // Four hex digits always fit 16 bits, so the conversion cannot fail; "0000" gives a NUL
        // character, which QString holds like any other.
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

// The number format code of each cell style (the s attribute of a cell).
QStringList styleFormats(const QString& xlsx)
{
    // Format 0 is predefined and not declared in the file, so it is entered by hand. Other
    // predefined numbers come out as "built-in" below. One pass is enough because the styles part
    // declares its numFmt elements ahead of cellXfs.
    QMap<int, QString> codes{{0, QStringLiteral("General")}};
    QStringList styles;
    QXmlStreamReader xml(unzipEntry(xlsx, QStringLiteral("xl/styles.xml")));
    // The styles part also has xf elements under cellStyleXfs. A cell's s attribute counts those
    // in cellXfs alone, so taking in the others would shift every index.
    bool inCellStyles = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellStyles = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt")
            codes[attributes.value(QLatin1String("numFmtId")).toInt()] =
                attributes.value(QLatin1String("formatCode")).toString();
        else if (xml.name() == u"cellXfs")
            inCellStyles = true;
        else if (xml.name() == u"xf" && inCellStyles)
            styles.append(codes.value(attributes.value(QLatin1String("numFmtId")).toInt(),
                                      QStringLiteral("built-in")));
    }
    return styles;
}

// A stored value as the format shows it: a spreadsheet's dates count days
// from 1899/12/31 and take 1900 for a leap year; its times are fractions
// of a day.
QString shownValue(double value, const QString& format)
{
    // The backslashes are part of the format code and make the slashes literal. Serial 60 is the
    // spreadsheet's 1900/02/29, a day the real calendar lacks, so serials after it need a base one
    // day earlier: 59 gives 1900/02/28 from the first base and 61 gives 1900/03/01 from the
    // second.
    if (format == QStringLiteral("yyyy\\/mm\\/dd")) {
        const auto days = static_cast<qint64>(value);
        const QDate date =
            days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
        return date.toString(QStringLiteral("yyyy/MM/dd"));
    }
    // Rounding matters because a fraction such as 10 / 86400 may come back from the multiplication
    // slightly below 10, and cutting it off would show one second less.
    if (format == QStringLiteral("hh:mm:ss"))
        return QTime(0, 0).addSecs(static_cast<int>(std::lround(value * 86400))).toString(format);
    // The digits after the point are the format's length less the "0." in front: "0.000" has five
    // characters and gives three decimals. For a plain "0" the difference is -1, which the maximum
    // lifts to none.
    if (format == u'0' || format.startsWith(QStringLiteral("0.")))
        return QString::number(value, 'f', std::max<int>(0, int(format.size()) - 2));
    // No expected cell holds such a text, so an unforeseen format fails the comparison and names
    // itself in the message.
    return QStringLiteral("unknown format ") + format;
}

// Adds the cells of one sheet to `contents` without clearing it, so that several sheets can be
// gathered in one. The address, type and format of the last c element are kept in variables,
// because the text or value follows in an element nested inside it. Both lists may be empty if the
// sheet has only inline texts.
void readSheet(const QByteArray& xml, const QString& prefix, const QStringList& shared,
               const QStringList& styles, SheetContents& contents)
{
    QXmlStreamReader sheet(xml);
    QString address;
    QString type;
    QString format;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            // The prefix keeps equal addresses apart: A2 of the first sheet stays "A2", while that
            // of a second one becomes "Graph Data (2)!A2".
            address = prefix + sheet.attributes().value(QLatin1String("r")).toString();
            type = sheet.attributes().value(QLatin1String("t")).toString();
            // A cell without an s attribute reads as 0 and so takes the first style, as the file
            // format has it.
            format = styles.value(sheet.attributes().value(QLatin1String("s")).toInt());
            // Noted at the cell itself rather than at its value, so a cell that has a style but
            // holds nothing is listed too and would fail the comparison of typed cells.
            if (type != u"inlineStr" && type != u"s") {
                contents.numberCells.append(address);
                contents.formats[address] = format;
            }
        } else if (sheet.name() == u"t" && type == u"inlineStr") {
            // Appended, not assigned, since an inline text may be split into several runs, each
            // with a t element of its own.
            contents.cells[address] += decodeEscapes(sheet.readElementText());
        } else if (sheet.name() == u"v" && type == u"s") {
            contents.cells[address] = decodeEscapes(shared.value(sheet.readElementText().toInt()));
        } else if (sheet.name() == u"v" && type.isEmpty()) {
            const double value = sheet.readElementText().toDouble();
            contents.values[address] = value;
            contents.cells[address] = shownValue(value, format);
        }
    }
    if (sheet.hasError())
        contents.xmlError = sheet.errorString();
}

// Sheets are paired with their parts by position: the k-th name in workbook.xml is taken to belong
// to sheet k of the worksheets folder. The relationship part is not consulted, so this holds as
// long as the exporter numbers its parts in the order of the book.
SheetContents readWorkbook(const QString& xlsx)
{
    SheetContents contents;
    QXmlStreamReader book(unzipEntry(xlsx, QStringLiteral("xl/workbook.xml")));
    while (!book.atEnd()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
            contents.sheetNames.append(book.attributes().value(QLatin1String("name")).toString());
    }

    const QStringList shared = sharedStrings(xlsx);
    const QStringList styles = styleFormats(xlsx);
    for (qsizetype k = 0; k < contents.sheetNames.size(); ++k) {
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(k + 1);
        // Cells of the first sheet go without a prefix, which keeps the expectations of the many
        // one-sheet cases short.
        const QString prefix = k == 0 ? QString() : contents.sheetNames[k] + QLatin1Char('!');
        readSheet(unzipEntry(xlsx, part), prefix, shared, styles, contents);
    }
    return contents;
}

// The header row, on the sheet named by `prefix` ("Graph Data (2)!").
Cells headerRow(const QString& prefix = QString())
{
    Cells cells;
    // The expected texts in their column order; the loop below puts them into A1 to I1, and a
    // change of the exporter's header has to be repeated here.
    const char* const headers[] = {"No.",  "Date", "Time", "T.SV", "T.PV",
                                   "T.MV", "H.SV", "H.PV", "H.MV"};
    for (int k = 0; k < 9; ++k)
        cells[prefix + columnLetter(k + 1) + QLatin1Char('1')] = QLatin1String(headers[k]);
    return cells;
}

Cells withHeader(const Cells& rows)
{
    Cells all = headerRow();
    // Inserting a map replaces entries of the same address, so a case that names a cell of row 1
    // would override the header there.
    all.insert(rows);
    return all;
}

// One line of `count` fields "f1", "f2", ...
QByteArray lineOfFields(int count)
{
    QByteArrayList fields;
    for (int k = 1; k <= count; ++k)
        fields.append("f" + QByteArray::number(k));
    // The TABs stand between the fields alone and no line end is added, so the caller has to
    // supply it.
    return fields.join('\t');
}

// Cells A..ZZ of `row` as lineOfFields(702) fills them.
Cells lettered702(int row)
{
    Cells cells;
    // For row 3, k = 1 puts "f1" into A3, k = 27 puts "f27" into AA3, and the last step puts
    // "f702" into ZZ3.
    for (int k = 1; k <= kLastLetteredColumn; ++k)
        cells[columnLetter(k) + QString::number(row)] = QStringLiteral("f%1").arg(k);
    return cells;
}

} // namespace

// Qt Test calls the private slots one after another and runs a slot once for each row that its
// partner ending in _data supplies. The two folders live as long as the test object, so files of
// earlier cases are still there when later ones run. That is why cases about leftover files bring
// a folder of their own.
class TestSpreadsheetExport : public QObject {
    Q_OBJECT

private slots:
    void columnLetters_data();
    void columnLetters();

    void exportsEveryLineAsItsCells();
    void typesFieldsByTheirWholeText_data();
    void typesFieldsByTheirWholeText();
    void numbersKeepTheirPointInAnyLocale();
    void exportsBytesAsTheLineHoldsThem_data();
    void exportsBytesAsTheLineHoldsThem();
    void linesThatDoNotFitAreCutAndCounted();
    void fullSheetsGoOnInTheNext_data();
    void fullSheetsGoOnInTheNext();
    void fileLongerThanTheSheetGoesOnInTheNext();
    void joinedFilesStartSheetsOfTheirOwn();
    void tellsProgressAndStopsOnCancel();
    void unreadableRecordFileGivesTheHeaderAlone();
    void writesNothingWithoutPathOrFolder();

    void sendsWorkbookFromFreshFolder();
    void sendsNothingWithoutPathOrWhenCancelled();
    void longRecordNamesGiveDistinctWorkbooks_data();
    void longRecordNamesGiveDistinctWorkbooks();

private:
    // Workbooks of many cases pile up here until the object is destroyed, so no case may assume
    // that this folder is empty.
    QTemporaryDir output_;
    QTemporaryDir records_;

    // Writes `bytes` as a record file and exports it into output_.
    SheetContents exportBytes(const QByteArray& bytes, ExportResult* result = nullptr,
                              const ExportOptions& options = {});
};

void TestSpreadsheetExport::columnLetters_data()
{
    // QFETCH needs the very type given here, and the plain int values below match qint32.
    QTest::addColumn<qint32>("n");
    QTest::addColumn<QString>("letters");
    QTest::newRow("1") << 1 << "A";
    QTest::newRow("2") << 2 << "B";
    QTest::newRow("26") << 26 << "Z";
    QTest::newRow("27") << 27 << "AA";
    QTest::newRow("28") << 28 << "AB";
    QTest::newRow("52") << 52 << "AZ";
    QTest::newRow("53") << 53 << "BA";
    // The letters have no zero digit: 676 is 25 * 26 + 26 and gives YZ, while 677 is 26 * 26 + 1
    // and gives ZA. Plain base 26 would go wrong at just such multiples of 26.
    QTest::newRow("676") << 676 << "YZ";
    QTest::newRow("677") << 677 << "ZA";
    QTest::newRow("702") << 702 << "ZZ";
    // Outside 1 to 702 there is no one- or two-letter name, and the answer is an empty string
    // instead of a wrong address.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("703") << 703 << "";
    QTest::newRow("max") << std::numeric_limits<qint32>::max() << "";
    // Subtracting 1 from this value would overflow, so the range has to be checked before any such
    // arithmetic.
    QTest::newRow("min") << std::numeric_limits<qint32>::min() << "";
}

void TestSpreadsheetExport::columnLetters()
{
    QFETCH(qint32, n);
    QFETCH(QString, letters);
    QCOMPARE(columnLetter(n), letters);
}

// The result is handed out before the path is looked at, so a caller sees the status even if no
// workbook came about; the returned contents are then empty. The record file has the same name in
// each call, so its contents last until the next one.
SheetContents TestSpreadsheetExport::exportBytes(const QByteArray& bytes, ExportResult* result,
                                                 const ExportOptions& options)
{
    const QString record = QDir(records_.path()).filePath(QStringLiteral("case.DAT"));
    writeTestFile(record, bytes);
    const ExportResult exported = exportToExcel(record, output_.path(), options);
    if (result)
        *result = exported;
    if (exported.path.isEmpty())
        return {};
    return readWorkbook(exported.path);
}

void TestSpreadsheetExport::exportsEveryLineAsItsCells()
{
    const ExportResult exported =
        exportToExcel(fixturePath(QStringLiteral("export_lines.txt")), output_.path());
    QCOMPARE(exported.status, ExportStatus::Written);
    QCOMPARE(exported.linesCut, qint64(0));
    QCOMPARE(exported.sheets, 1);
    const QString xlsx = exported.path;
    // Both sides are made absolute, so the comparison does not depend on how the temporary
    // folder's path was spelled.
    QCOMPARE(QFileInfo(xlsx).absolutePath(), QFileInfo(output_.path()).absoluteFilePath());
    QCOMPARE(QFileInfo(xlsx).suffix(), QStringLiteral("xlsx"));

    const SheetContents sheet = readWorkbook(xlsx);
    QCOMPARE(sheet.sheetNames, QStringList{QStringLiteral("Graph Data")});
    QCOMPARE(sheet.xmlError, QString());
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
        // numbers as a spreadsheet holds them; an exponent and a formula
        // stay texts
        {"A8", "7"},
        {"B8", "1e3"},
        {"C8", "0"},
        {"D8", "=1+1"},
        // the last line has no line end
        {"A9", "5"},
        {"B9", "last"},
    });
    // The maps must be equal, so this also proves what is absent: nothing in row 4 for the empty
    // line, and no D7 for the empty field between two TABs.
    QCOMPARE(sheet.cells, expected);
    // Text cells: the header, the words, and the fields with blanks.
    const QStringList typed{"A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2", "I2",
                            "A3", "B3", "C3", "A5", "B5", "C5", "D5", "E5", "F5",
                            "G5", "H5", "I5", "E7", "A8", "C8", "A9"};
    // The order is that of the XML, row by row and from left to right. A7, B7 and C7 are missing
    // because their blanks make them texts, while E7 of the same line is a number.
    QCOMPARE(sheet.numberCells, typed);
}

void TestSpreadsheetExport::typesFieldsByTheirWholeText_data()
{
    // Each field alone on a line, in cell A2: its number format (empty for
    // a text cell), the text the spreadsheet shows, and the value it holds.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    const QString text;
    const QString date = QStringLiteral("yyyy\\/mm\\/dd");
    const QString time = QStringLiteral("hh:mm:ss");
    // Merely fills the column for text cells; the test does not look at the value when the format
    // is empty.
    const double none = 0.0;

    // number = [ "+" | "-" ] digits [ "." digits ], at most 15 digits
    QTest::newRow("integer") << QByteArray("1441") << "0"
                             << "1441" << 1441.0;
    QTest::newRow("negative") << QByteArray("-12") << "0"
                              << "-12" << -12.0;
    // The sign is lost in the display because the cell stores a number, not the characters of the
    // field.
    QTest::newRow("plus sign") << QByteArray("+1.5") << "0.0"
                               << "1.5" << 1.5;
    // The format carries as many decimals as the field had; with a plain "0" the cell would show
    // 25.
    QTest::newRow("decimals kept") << QByteArray("25.0") << "0.0"
                                   << "25.0" << 25.0;
    QTest::newRow("three decimals") << QByteArray("-0.050") << "0.000"
                                    << "-0.050" << -0.05;
    QTest::newRow("leading zeros") << QByteArray("0001") << "0"
                                   << "1" << 1.0;
    QTest::newRow("minus zero") << QByteArray("-0") << "0"
                                << "0" << 0.0;
    QTest::newRow("a tenth, exactly as read") << QByteArray("0.1") << "0.0"
                                              << "0.1" << 0.1;
    QTest::newRow("15 digits") << QByteArray("123456789012345") << "0"
                               << "123456789012345" << 123456789012345.0;
    // This field has 16 digits if the zero before the point is counted, yet it is a number, so
    // that zero does not count towards the limit.
    QTest::newRow("15 digits, 15 decimals")
        << QByteArray("0.000000000000001") << "0.000000000000000"
        << "0.000000000000001" << 1e-15;
    // A double keeps any 15 decimal digits but not any 16, so a longer number stays text rather
    // than risk a changed last digit.
    QTest::newRow("16 digits") << QByteArray("1234567890123456") << text << "1234567890123456"
                               << none;
    QTest::newRow("no digit before the point") << QByteArray(".5") << text << ".5" << none;
    QTest::newRow("no digit after the point") << QByteArray("5.") << text << "5." << none;
    QTest::newRow("exponent") << QByteArray("1e5") << text << "1e5" << none;
    QTest::newRow("leading blanks") << QByteArray("  12") << text << "  12" << none;
    QTest::newRow("trailing blank") << QByteArray("12 ") << text << "12 " << none;
    QTest::newRow("decimal comma") << QByteArray("1,5") << text << "1,5" << none;
    QTest::newRow("sign alone") << QByteArray("-") << text << "-" << none;
    QTest::newRow("two signs") << QByteArray("+-1") << text << "+-1" << none;
    QTest::newRow("hex") << QByteArray("&H10") << text << "&H10" << none;
    QTest::newRow("formula") << QByteArray("=1+1") << text << "=1+1" << none;

    // date = yyyy/mm/dd, a real day from 1900 on
    QTest::newRow("date") << QByteArray("2024/03/01") << date << "2024/03/01" << 45352.0;
    QTest::newRow("leap day") << QByteArray("2024/02/29") << date << "2024/02/29" << 45351.0;
    QTest::newRow("no leap day") << QByteArray("2023/02/29") << text << "2023/02/29" << none;
    // The spreadsheet's own day count has this day, as serial 60, but the calendar does not, so
    // the field must stay text.
    QTest::newRow("1900 no leap year") << QByteArray("1900/02/29") << text << "1900/02/29" << none;
    // Divisible by 400, hence a leap year although it is a full century.
    QTest::newRow("2000 a leap year")
        << QByteArray("2000/02/29") << date << "2000/02/29" << 36585.0;
    // Serial 1, on the near side of the invented leap day, so this row checks the count before 60
    // and the rows of 2000 and 2024 the count after it.
    QTest::newRow("first day") << QByteArray("1900/01/01") << date << "1900/01/01" << 1.0;
    QTest::newRow("before 1900") << QByteArray("1899/12/31") << text << "1899/12/31" << none;
    // The highest day that a year of four digits can express.
    QTest::newRow("last day") << QByteArray("9999/12/31") << date << "9999/12/31" << 2958465.0;
    QTest::newRow("month 13") << QByteArray("2024/13/01") << text << "2024/13/01" << none;
    QTest::newRow("month 0") << QByteArray("2024/00/10") << text << "2024/00/10" << none;
    QTest::newRow("day 31 of April") << QByteArray("2024/04/31") << text << "2024/04/31" << none;
    QTest::newRow("day 0") << QByteArray("2024/04/00") << text << "2024/04/00" << none;
    QTest::newRow("one-digit month") << QByteArray("2024/3/01") << text << "2024/3/01" << none;
    QTest::newRow("dashes") << QByteArray("2024-03-01") << text << "2024-03-01" << none;

    // time = hh:mm:ss, 00-23, 00-59, 00-59
    QTest::newRow("midnight") << QByteArray("00:00:00") << time << "00:00:00" << 0.0;
    // A day has 86400 seconds, so ten of them are stored as 10 / 86400, about 0.0001157.
    QTest::newRow("ten seconds") << QByteArray("00:00:10") << time << "00:00:10" << 10 / 86400.0;
    QTest::newRow("last second") << QByteArray("23:59:59") << time << "23:59:59" << 86399 / 86400.0;
    QTest::newRow("hour 24") << QByteArray("24:00:00") << text << "24:00:00" << none;
    QTest::newRow("minute 60") << QByteArray("12:60:00") << text << "12:60:00" << none;
    QTest::newRow("second 60") << QByteArray("12:00:60") << text << "12:00:60" << none;
    QTest::newRow("one-digit hour") << QByteArray("1:00:00") << text << "1:00:00" << none;
    QTest::newRow("no seconds") << QByteArray("12:00") << text << "12:00" << none;
}

void TestSpreadsheetExport::typesFieldsByTheirWholeText()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(double, value);
    // The field is the first line of the file and row 1 holds the header, so it lands in A2.
    const SheetContents sheet = exportBytes(field + "\r\n");
    const QString cell = QStringLiteral("A2");
    QCOMPARE(sheet.xmlError, QString());
    QCOMPARE(sheet.cells.value(cell), shown);
    QCOMPARE(sheet.formats.value(cell), format);
    // Number formats begin with 0, dates with y and times with h, so this picks out the numbers.
    // They are compared with ==, because QCOMPARE allows doubles a small relative difference and
    // would let a value off by its last bit pass.
    if (format.startsWith(u'0')) {
        // The double nearest to what the text denotes, and no "-0".
        QVERIFY2(sheet.values.value(cell) == value, qPrintable(QString::number(value, 'g', 17)));
        // -0.0 equals 0.0 under ==, so the sign bit has to be asked for separately; it may be set
        // only where the expected value is below zero.
        QVERIFY(!std::signbit(sheet.values.value(cell)) || value < 0);
    } else if (!format.isEmpty()) {
        // The tolerance of QCOMPARE does no harm for dates and times. An absent cell would read as
        // 0.0, the value of midnight, but the format check above has already failed by then.
        QCOMPARE(sheet.values.value(cell), value);
    }
}

void TestSpreadsheetExport::numbersKeepTheirPointInAnyLocale()
{
    // A user whose numbers are written with a decimal comma.
    const QByteArray previous = setlocale(LC_ALL, nullptr);
    // A failing setlocale changes nothing, so the skip leaves the process in the locale it had.
    if (!setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("no locale de_DE.UTF-8 (scripts/install-deps.sh makes it)");
    const SheetContents sheet = exportBytes("24.5\t00:00:01\r\n");
    // Taken while the user's locale is still set: with a decimal comma strtod stops at the point
    // and returns 0. If the export had left another locale behind, the result would be 0.5.
    const double halfInUserLocale = std::strtod("0.5", nullptr);
    // Restored before the first comparison, because a failing QCOMPARE returns from the function
    // at once and the later cases would run with the decimal comma.
    setlocale(LC_ALL, previous.constData());

    QCOMPARE(sheet.xmlError, QString());
    QCOMPARE(sheet.values.value(QStringLiteral("A2")), 24.5);
    QCOMPARE(sheet.values.value(QStringLiteral("B2")), 1 / 86400.0);
    // The process's own locale stays the user's.
    QCOMPARE(halfInUserLocale, 0.0);
}

void TestSpreadsheetExport::exportsBytesAsTheLineHoldsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Cells>("cells");
    // CR and CR LF each end a line, but an LF without a CR before it belongs to the text. The
    // bytes therefore make four rows, and A4 holds two lines in one cell.
    QTest::newRow("CR, CR LF and a lone LF")
        << QByteArray("a\rb\r\nc\nd\re")
        << Cells{{"A2", "a"}, {"A3", "b"}, {"A4", "c\nd"}, {"A5", "e"}};
    QTest::newRow("Chinese text") << QByteArray("溫度\t濕度\r\n")
                                  << Cells{{"A2", QStringLiteral("溫度")},
                                           {"B2", QStringLiteral("濕度")}};
    // 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte character whose second byte does not
    // follow. Each is replaced by U+FFFD, and the 1 beside it is kept, which turns the field into
    // text.
    QTest::newRow("bytes invalid in the locale's encoding")
        << QByteArray("\xff\t1\xc3\r\n")
        << Cells{{"A2", QStringLiteral("\uFFFD")}, {"B2", QStringLiteral("1\uFFFD")}};
    // The length is given because the bytes contain a NUL, at which a plain C string would end.
    // XML 1.0 admits none of these three characters, so they can come back only through escapes
    // that decodeEscapes undoes.
    QTest::newRow("control characters")
        << QByteArray("a\x01z\tb\x1f\tn\0l\r\n", 12)
        << Cells{{"A2", "a\x01z"}, {"B2", "b\x1f"}, {"C2", QString::fromLatin1("n\0l", 3)}};
    // The bytes are the UTF-8 forms of U+FFFE and U+FFFF, which XML 1.0 forbids as well; without
    // an escape the sheet would not parse.
    QTest::newRow("non-characters")
        << QByteArray("\xef\xbf\xbe\t\xef\xbf\xbf\r\n")
        << Cells{{"A2", QStringLiteral("\uFFFE")}, {"B2", QStringLiteral("\uFFFF")}};
    // A field that merely looks like an escape must come back as it was. Stored unchanged,
    // "_x0041_" would be shown as "A", whereas "_x41_" has too few digits to be taken for one.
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
    // None of these fields is typed, not even the one that begins with a digit.
    QCOMPARE(sheet.numberCells, QStringList());
    QCOMPARE(sheet.cells, withHeader(cells));
}

void TestSpreadsheetExport::linesThatDoNotFitAreCutAndCounted()
{
    // 702 fields fit; the 703rd, and the characters of a field beyond what
    // a cell holds, do not: those lines are cut, counted, and the export
    // goes on to the next line.
    const int cellLimit = 32767;
    // Ten characters over the limit, so the cut has to drop exactly those ten.
    const QByteArray longAscii(cellLimit + 10, 'a');
    // Each character takes three bytes in UTF-8, 98,331 in all. The cell is still expected to hold
    // 32,767 characters, so the limit counts characters, not bytes.
    const QByteArray longChinese = QString(cellLimit + 10, QChar(0x6EAB)).toUtf8();
    ExportResult exported;
    const SheetContents sheet =
        exportBytes("first\r\n" + lineOfFields(702) + "\r\n" + lineOfFields(703) + "\r\n" +
                        longAscii + "\tb\r\n" + longChinese + "\r\nafter\r\n",
                    &exported);
    QCOMPARE(exported.status, ExportStatus::Written);
    // The three are the line of 703 fields and the two lines with an overlong field; the line of
    // 702 fields just fits.
    QCOMPARE(exported.linesCut, qint64(3));
    Cells expected = withHeader({{"A2", "first"},
                                 {"A5", QString(cellLimit, QLatin1Char('a'))},
                                 {"B5", "b"},
                                 {"A6", QString(cellLimit, QChar(0x6EAB))},
                                 {"A7", "after"}});
    expected.insert(lettered702(3));
    // Row 4 comes from the line of 703 fields and equals row 3, since the last field is dropped
    // and nothing else.
    expected.insert(lettered702(4));
    QCOMPARE(sheet.cells, expected);
}

void TestSpreadsheetExport::fullSheetsGoOnInTheNext_data()
{
    // Sheets of three rows: the header and two lines.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<Cells>("cells");
    const QString second = QStringLiteral("Graph Data (2)!");
    const QString third = QStringLiteral("Graph Data (3)!");
    const QStringList one{QStringLiteral("Graph Data")};
    const QStringList two = one + QStringList{QStringLiteral("Graph Data (2)")};
    const QStringList three = two + QStringList{QStringLiteral("Graph Data (3)")};

    // An empty file still gives one sheet with its header.
    QTest::newRow("no line") << QByteArray() << one << headerRow();
    // Two lines fill the sheet exactly, and no empty second sheet may follow; a new one is due
    // only when there is a line to put on it.
    QTest::newRow("one sheet full")
        << QByteArray("l1\r\nl2\r\n") << one << withHeader({{"A2", "l1"}, {"A3", "l2"}});
    Cells twoSheets = withHeader({{"A2", "l1"}, {"A3", "l2"}, {second + "A2", "l3"}});
    twoSheets.insert(headerRow(second));
    QTest::newRow("one line more") << QByteArray("l1\r\nl2\r\nl3") << two << twoSheets;
    Cells threeSheets = withHeader({{"A2", "l1"},
                                    {"A3", "l2"},
                                    {second + "A2", "l3"},
                                    {second + "A3", "4"},
                                    {third + "A2", "l5"},
                                    {third + "B2", "2024/03/01"}});
    threeSheets.insert(headerRow(second));
    threeSheets.insert(headerRow(third));
    // The last lines hold a number and a date, which shows that typing and styles work on later
    // sheets too.
    QTest::newRow("three sheets") << QByteArray("l1\r\nl2\r\nl3\r\n4\r\nl5\t2024/03/01\r\n")
                                  << three << threeSheets;
    Cells blankRow = withHeader({{"A2", "l1"}, {second + "A2", "l3"}});
    blankRow.insert(headerRow(second));
    // The first CR ends l1 and the following CR LF ends an empty line. That line uses up row 3
    // without leaving a cell, so l3 moves to the second sheet.
    QTest::newRow("an empty line takes its row") << QByteArray("l1\r\r\nl3\r\n") << two << blankRow;
}

void TestSpreadsheetExport::fullSheetsGoOnInTheNext()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, sheets);
    QFETCH(Cells, cells);
    ExportOptions options;
    // The count includes the header row, which leaves room for two lines on each sheet.
    options.sheetRows = 3;
    ExportResult exported;
    const SheetContents contents = exportBytes(bytes, &exported, options);
    QCOMPARE(exported.status, ExportStatus::Written);
    QCOMPARE(exported.sheets, int(sheets.size()));
    QCOMPARE(contents.sheetNames, sheets);
    QCOMPARE(contents.cells, cells);
    QCOMPARE(contents.xmlError, QString());
}

void TestSpreadsheetExport::joinedFilesStartSheetsOfTheirOwn()
{
    // Sheets of three rows: the header and two lines.
    QTemporaryDir folder;
    // This name and the next differ only in the letter before the extension, far beyond the 31
    // characters a sheet name may have.
    const QString longName = QStringLiteral("chamber_12_week_49_monday_run_long_A.DAT");
    const QString alike = QStringLiteral("chamber_12_week_49_monday_run_long_B.DAT");
    const QStringList names{QStringLiteral("a.DAT"), QStringLiteral("b[1]:x.DAT"), longName, alike};
    const QList<QByteArray> lines{"a1\r\na2\r\na3\r\n", "b1\r\n", "c1\r\n", "d1\r\n"};
    QStringList paths;
    for (qsizetype k = 0; k < names.size(); ++k) {
        paths.append(QDir(folder.path()).filePath(names[k]));
        writeTestFile(paths.back(), lines[k]);
    }
    QTemporaryDir output;
    ExportOptions options;
    options.sheetRows = 3;
    const ExportResult exported = exportFilesToExcel(paths, output.path(), options);
    QCOMPARE(exported.status, ExportStatus::Written);
    // The workbook is named after the first and the last file, joined by a hyphen.
    QCOMPARE(QFileInfo(exported.path).fileName(),
             QStringLiteral("a-chamber_12_week_49_monday_run_long_B.xlsx"));
    const SheetContents contents = readWorkbook(exported.path);
    // The first file has three lines and so needs a second sheet, and the next file starts on a
    // new one although that has room left. Brackets and the colon, which sheet names may not
    // contain, become underscores. The long names are cut to 31 characters; the second would then
    // equal the first, so it is cut to 29 and gets "~2", which makes 31 again.
    QCOMPARE(contents.sheetNames,
             (QStringList{"a.DAT", "a.DAT (2)", "b_1__x.DAT", "chamber_12_week_49_monday_run_l",
                          "chamber_12_week_49_monday_run~2"}));
    QCOMPARE(contents.cells.value("A3"), QStringLiteral("a2"));
    QCOMPARE(contents.cells.value("a.DAT (2)!A2"), QStringLiteral("a3"));
    QCOMPARE(contents.cells.value("b_1__x.DAT!A2"), QStringLiteral("b1"));
    QCOMPARE(contents.cells.value("chamber_12_week_49_monday_run~2!A2"), QStringLiteral("d1"));
    QCOMPARE(contents.xmlError, QString());
}

void TestSpreadsheetExport::fileLongerThanTheSheetGoesOnInTheNext()
{
    // One line more than the 1,048,575 rows under the header.
    const qsizetype lines = 1048576;
    QByteArray bytes;
    // Two bytes for each line, so that the million small appends below do not keep moving the
    // memory.
    bytes.reserve(lines * 2 + 8);
    for (qsizetype i = 0; i < lines - 1; ++i)
        bytes += "x\r";
    // Without a line end, so the one line that has to go over to the second sheet is also an
    // unterminated one.
    bytes += "last";
    const QString record = QDir(records_.path()).filePath(QStringLiteral("long.DAT"));
    writeTestFile(record, bytes);

    const ExportResult exported = exportToExcel(record, output_.path());
    QCOMPARE(exported.status, ExportStatus::Written);
    QCOMPARE(exported.sheets, 2);
    // The first sheet is too big to read back whole in a test; its last row tells.
    const QByteArray xml = unzipEntry(exported.path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Shows that the part was unpacked whole; a failed unzip would have given an empty array.
    QVERIFY(xml.endsWith("</worksheet>"));
    // Searching from the end finds the last row without parsing the million before it.
    const qsizetype lastRow = xml.lastIndexOf("<row ");
    QVERIFY(lastRow >= 0);
    const QByteArray tail = xml.mid(lastRow);
    QVERIFY2(tail.startsWith("<row r=\"1048576\""), tail.left(60).constData());
    QVERIFY(tail.contains("<c r=\"A1048576\" t=\"inlineStr\"><is><t>x</t></is></c>"));

    SheetContents next;
    // The empty prefix makes the addresses of the second sheet look like those of a first one, so
    // the plain header can be expected. Shared strings and styles can stay empty because the cells
    // here are inline texts.
    readSheet(unzipEntry(exported.path, QStringLiteral("xl/worksheets/sheet2.xml")), QString(), {},
              {}, next);
    QCOMPARE(next.cells, withHeader({{"A2", "last"}}));
}

void TestSpreadsheetExport::tellsProgressAndStopsOnCancel()
{
    QByteArray bytes;
    // About 1.6 million bytes, enough for progress to be told between the start and the end and
    // for a cancel to arrive half-way.
    for (int i = 1; i <= 30000; ++i)
        bytes +=
            QByteArray::number(i) + "\t2024/03/01\t00:00:00\t25.0\t24.8\t10\t60.0\t58.2\t20\r\n";
    const QString record = QDir(records_.path()).filePath(QStringLiteral("progress.DAT"));
    writeTestFile(record, bytes);

    // Told from nothing done to all done, never backwards.
    QList<std::pair<qint64, qint64>> told;
    ExportOptions options;
    options.progress = [&told](qint64 done, qint64 total) { told.append({done, total}); };
    QTemporaryDir whole;
    QCOMPARE(exportToExcel(record, whole.path(), options).status, ExportStatus::Written);
    // More than the first and the last report, so at least one came from the midst of the work.
    QVERIFY(told.size() > 2);
    QCOMPARE(told.first(), std::pair(qint64(0), qint64(bytes.size())));
    QCOMPARE(told.last(), std::pair(qint64(bytes.size()), qint64(bytes.size())));
    for (qsizetype k = 1; k < told.size(); ++k)
        QVERIFY(told[k].first >= told[k - 1].first && told[k].second == bytes.size());

    // Cancelled before the start or half-way: no workbook and no
    // temporary file is left, not even open.
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    // Linux lists the open descriptors of the process there. The listing opens one itself, but it
    // does so in both counts, so the difference is still right.
    const auto filesBefore = openFiles();
    for (const bool halfWay : {false, true}) {
        // Already set in the first round, which is cancelled before the start; in the second it
        // begins unset and the progress callback sets it.
        std::atomic<bool> cancel = !halfWay;
        ExportOptions cancelling;
        cancelling.cancel = &cancel;
        // The flag and the bytes are captured by reference, which is sound because both outlive
        // the export call below.
        cancelling.progress = [&cancel, &bytes](qint64 done, qint64) {
            if (done > bytes.size() / 2)
                cancel = true;
        };
        QTemporaryDir folder;
        const ExportResult cancelled = exportToExcel(record, folder.path(), cancelling);
        QCOMPARE(cancelled.status, ExportStatus::Cancelled);
        QCOMPARE(cancelled.path, QString());
        // Hidden entries are listed too, so a temporary file with a leading dot would not go
        // unnoticed.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList());
        QCOMPARE(openFiles(), filesBefore);
    }
}

void TestSpreadsheetExport::unreadableRecordFileGivesTheHeaderAlone()
{
    const QString missing = QDir(records_.path()).filePath(QStringLiteral("missing.DAT"));
    const ExportResult exported = exportToExcel(missing, output_.path());
    // The status tells of the failed read, but a workbook with a valid path is written all the
    // same, so a caller cannot take a path as proof that the lines were read.
    QCOMPARE(exported.status, ExportStatus::ReadStopped);
    QVERIFY(!exported.path.isEmpty());
    const SheetContents sheet = readWorkbook(exported.path);
    QCOMPARE(sheet.sheetNames, QStringList{QStringLiteral("Graph Data")});
    QCOMPARE(sheet.cells, headerRow());
}

void TestSpreadsheetExport::writesNothingWithoutPathOrFolder()
{
    QTemporaryDir folder;
    QCOMPARE(exportToExcel(QString(), folder.path()).path, QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

    const QString noFolder = QDir(folder.path()).filePath(QStringLiteral("not/there"));
    const ExportResult exported =
        exportToExcel(fixturePath(QStringLiteral("export_lines.txt")), noFolder);
    QCOMPARE(exported.status, ExportStatus::Failed);
    QCOMPARE(exported.path, QString());
    // The user is told why: here the system's word for a folder not there.
    QVERIFY2(exported.error.contains(QString::fromLocal8Bit(std::strerror(ENOENT))),
             qPrintable(exported.error));
    // The exporter must not create the folder it was pointed to.
    QVERIFY(!QFileInfo::exists(noFolder));
}

void TestSpreadsheetExport::sendsWorkbookFromFreshFolder()
{
    QTemporaryDir recordFolder;
    const QString record = QDir(recordFolder.path()).filePath(QStringLiteral("QM820_0301.DAT"));
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("export_lines.txt")), record));

    const SentWorkbook sent = exportForSpreadsheet(record);
    const QFileInfo workbook(sent.path);
    // The workbook must outlive the call: the spreadsheet application opens it later.
    QVERIFY(workbook.exists());
    QCOMPARE(workbook.suffix(), QStringLiteral("xlsx"));
    QVERIFY(workbook.absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/QM820_VEriz-")));
    // B9 is the last field of the fixture's last line, so finding it shows that the lines arrived
    // to the end.
    QCOMPARE(readWorkbook(workbook.absoluteFilePath()).cells.value(QStringLiteral("B9")),
             QStringLiteral("last"));
    // The folder of the record holds the record and nothing else, so no workbook or helper file
    // was put beside it.
    QCOMPARE(QDir(recordFolder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("QM820_0301.DAT")});

    // A second send makes a workbook of its own.
    const SentWorkbook second = exportForSpreadsheet(record);
    // A folder of its own for each send means that a second send cannot overwrite a workbook still
    // open from the first.
    QVERIFY(QFileInfo(second.path).absolutePath() != workbook.absolutePath());
    QVERIFY(QFileInfo::exists(second.path));

    // The folders are left in place for the reader of the workbook, so the test has to remove them
    // itself.
    for (const QString& sentPath : {sent.path, second.path})
        QDir(QFileInfo(sentPath).absolutePath()).removeRecursively();
}

void TestSpreadsheetExport::sendsNothingWithoutPathOrWhenCancelled()
{
    const SentWorkbook nothing = exportForSpreadsheet(QString());
    QCOMPARE(nothing.path, QString());

    const QDir temporary = QDir::temp();
    const QStringList pattern{QStringLiteral("QM820_VEriz-*")};
    // Folders of the same pattern may already lie in the shared temporary folder, so the list is
    // compared with its earlier state and not with an empty one.
    const QStringList before = temporary.entryList(pattern, QDir::Dirs);
    std::atomic<bool> cancel = true;
    ExportOptions options;
    options.cancel = &cancel;
    const SentWorkbook sent =
        exportForSpreadsheet(fixturePath(QStringLiteral("export_lines.txt")), options);
    QCOMPARE(sent.status, ExportStatus::Cancelled);
    QCOMPARE(sent.path, QString());
    // A cancelled send has to take away the folder it may have made, not just the workbook in it.
    QCOMPARE(temporary.entryList(pattern, QDir::Dirs), before);
}

void TestSpreadsheetExport::longRecordNamesGiveDistinctWorkbooks_data()
{
    // Two record file names that differ only in their last character before
    // the extension; the file system takes names of up to 255 bytes.
    QTest::addColumn<QString>("stem");
    // The test adds one more character and an extension: 244 + 1 + 5 makes 250 bytes with .xlsx.
    // The next two stems give 252 and 255 in the same way.
    QTest::newRow("250 bytes, room for .xlsx") << QString(244, QLatin1Char('a'));
    QTest::newRow("252 bytes") << QString(246, QLatin1Char('a'));
    QTest::newRow("255 bytes") << QString(249, QLatin1Char('a'));
    // 82 characters of three bytes and four of one make 250 bytes. With the last character and
    // .DAT the record name has exactly 255; with .xlsx it would have 256, so the workbook's name
    // has to be shortened, and by bytes rather than characters.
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
        // Measured in the encoding the file system gets, since its limit is in bytes; a longer
        // name would make the copy below fail.
        QVERIFY(QFile::encodeName(name).size() <= 255);
        const QString record = QDir(recordFolder.path()).filePath(name);
        QVERIFY(QFile::copy(fixturePath(QStringLiteral("export_lines.txt")), record));

        const QString xlsx = exportToExcel(record, output_.path()).path;
        QVERIFY2(!xlsx.isEmpty(), qPrintable(name));
        // However the name is shortened, its beginning has to survive, so the user can still tell
        // which record it came from.
        QVERIFY(QFileInfo(xlsx).fileName().startsWith(stem.left(40)));
        QCOMPARE(readWorkbook(xlsx).cells.value(QStringLiteral("B9")), QStringLiteral("last"));
        workbooks.append(xlsx);

        const SentWorkbook sent = exportForSpreadsheet(record);
        QVERIFY(QFileInfo::exists(sent.path));
        QDir(QFileInfo(sent.path).absolutePath()).removeRecursively();
    }
    // Both workbooks go into the same folder. Plain cutting would drop the one character that
    // differs, and the second export would then replace the first.
    QVERIFY(workbooks[0] != workbooks[1]);
    QVERIFY(QFileInfo::exists(workbooks[0]) && QFileInfo::exists(workbooks[1]));
}

QTEST_MAIN(TestSpreadsheetExport)
#include "test_spreadsheet_export.moc"
