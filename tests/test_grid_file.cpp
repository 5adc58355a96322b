/*
 * Checks the text format that stores a grid: a signature line, a shape line such as "6 1 1 data",
 * tab-separated rows and a closing "end" line. gridFileBytes and parseGridFile turn a grid into
 * bytes and back, while saveGridFile and loadGridFile do the same through a path. loadGridFile
 * also takes the layout of the grid that asks, so a whole file can still be refused for its shape.
 * The helpers build sample grids and matching layouts, and the tests send them through a round
 * trip, damage their bytes or put something other than a plain file at the path.
 */
#include "grid/grid_file.h"
#include "test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The hand-written files below test their own damage only while the parser accepts this first
// line. The "data only" rows, which must parse, would fail first if the signature changed.
const QByteArray kSignature = "QM820_VEriz grid 1\n";

// The last data cell is empty, so its line ends in a tab and a reader that drops trailing empties
// would count three cells. The header texts need UTF-8.
GridFile marginGrid()
{
    GridFile grid;
    grid.columns = 4;
    grid.headerRows = 1;
    grid.headerTexts = {
        {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"), QStringLiteral("右")}};
    grid.dataTexts = {
        {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("15.5"), QStringLiteral("")}};
    return grid;
}

// The layout of a grid that `grid` was saved from.
GridLayout layoutOf(const GridFile& grid)
{
    GridLayout layout;
    layout.columns = grid.columns;
    layout.headerRows = grid.headerRows;
    // Taken from the rows themselves, because GridFile keeps no separate count of data rows; a
    // grid without rows gives 0 and still matches its own file.
    layout.dataRows = int(grid.dataTexts.size());
    return layout;
}

// A whole grid file of the given shape, every cell "1".
QByteArray fileOfShape(int columns, int headerRows, int dataRows)
{
    GridFile grid;
    grid.columns = columns;
    grid.headerRows = headerRows;
    const QStringList row(columns, QStringLiteral("1"));
    for (int i = 0; i < headerRows; ++i)
        grid.headerTexts.append(row);
    for (int i = 0; i < dataRows; ++i)
        grid.dataTexts.append(row);
    return gridFileBytes(grid);
}

} // namespace

// Lets a GridFile be a column of a test's data table. It stands outside the unnamed namespace
// because the macro has to be used at global scope.
Q_DECLARE_METATYPE(GridFile)

class TestGridFile : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsShapeAndTexts_data();
    void roundTripKeepsShapeAndTexts();
    void storedFileStillReads();
    void crLfLineEndsRead();
    void damagedBytesAreRejected_data();
    void damagedBytesAreRejected();
    void otherShapeIsRejected_data();
    void otherShapeIsRejected();
    void missingFileFailsToLoad();
    void specialFilesFailToLoad_data();
    void specialFilesFailToLoad();
    void saveIntoMissingFolderFails();
};

void TestGridFile::roundTripKeepsShapeAndTexts_data()
{
    QTest::addColumn<GridFile>("grid");

    QTest::newRow("margins") << marginGrid();

    GridFile visibility;
    visibility.columns = 6;
    visibility.headerRows = 1;
    visibility.headerTexts = {{QStringLiteral("溫度 SV"), QStringLiteral("溫度 PV"),
                               QStringLiteral("溫度 MV"), QStringLiteral("濕度 SV"),
                               QStringLiteral("濕度 PV"), QStringLiteral("濕度 MV")}};
    visibility.dataTexts = {{"1", "0", "1", "1", "0", "0"}};
    QTest::newRow("check texts") << visibility;

    // These cells hold the characters that the format itself uses between cells and lines. "\\t"
    // is a backslash and a t, and must not come back as a tab, so the backslash needs an escape of
    // its own. The spaces around " lead and trail " would be lost to trimming.
    GridFile awkward;
    awkward.columns = 3;
    awkward.headerRows = 2;
    awkward.headerTexts = {{"a\tb", "line\nbreak", "cr\rlf\r\n"}, {"\\", "\\t", "\\\\n"}};
    awkward.dataTexts = {{"", " lead and trail ", "日期/時間"}, {"\t", "\n", "end"}};
    QTest::newRow("escaped texts") << awkward;

    // headerRows stays 1 although the texts are cleared: a data-only file counts its header rows
    // in the shape line but does not store them.
    GridFile dataOnly = marginGrid();
    dataOnly.dataOnly = true;
    dataOnly.headerTexts.clear();
    QTest::newRow("data only") << dataOnly;

    GridFile noRows = marginGrid();
    noRows.dataTexts.clear();
    QTest::newRow("no data rows") << noRows;

    // An empty cell in a single column is stored as a blank line, so blank lines have to count as
    // rows; skipping them would leave one row of three.
    GridFile noHeader;
    noHeader.columns = 1;
    noHeader.dataTexts = {{""}, {"x"}, {""}};
    QTest::newRow("one column, no header") << noHeader;
}

void TestGridFile::roundTripKeepsShapeAndTexts()
{
    QFETCH(GridFile, grid);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("grid.CFG"));
    QVERIFY(saveGridFile(path, grid));
    const auto loaded = loadGridFile(path, layoutOf(grid));
    QVERIFY(loaded);
    QCOMPARE(*loaded, grid);
}

void TestGridFile::storedFileStillReads()
{
    // A file as an earlier run stored it: the format must not drift.
    GridLayout visibility;
    // Only the columns are set; a new GridLayout already stands for one header row and one data
    // row.
    visibility.columns = 6;
    const auto grid = loadGridFile(fixturePath(QStringLiteral("grid_use_item.cfg")), visibility);
    QVERIFY(grid);
    QCOMPARE(grid->columns, 6);
    QCOMPARE(grid->headerRows, 1);
    QCOMPARE(grid->headerTexts.value(0).value(4), QStringLiteral("濕度 PV"));
    QCOMPARE(grid->dataTexts, QList<QStringList>({{"1", "0", "1", "1", "0", "1"}}));
}

void TestGridFile::crLfLineEndsRead()
{
    QByteArray bytes = gridFileBytes(marginGrid());
    // The margin texts hold no line breaks, so the replacement touches line ends alone.
    bytes.replace("\n", "\r\n");
    const auto grid = parseGridFile(bytes);
    QVERIFY(grid);
    QCOMPARE(*grid, marginGrid());
}

void TestGridFile::damagedBytesAreRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray whole = gridFileBytes(marginGrid());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("colour file") << QByteArray("1,255\r\n2,65280\r\n3,16711680\r\n");
    // replace() changes the array it is called on, so it works on a copy; the rows below still
    // need `whole` as it was.
    QTest::newRow("signature of a later version") << QByteArray(whole).replace("grid 1", "grid 2");
    QTest::newRow("signature alone") << kSignature;
    QTest::newRow("cut in a row") << whole.left(whole.indexOf("20"));
    // Cuts exactly before the last line. The rows are complete, so the closing line is the one
    // sign that the file was not cut short.
    QTest::newRow("end line missing") << whole.left(whole.lastIndexOf("end"));
    QTest::newRow("line after end") << whole + "more\n";
    QTest::newRow("row with a cell too few") << kSignature + "2 0 1 whole\nonly\nend\n";
    QTest::newRow("row with a cell too many") << kSignature + "2 0 1 whole\na\tb\tc\nend\n";
    QTest::newRow("more rows than the shape") << kSignature + "1 0 1 whole\na\nb\nend\n";
    // The count fits a 32-bit int, so it can be read as a number, yet one row follows it.
    QTest::newRow("huge row count") << kSignature + "1 0 2000000000 whole\na\nend\n";
    QTest::newRow("negative count") << kSignature + "1 -1 1 whole\na\nend\n";
    QTest::newRow("no columns") << kSignature + "0 0 0 whole\nend\n";
    QTest::newRow("unknown kind") << kSignature + "1 0 1 some\na\nend\n";
    QTest::newRow("shape word missing") << kSignature + "1 0 1\na\nend\n";
    // The C++ literal gives the cell a, backslash, q, b, and \q is no escape of the format. In the
    // next row the backslash is the last character of its line, with nothing after it to escape.
    QTest::newRow("unknown escape") << kSignature + "1 0 1 whole\na\\qb\nend\n";
    QTest::newRow("backslash at line end") << kSignature + "1 0 1 whole\nab\\\nend\n";
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8.
    QTest::newRow("not UTF-8") << kSignature + "1 0 1 whole\n\xff\xfe\nend\n";
}

void TestGridFile::damagedBytesAreRejected()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!parseGridFile(bytes));
}

void TestGridFile::otherShapeIsRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");

    // The visibility grid: six columns, one header row, one data row.
    QTest::newRow("its own shape") << fileOfShape(6, 1, 1) << true;
    QTest::newRow("no data rows") << fileOfShape(6, 1, 0) << false;
    QTest::newRow("two data rows") << fileOfShape(6, 1, 2) << false;
    QTest::newRow("a thousand data rows") << fileOfShape(6, 1, 1000) << false;
    QTest::newRow("five columns") << fileOfShape(5, 1, 1) << false;
    QTest::newRow("seven columns") << fileOfShape(6 + 1, 1, 1) << false;
    QTest::newRow("no header row") << fileOfShape(6, 0, 1) << false;
    QTest::newRow("two header rows") << fileOfShape(6, 2, 1) << false;
    // Counts one header row, as the layout does, but goes straight from the shape line to the six
    // data cells.
    QTest::newRow("data only, one row")
        << QByteArray(kSignature + "6 1 1 data\n1\t1\t1\t1\t1\t1\nend\n") << true;
    QTest::newRow("data only, no rows") << QByteArray(kSignature + "6 1 0 data\nend\n") << false;
}

void TestGridFile::otherShapeIsRejected()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("UseItem.CFG"));
    writeTestFile(path, bytes);
    GridLayout visibility;
    visibility.columns = 6;
    // The layout alone decides here: a six-column file with two data rows parses, but does not
    // load into a grid that has one.
    QCOMPARE(loadGridFile(path, visibility).has_value(), loads);
    // Whatever its shape, the file itself is whole.
    QVERIFY(parseGridFile(bytes));
}

void TestGridFile::missingFileFailsToLoad()
{
    QTemporaryDir dir;
    QVERIFY(!loadGridFile(QDir(dir.path()).filePath(QStringLiteral("UseItem.CFG")), GridLayout()));
}

void TestGridFile::specialFilesFailToLoad_data()
{
    // /dev/zero never ends, and opening a FIFO for reading normally blocks until a writer comes. A
    // loader that just opened and read the path would hang here instead of failing.
    QTest::addColumn<SpecialEntry>("kind");
    QTest::newRow("link to /dev/zero") << SpecialEntry::LinkToDevZero;
    QTest::newRow("FIFO") << SpecialEntry::Fifo;
    QTest::newRow("link to a FIFO") << SpecialEntry::LinkToFifo;
}

void TestGridFile::specialFilesFailToLoad()
{
    QFETCH(SpecialEntry, kind);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("UseItem.CFG"));
    QVERIFY(makeSpecialEntry(path, kind));
    QVERIFY(!loadGridFile(path, GridLayout()));
}

void TestGridFile::saveIntoMissingFolderFails()
{
    QTemporaryDir dir;
    // The folder "gone" does not exist, and saving must report that by returning false.
    QVERIFY(
        !saveGridFile(QDir(dir.path()).filePath(QStringLiteral("gone/UseItem.CFG")), marginGrid()));
}

QTEST_GUILESS_MAIN(TestGridFile)
#include "test_grid_file.moc"
