/*
 * Checks a Qt grid widget both through its own calls and through real clicks, keys, wheel turns
 * and files. Small layout functions describe the grids; GridWindow shows one in a real window, and
 * BoundList extends it with a long list whose texts come from NumberedRows. Grid calls work on a
 * current cell, set by row and column counted from 1, while the Qt model behind the table counts
 * from 0, so the tests convert by one wherever they cross over. The cases share no state: each
 * builds its own grid, and values are often checked twice, once through the grid and once through
 * the model that the table draws from.
 */
#include "grid/grid_row_source.h"
#include "grid_qt/qt_grid_header.h"
#include "grid_qt/qt_grid_model.h"
#include "grid_qt/qt_grid_view.h"
#include "test_support.h"
#include "widgets/qt_colour.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// A grid of check cells. The header and data row counts are left at their defaults, and the tests
// rely on those being one header row, addressed as row 0, and one data row.
GridLayout visibilityLayout()
{
    GridLayout layout;
    layout.columns = 6;
    layout.dataCellKind = GridView::CellKind::Check;
    return layout;
}

// The layout that turns editing on, which the focus test needs in order to open a cell editor.
GridLayout marginLayout()
{
    GridLayout layout;
    layout.columns = 4;
    layout.editable = true;
    return layout;
}

// Without header rows, the first table row at the top of the widget is data row 1.
GridLayout colourLayout()
{
    GridLayout layout;
    layout.columns = 6;
    layout.headerRows = 0;
    layout.dataCellKind = GridView::CellKind::ColourFill;
    return layout;
}

// Starts with no data rows, so a test must call setGridMaxRows or bindRows before it can use data
// row 1. The 60-pixel columns are what the header tests multiply, as in 3 * 60 for a join of
// three.
GridLayout recordListLayout()
{
    GridLayout layout;
    layout.columns = 7;
    layout.headerRows = 2;
    layout.dataRows = 0;
    layout.columnWidths = {150, 60, 60, 60, 60, 60, 60};
    return layout;
}

// The headers of the record list as its dialog sets them.
void applyRecordListHeaders(GridView& grid)
{
    grid.setGridRow(GridView::kFirstHeaderRow);
    const QStringList top = {
        QStringLiteral("日期/時間"), QStringLiteral("溫度"), {}, {}, QStringLiteral("濕度")};
    // Writes columns 1 to 5 of the top row. The empty entries for columns 3 and 4 lie under the
    // join that starts at column 2.
    for (int column = 1; column <= top.size(); ++column) {
        grid.setGridCol(column);
        grid.setCellText(top[column - 1]);
    }
    grid.setGridRow(GridView::kFirstHeaderRow + 1);
    // The three labels repeat from column 2 on: column 4 gives (4 - 2) % 3 = 2, which is MV, and
    // column 5 gives 0, which is SV again.
    for (int column = 2; column <= 7; ++column) {
        grid.setGridCol(column);
        grid.setCellText(QStringList{"SV", "PV", "MV"}[(column - 2) % 3]);
    }
    // The arguments are column, row, number of columns and number of rows. Column 1 is joined
    // downwards over both header rows, then columns 2 to 4 and 5 to 7 are joined sideways in the
    // top row only.
    grid.spanCells(1, GridView::kFirstHeaderRow, 1, 2);
    grid.spanCells(2, GridView::kFirstHeaderRow, 3, 1);
    grid.spanCells(5, GridView::kFirstHeaderRow, 3, 1);
}

// Moves the grid's current cell and leaves it there, so later calls that work on the current cell
// act on this one until it is set again.
QString textAt(GridView& grid, int row, int column)
{
    grid.setGridRow(row);
    grid.setGridCol(column);
    return grid.cellText();
}

// Like textAt, leaves the written cell current.
void setTextAt(GridView& grid, int row, int column, const QString& text)
{
    grid.setGridRow(row);
    grid.setGridCol(column);
    grid.setCellText(text);
}

// Every text of a grid, header rows first, to see that a failed load
// changed nothing.
QStringList allTexts(GridView& grid, const QList<int>& headerRows)
{
    // Eight columns is one more than the widest layout here has, so a text that turned up just
    // past the last column would also show. The reads move the current cell, so a caller that
    // needs a certain row sets it after this call.
    QStringList texts;
    const int savedColumn = grid.gridCol();
    for (int row : headerRows)
        for (int column = 1; column <= 8; ++column)
            texts << textAt(grid, row, column);
    for (int row = 1; row <= grid.gridMaxRows(); ++row)
        for (int column = 1; column <= 8; ++column)
            texts << textAt(grid, row, column);
    grid.setGridCol(savedColumn);
    return texts;
}

// A window showing one grid, so that clicks land on real cell places.
struct GridWindow {
    // The grid and the line edit share one window, which gives the focus test a place outside the
    // grid to move the focus to. Wait for the window to be exposed before clicking, since the cell
    // places come from the laid-out table.
    explicit GridWindow(const GridLayout& layout) : grid(layout, &window)
    {
        auto* box = new QVBoxLayout(&window);
        box->addWidget(grid.widget());
        box->addWidget(&otherField);
        window.resize(640, 360);
        window.show();
    }
    QTableView& table() { return *grid.table(); }
    // Takes grid numbers counted from 1 and returns a point in viewport coordinates, so clicks
    // must be sent to the viewport and not to the table. Row 1, column 3 becomes model index (0,
    // 2). It takes the table row to be the data row, so bound lists look cells up with dataIndex
    // instead.
    QPoint cellCentre(int row, int column)
    {
        return table().visualRect(table().model()->index(row - 1, column - 1)).center();
    }
    // Must stay the first member. The grid and the line edit are built with this window as parent,
    // and as members they are destroyed before it, so the window never tries to delete them as its
    // children.
    QWidget window;
    QtGridView grid;
    QLineEdit otherField{&window};
};

// Each text names its own place, so a cell drawn from the wrong row gives itself away: row 999999,
// column 7 reads "999999,7". Texts are made on demand, so even a million rows take no memory.
class NumberedRows : public GridRowSource {
public:
    explicit NumberedRows(int rows) : rows_(rows) {}
    int rowCount() const override { return rows_; }
    QString cellText(int row, int column) const override
    {
        return QString::number(row) + QLatin1Char(',') + QString::number(column);
    }

private:
    int rows_;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. QFETCH names and types must match the addColumn calls.
class TestQtGridView : public QObject {
    Q_OBJECT

private slots:
    void checkCellTogglesBeforeCheckClicked_data();
    void checkCellTogglesBeforeCheckClicked();
    void checkTextReadsOneOrZero_data();
    void checkTextReadsOneOrZero();
    void colourCellClickRaisesCellClicked();
    void backColourTakesNearestWhole_data();
    void backColourTakesNearestWhole();
    void columnTakesNearestWhole_data();
    void columnTakesNearestWhole();
    void numbersShowAsDecimalText_data();
    void numbersShowAsDecimalText();
    void headerClickNeverReportsDataRow_data();
    void headerClickNeverReportsDataRow();
    void recordListHeaderJoinsCells();
    void oddSpansAreHarmless();
    void outOfRangeCellsReadEmptyAndIgnoreWrites_data();
    void outOfRangeCellsReadEmptyAndIgnoreWrites();
    void maxRowsGrowsAndShrinks();
    void smallGridShowsAllRowsWithoutScrolling();
    void stripesAlternateAndOwnBackgroundWins();
    void boundMillionRowsReadFromSource();
    void boundRowsScrollPageAndClickAcrossWindow_data();
    void boundRowsScrollPageAndClickAcrossWindow();
    void focusLostAfterEditCommitted();
    void gridFileRestoresTexts();
    void dataOnlyFileKeepsHeaders();
    void failedLoadLeavesGridUnchanged_data();
    void failedLoadLeavesGridUnchanged();
};

void TestQtGridView::checkCellTogglesBeforeCheckClicked_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("mouse click") << false;
    QTest::newRow("space key") << true;
}

void TestQtGridView::checkCellTogglesBeforeCheckClicked()
{
    QFETCH(bool, byKey);
    GridWindow w(visibilityLayout());
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Column 3 starts checked and column 2 stays unchecked, so the two toggles below cover both
    // directions.
    setTextAt(w.grid, 1, 3, "1");

    QList<QList<QVariant>> seen; // column, row, state, text when raised
    // The text is read inside the handler, while the signal is being raised. Reading it afterwards
    // could not tell whether the cell changed before or after the signal.
    connect(&w.grid, &GridView::checkClicked, this, [&](int column, int row, int state) {
        seen.append({column, row, state, textAt(w.grid, 1, column)});
    });
    auto toggle = [&](int column) {
        if (byKey) {
            // Space acts on the current cell, so it is chosen first. That choice must not raise
            // checkClicked itself, or the count of two below would fail.
            w.table().setCurrentIndex(w.table().model()->index(0, column - 1));
            QTest::keyClick(&w.table(), Qt::Key_Space);
        } else {
            QTest::mouseClick(w.table().viewport(), Qt::LeftButton, {}, w.cellCentre(1, column));
        }
    };
    toggle(3);
    toggle(2);
    QCOMPARE(seen.size(), 2);
    // Column 3 went from 1 to 0, and both the reported state and the text seen in the handler
    // already say so.
    QCOMPARE(seen[0], (QList<QVariant>{3, 1, 0, "0"}));
    QCOMPARE(seen[1], (QList<QVariant>{2, 1, 1, "1"}));
    QCOMPARE(textAt(w.grid, 1, 3), QStringLiteral("0"));
}

// A check cell reads "1" only when its text is the number one, with blanks around it or decimals
// allowed. Everything else, including 2, 1.5, a word and empty text, reads "0" and shows
// unchecked.
void TestQtGridView::checkTextReadsOneOrZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<int>("checkState");
    QTest::newRow("1") << "1"
                       << "1" << int(Qt::Checked);
    QTest::newRow("1.0") << "1.0"
                         << "1" << int(Qt::Checked);
    QTest::newRow("blank 1") << " 1 "
                             << "1" << int(Qt::Checked);
    QTest::newRow("0") << "0"
                       << "0" << int(Qt::Unchecked);
    QTest::newRow("2") << "2"
                       << "0" << int(Qt::Unchecked);
    QTest::newRow("1.5") << "1.5"
                         << "0" << int(Qt::Unchecked);
    QTest::newRow("empty") << ""
                           << "0" << int(Qt::Unchecked);
    QTest::newRow("word") << "yes"
                          << "0" << int(Qt::Unchecked);
}

void TestQtGridView::checkTextReadsOneOrZero()
{
    QFETCH(QString, text);
    QFETCH(QString, reads);
    QFETCH(int, checkState);
    QtGridView grid(visibilityLayout(), nullptr);
    setTextAt(grid, 1, 4, text);
    QCOMPARE(textAt(grid, 1, 4), reads);
    // The drawn check mark must agree with the text: grid column 4 is model column 3.
    QCOMPARE(grid.table()->model()->index(0, 3).data(Qt::CheckStateRole).toInt(), checkState);
}

void TestQtGridView::colourCellClickRaisesCellClicked()
{
    GridWindow w(colourLayout());
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy clicks(&w.grid, &GridView::cellClicked);
    QTest::mouseClick(w.table().viewport(), Qt::LeftButton, {}, w.cellCentre(1, 4));
    QCOMPARE(clicks.size(), 1);
    // The signal carries the column first and then the row.
    QCOMPARE(clicks[0], (QList<QVariant>{4, 1}));
}

// Halves go to the even neighbour, so 254.5 becomes 254. Values that have no 32-bit form are
// ignored.
void TestQtGridView::backColourTakesNearestWhole_data()
{
    QTest::addColumn<double>("colour");
    QTest::addColumn<Colour>("reads");
    const Colour untouched = 0x123456;
    QTest::newRow("whole") << 16711680.0 << Colour(0xFF0000);
    QTest::newRow("below half") << 255.4 << Colour(255);
    QTest::newRow("above half") << 255.6 << Colour(256);
    QTest::newRow("tie to even") << 254.5 << Colour(254);
    QTest::newRow("negative") << -1.0 << Colour(-1);
    // The value 2147483663 is too large for a signed 32-bit int but still fits in 32 bits, so it
    // must be taken and not treated as out of range.
    QTest::newRow("system colour") << double(0x8000000FU) << kSystemButtonFace;
    QTest::newRow("beyond 32 bits") << 1e12 << untouched;
    QTest::newRow("not a number") << std::nan("") << untouched;
}

void TestQtGridView::backColourTakesNearestWhole()
{
    QFETCH(double, colour);
    QFETCH(Colour, reads);
    QtGridView grid(colourLayout(), nullptr);
    grid.setGridRow(1);
    grid.setGridCol(5);
    // Gives the cell a known colour first. It is the same value as "untouched" in the data, so an
    // ignored write shows as this colour still being there.
    grid.setCellBackColor(0x123456);
    grid.setCellBackColor(colour);
    QCOMPARE(grid.cellBackColor(), reads);
    const auto shown = grid.table()->model()->index(0, 4).data(Qt::BackgroundRole);
    // The model has to hand the painter the same colour, with system colours also passing through
    // toQColor.
    QCOMPARE(shown.value<QBrush>().color(), toQColor(reads));
}

// Rounds like the colours, with ties to even, so 2.5 becomes 2 and 3.5 becomes 4. A negative
// column is kept as it is and not clamped, while a value that fits no int becomes 0, which is no
// cell.
void TestQtGridView::columnTakesNearestWhole_data()
{
    QTest::addColumn<double>("column");
    QTest::addColumn<int>("reads");
    QTest::newRow("2.4") << 2.4 << 2;
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("2.5 to even") << 2.5 << 2;
    QTest::newRow("3.5 to even") << 3.5 << 4;
    QTest::newRow("-1.2") << -1.2 << -1;
    QTest::newRow("not a number") << std::nan("") << 0;
    QTest::newRow("huge") << 1e30 << 0;
}

void TestQtGridView::columnTakesNearestWhole()
{
    QFETCH(double, column);
    QFETCH(int, reads);
    QtGridView grid(visibilityLayout(), nullptr);
    grid.setGridCol(column);
    QCOMPARE(grid.gridCol(), reads);
}

void TestQtGridView::numbersShowAsDecimalText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("negative") << -20.0 << "-20";
    QTest::newRow("fraction") << 37.5 << "37.5";
    // The sum is held as 0.30000000000000004; the text must not show those last digits.
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0.3";
}

void TestQtGridView::numbersShowAsDecimalText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QtGridView grid(recordListLayout(), nullptr);
    // The record list starts empty, so the row has to exist before a number can be written to it.
    grid.setGridMaxRows(1);
    grid.setGridRow(1);
    grid.setGridCol(3);
    grid.setCellNumber(value);
    QCOMPARE(grid.cellText(), text);
    QCOMPARE(grid.table()->model()->index(0, 2).data().toString(), text);
}

// The raised values are column and row. A click anywhere in a joined cell reports the cell where
// the join starts: one on column 6 reports column 5, and one on the lower half of the date cell
// reports the upper header row.
void TestQtGridView::headerClickNeverReportsDataRow_data()
{
    QTest::addColumn<bool>("recordList");
    QTest::addColumn<int>("headerRow"); // 0-based row of the header
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<QVariant>>("raised");
    QTest::newRow("one header row") << false << 0 << 5 << QList<QVariant>{5, 0};
    QTest::newRow("joined date cell, lower half")
        << true << 1 << 1 << QList<QVariant>{1, GridView::kFirstHeaderRow};
    QTest::newRow("humidity over three columns")
        << true << 0 << 6 << QList<QVariant>{5, GridView::kFirstHeaderRow};
    QTest::newRow("second header row")
        << true << 1 << 3 << QList<QVariant>{3, GridView::kFirstHeaderRow + 1};
}

void TestQtGridView::headerClickNeverReportsDataRow()
{
    QFETCH(bool, recordList);
    QFETCH(int, headerRow);
    QFETCH(int, column);
    QFETCH(QList<QVariant>, raised);
    GridWindow w(recordList ? recordListLayout() : visibilityLayout());
    if (recordList) {
        applyRecordListHeaders(w.grid);
        // Gives the list data rows, so that a header click wrongly passed on to the data would
        // have a row to land on.
        w.grid.setGridMaxRows(3);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy clicks(&w.grid, &GridView::cellClicked);
    QSignalSpy checks(&w.grid, &GridView::checkClicked);

    auto* header = static_cast<QtGridHeader*>(w.table().horizontalHeader());
    // Builds the clicked cell from the section's place and equal row heights. For header row 1 the
    // rectangle starts one row height down, so its centre is one and a half row heights from the
    // top.
    const QRect section(header->sectionViewportPosition(column - 1),
                        headerRow * header->rowHeight(), header->sectionSize(column - 1),
                        header->rowHeight());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks[0], raised);
    // A header click must not toggle the check cell below it: no checkClicked is raised, and data
    // row 1 still reads as it did at the start.
    QCOMPARE(checks.size(), 0);
    QCOMPARE(textAt(w.grid, 1, column), recordList ? QString() : QStringLiteral("0"));
}

void TestQtGridView::recordListHeaderJoinsCells()
{
    GridWindow w(recordListLayout());
    applyRecordListHeaders(w.grid);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(textAt(w.grid, GridView::kFirstHeaderRow, 5), QStringLiteral("濕度"));
    QCOMPARE(textAt(w.grid, GridView::kFirstHeaderRow + 1, 7), QStringLiteral("MV"));

    auto* header = static_cast<QtGridHeader*>(w.table().horizontalHeader());
    QCOMPARE(header->height(), 2 * header->rowHeight());
    // The date cell covers both header rows; the quantities three columns.
    QCOMPARE(header->cellRect(1, 1), header->cellRect(0, 1));
    QCOMPARE(header->cellRect(0, 1).height(), 2 * header->rowHeight());
    // Asking for a cell in the middle of a join gives the rectangle of the whole join.
    QCOMPARE(header->cellRect(0, 3), header->cellRect(0, 2));
    QCOMPARE(header->cellRect(0, 5).width(), 3 * 60);
    QCOMPARE(header->cellRect(1, 6).width(), 60);
    // Grabbing the window paints it, so the header's drawing code runs with joined cells.
    QVERIFY(!w.window.grab().isNull());
}

void TestQtGridView::oddSpansAreHarmless()
{
    GridWindow w(recordListLayout());
    applyRecordListHeaders(w.grid);
    w.grid.setGridMaxRows(2);
    const int huge = std::numeric_limits<int>::max();
    const int tiny = std::numeric_limits<int>::min();
    // Each entry is column, row, columns, rows. They cover starts outside the seven columns,
    // counts below one, a data row, and sums such as 3 + huge that do not fit in an int. Order
    // matters: the large join from column 3 comes after the ordinary ones, so it has something to
    // replace.
    const QList<QList<int>> spans = {{0, GridView::kFirstHeaderRow, 3, 1},
                                     {8, GridView::kFirstHeaderRow, 2, 1},
                                     {6, GridView::kFirstHeaderRow + 1, 2, 5},
                                     {tiny, tiny, huge, huge},
                                     {3, GridView::kFirstHeaderRow, huge, huge},
                                     {2, GridView::kFirstHeaderRow, -4, 0},
                                     {1, 1, 3, 3},
                                     {huge, 0, 1, 1}};
    for (const auto& span : spans)
        w.grid.spanCells(span[0], span[1], span[2], span[3]);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(!w.window.grab().isNull());

    // The huge join is clipped to the header and replaced the joins it
    // overlapped; the date cell's join stays.
    auto* header = static_cast<QtGridHeader*>(w.table().horizontalHeader());
    // Clipped to the header, the join from column 3 covers columns 3 to 7, five columns of 60, and
    // both header rows.
    QCOMPARE(header->cellRect(0, 3).width(), 5 * 60);
    QCOMPARE(header->cellRect(0, 3).height(), 2 * header->rowHeight());
    QCOMPARE(header->cellRect(1, 7), header->cellRect(0, 3));
    // The join of columns 2 to 4 overlapped the large one and is gone as a whole, so column 2 is a
    // single cell again. The later entry with counts of -4 and 0 did not change that.
    QCOMPARE(header->cellRect(0, 2).width(), 60);
    QCOMPARE(header->cellRect(1, 1), header->cellRect(0, 1));
    QCOMPARE(textAt(w.grid, 1, 2), QString());
}

// Two-row headers are addressed from kFirstHeaderRow, where -999 is the second row. That makes
// -999 out of range for a one-row header, and -998 out of range for a two-row one.
void TestQtGridView::outOfRangeCellsReadEmptyAndIgnoreWrites_data()
{
    QTest::addColumn<bool>("recordList");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("column 0") << false << 1 << 0;
    QTest::newRow("column past the last") << false << 1 << 7;
    QTest::newRow("row past the last") << false << 2 << 1;
    QTest::newRow("negative row") << false << -1 << 1;
    QTest::newRow("second header row of a one-row header") << false << -999 << 1;
    QTest::newRow("header past the last column") << false << 0 << 7;
    QTest::newRow("third header row") << true << -998 << 1;
    QTest::newRow("far column") << true << 1 << std::numeric_limits<int>::max();
    QTest::newRow("far row") << true << std::numeric_limits<int>::min() << 1;
}

void TestQtGridView::outOfRangeCellsReadEmptyAndIgnoreWrites()
{
    QFETCH(bool, recordList);
    QFETCH(int, row);
    QFETCH(int, column);
    QtGridView grid(recordList ? recordListLayout() : visibilityLayout(), nullptr);
    if (recordList)
        grid.setGridMaxRows(1);
    const QList<int> headers =
        recordList ? QList<int>{GridView::kFirstHeaderRow, -999} : QList<int>{0};
    const QStringList before = allTexts(grid, headers);

    grid.setGridRow(row);
    grid.setGridCol(column);
    // Tries every kind of cell write at the bad place; each must do nothing, neither failing nor
    // adding a row.
    grid.setCellText(QStringLiteral("1"));
    grid.setCellNumber(1);
    grid.setCellBackColor(255);
    // These reads depend on the current cell still being the bad one, so they come before
    // allTexts, which moves it.
    QCOMPARE(grid.cellText(), QString());
    QCOMPARE(grid.cellBackColor(), Colour(0));
    QCOMPARE(allTexts(grid, headers), before);
    QCOMPARE(grid.gridMaxRows(), 1);
}

void TestQtGridView::maxRowsGrowsAndShrinks()
{
    QtGridView grid(marginLayout(), nullptr);
    setTextAt(grid, 1, 2, "20");
    QCOMPARE(grid.gridMaxRows(), 1);

    grid.setGridMaxRows(grid.gridMaxRows() + 1);
    QCOMPARE(grid.gridMaxRows(), 2);
    QCOMPARE(grid.table()->model()->rowCount(), 2);
    QCOMPARE(textAt(grid, 1, 2), QStringLiteral("20"));
    QCOMPARE(textAt(grid, 2, 2), QString());
    setTextAt(grid, 2, 4, "5");
    QCOMPARE(textAt(grid, 2, 4), QStringLiteral("5"));

    // Shrinking drops the text of the removed row for good: after going to one row and back to
    // two, row 2 is blank and no longer reads "5".
    grid.setGridMaxRows(1);
    grid.setGridMaxRows(2);
    QCOMPARE(textAt(grid, 2, 4), QString());
    // A negative count is taken as zero.
    grid.setGridMaxRows(-3);
    QCOMPARE(grid.gridMaxRows(), 0);
}

void TestQtGridView::smallGridShowsAllRowsWithoutScrolling()
{
    QWidget window;
    // The large bold font is set before the grids are created as children of the window, so they
    // take it over. With it, rows of their natural height would be hard to fit into a widget 41
    // pixels high.
    QFont big = window.font();
    big.setPointSize(14);
    big.setBold(true);
    window.setFont(big);
    QtGridView margins(marginLayout(), &window);
    margins.widget()->setGeometry(0, 0, 261, 41);
    QtGridView list(recordListLayout(), &window);
    list.widget()->setGeometry(0, 50, 500, 100);
    list.setGridMaxRows(50);
    window.resize(600, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTableView& table = *margins.table();
    // Adds the header height to the bottom edge of the last row, which is measured from the top of
    // the viewport, and compares the sum with the space inside the frame. A visible scroll bar
    // also counts as not fitting.
    auto fits = [&] {
        const int last = table.rowViewportPosition(table.model()->rowCount() - 1) +
                         table.rowHeight(table.model()->rowCount() - 1);
        return table.horizontalHeader()->height() + last <= table.contentsRect().height() &&
               !table.verticalScrollBar()->isVisible();
    };
    QVERIFY(fits());
    margins.setGridMaxRows(2);
    // Keeps processing events while it waits, so the rows may be refitted after setGridMaxRows has
    // returned.
    QTRY_VERIFY(fits());
    // Guards against passing the fit check by squeezing the rows to nothing.
    QVERIFY(table.rowHeight(0) > 1);

    // A long list keeps rows that fit their text and scrolls instead.
    QVERIFY(list.table()->rowHeight(0) > list.table()->fontMetrics().height());
    QVERIFY(list.table()->verticalScrollBar()->isVisible());
}

void TestQtGridView::stripesAlternateAndOwnBackgroundWins()
{
    const Colour white = 0xFFFFFF, green = 0xC0FFC0, black = 0, red = 0x0000FF;
    QtGridView grid(recordListLayout(), nullptr);
    grid.setGridMaxRows(4);
    // The arguments are background and text colour for odd rows, then background and text colour
    // for even rows.
    grid.stripeRows(white, black, green, red);
    grid.setGridRow(3);
    grid.setGridCol(2);
    grid.setCellBackColor(0xFF0000);

    const QAbstractItemModel& model = *grid.table()->model();
    auto back = [&](int row, int column) {
        return model.index(row - 1, column - 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    auto text = [&](int row) {
        return model.index(row - 1, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    QCOMPARE(back(1, 1), toQColor(white));
    QCOMPARE(back(2, 1), toQColor(green));
    QCOMPARE(back(3, 1), toQColor(white));
    QCOMPARE(back(4, 7), toQColor(green));
    // Row 3 has the white stripe, but the colour set on this one cell takes its place.
    QCOMPARE(back(3, 2), toQColor(0xFF0000));
    QCOMPARE(text(1), toQColor(black));
    QCOMPARE(text(2), toQColor(red));
    grid.setGridRow(2);
    // A cell with no colour of its own reads back the colour of its stripe.
    QCOMPARE(grid.cellBackColor(), green);
}

void TestQtGridView::boundMillionRowsReadFromSource()
{
    // Declared before the window, so it is destroyed after the grid that was given a pointer to
    // it.
    const NumberedRows source(1'000'000);
    GridWindow w(recordListLayout());
    applyRecordListHeaders(w.grid);
    w.grid.bindRows(&source);
    QCOMPARE(w.grid.gridMaxRows(), 1'000'000);
    QCOMPARE(textAt(w.grid, 999'999, 7), QStringLiteral("999999,7"));
    // The table keeps an entry per row it holds: a million of them would
    // make the list slow to open and large.
    QVERIFY(w.table().verticalHeader()->count() <= QtGridModel::kWindowRows);

    // Bound rows belong to the source.
    setTextAt(w.grid, 5, 1, "changed");
    QCOMPARE(textAt(w.grid, 5, 1), QStringLiteral("5,1"));

    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.table().scrollToBottom();
    QScrollBar& bar = *w.table().verticalScrollBar();
    QCOMPARE(bar.value(), bar.maximum());
    QSignalSpy clicks(&w.grid, &GridView::cellClicked);
    const auto& model = static_cast<const QtGridModel&>(*w.table().model());
    // The table holds only part of the bound rows at a time, so a data row has to be turned into a
    // model index with dataIndex; row number minus one would not find it.
    const QModelIndex last = model.dataIndex(1'000'000, 3);
    QVERIFY(w.table().viewport()->rect().contains(w.table().visualRect(last)));
    QCOMPARE(last.data().toString(), QStringLiteral("1000000,3"));
    QTest::mouseClick(w.table().viewport(), Qt::LeftButton, {},
                      w.table().visualRect(last).center());
    QCOMPARE(clicks.size(), 1);
    // The click must report the row of the source, not the position within the rows that the table
    // holds.
    QCOMPARE(clicks[0], (QList<QVariant>{3, 1'000'000}));

    w.grid.setGridMaxRows(0);
    QCOMPARE(w.grid.gridMaxRows(), 0);
}

namespace {

// A record list bound to more rows than its table holds at once.
struct BoundList : GridWindow {
    static constexpr int kRows = 300'000;
    BoundList() : GridWindow(recordListLayout())
    {
        applyRecordListHeaders(grid);
        grid.stripeRows(0xFFFFFF, 0, 0xC0FFC0, 0);
        grid.bindRows(&source);
        // qFail records the failure but does not leave the constructor, so the steps after it
        // still run.
        if (!QTest::qWaitForWindowExposed(&window))
            QTest::qFail("the list was never shown", __FILE__, __LINE__);
        table().setFocus();
    }
    const QtGridModel& model() { return static_cast<const QtGridModel&>(*table().model()); }
    QScrollBar& bar() { return *table().verticalScrollBar(); }
    int rowHeight() { return table().verticalHeader()->defaultSectionSize(); }
    // Whole division leaves out a row that is partly cut off at the bottom: a viewport of 250
    // pixels with rows of 20 gives 12. The paging cases count on one page key moving by exactly
    // this many rows.
    int pageRows() { return table().viewport()->height() / rowHeight(); }
    // The data row drawn at a viewport height.
    int rowShownAt(int y) { return model().dataRow(table().indexAt(QPoint(5, y))); }
    QRect placeOf(int row) { return table().visualRect(model().dataIndex(row, 3)); }
    bool inView(int row)
    {
        // An index that the table cannot show has an empty rectangle, so validity is checked
        // first. The whole cell must lie in the viewport; a row cut off at the edge does not count
        // as in view.
        const QRect place = placeOf(row);
        return place.isValid() && table().viewport()->rect().contains(place);
    }
    // Clicks a row in view; a click that reports another row is kept.
    void click(int row)
    {
        QSignalSpy clicks(&grid, &GridView::cellClicked);
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, placeOf(row).center());
        // Anything but exactly one signal counts as -1. A mismatch is stored for the test to
        // compare, because a failing QVERIFY in here would only leave this helper and not the
        // test.
        const int reported = clicks.size() == 1 ? clicks[0][1].toInt() : -1;
        if (reported != row)
            wrongClicks.append({row, reported});
    }
    void press(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {})
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&table(), key, modifiers);
    }
    void wheel(int notches)
    {
        const QPoint at = table().viewport()->rect().center();
        for (int i = 0; i < notches; ++i) {
            // An angle of -120 is one notch of an ordinary wheel, turned so that the view moves
            // down. Sending the event directly means that each notch is handled before the next.
            QWheelEvent turn(at, table().viewport()->mapToGlobal(at), {}, QPoint(0, -120),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(table().viewport(), &turn);
        }
    }
    // The row that Space clicks, which is the current row.
    int currentRow()
    {
        QSignalSpy clicks(&grid, &GridView::cellClicked);
        press(Qt::Key_Space);
        return clicks.isEmpty() ? -1 : clicks[0][1].toInt();
    }
    NumberedRows source{kRows};
    QList<QPoint> wrongClicks; // (row clicked, row reported)
};

} // namespace

void TestQtGridView::boundRowsScrollPageAndClickAcrossWindow_data()
{
    // Each row of data is a function that drives the list and returns the data row that should be
    // current afterwards.
    QTest::addColumn<std::function<int(BoundList&)>>("act");
    const int last = BoundList::kRows;
    QTest::newRow("scroll bar to the end, click the last row") << std::function([=](BoundList& l) {
        l.bar().setValue(l.bar().maximum());
        l.click(last);
        return last;
    });
    QTest::newRow("scroll bar to the middle, click a row") << std::function([](BoundList& l) {
        // The scroll bar value is the number of rows above the view, so 150000 puts row 150001 at
        // the top, and row 150004 is the fourth one shown.
        l.bar().setValue(150'000);
        l.click(150'004);
        return 150'004;
    });
    QTest::newRow("Ctrl+End") << std::function([=](BoundList& l) {
        l.click(2);
        l.press(Qt::Key_End, 1, Qt::ControlModifier);
        return last;
    });
    QTest::newRow("Ctrl+End, Ctrl+Home") << std::function([](BoundList& l) {
        l.click(2);
        l.press(Qt::Key_End, 1, Qt::ControlModifier);
        l.press(Qt::Key_Home, 1, Qt::ControlModifier);
        return 1;
    });
    QTest::newRow("page down past the window") << std::function([](BoundList& l) {
        l.click(1);
        l.press(Qt::Key_PageDown, 300);
        // Starts from row 1 and moves one page for each key: with 12 rows to a page this gives 1 +
        // 300 * 12 = 3601.
        return 1 + 300 * l.pageRows();
    });
    QTest::newRow("page up from the end past the window") << std::function([=](BoundList& l) {
        l.click(3);
        l.press(Qt::Key_End, 1, Qt::ControlModifier);
        l.press(Qt::Key_PageUp, 300);
        // The same count backwards from the last row: with 12 rows to a page, 300000 - 3600 =
        // 296400.
        return last - 300 * l.pageRows();
    });
    QTest::newRow("arrows past the window") << std::function([](BoundList& l) {
        l.click(1);
        l.press(Qt::Key_Down, QtGridModel::kWindowRows + 100);
        return QtGridModel::kWindowRows + 101;
    });
    QTest::newRow("arrow from a row scrolled away") << std::function([](BoundList& l) {
        l.click(5);
        // Row 5 must remain current although the view has moved far away, so that Down goes to row
        // 6 and not to a neighbour of the rows shown.
        l.bar().setValue(200'000);
        l.press(Qt::Key_Down);
        return 6;
    });
    QTest::newRow("Space on a row scrolled away") << std::function([](BoundList& l) {
        l.click(5);
        l.bar().setValue(200'000);
        // Presses no key here; the test's own currentRow call sends the Space.
        return 5;
    });
    QTest::newRow("selection kept when scrolled away and back") << std::function([](BoundList& l) {
        l.click(5);
        l.bar().setValue(l.bar().maximum());
        l.bar().setValue(0);
        return 5;
    });
    QTest::newRow("wheel past the window, click the top row") << std::function([](BoundList& l) {
        l.wheel(1000);
        // How far a notch scrolls depends on the platform's settings, so the top row is read from
        // the scroll bar, and a run that stays within the window only warns.
        const int top = l.bar().value() + 1;
        if (top <= QtGridModel::kWindowRows)
            qWarning("the wheel did not scroll past the window");
        l.click(top);
        return top;
    });
}

void TestQtGridView::boundRowsScrollPageAndClickAcrossWindow()
{
    QFETCH(std::function<int(BoundList&)>, act);
    BoundList list;
    const int row = act(list);
    QCOMPARE(list.wrongClicks, QList<QPoint>());
    // Must come before the view is checked. The Space it sends brings a current row that was
    // scrolled away back into view, and the case that only scrolls away relies on that.
    QCOMPARE(list.currentRow(), row);

    // The chosen row is current (Space clicks it), then selected, in view
    // and drawn with its own text and stripe; the rows shown follow the
    // scroll bar.
    QVERIFY(list.inView(row));
    const QModelIndex index = list.model().dataIndex(row, 1);
    QCOMPARE(index.data().toString(), QString::number(row) + QStringLiteral(",1"));
    // Clicks land in column 3, so finding column 1 selected shows that the selection covers the
    // row and not just the clicked cell.
    QVERIFY(list.table().selectionModel()->isSelected(index));
    // The stripe follows the data row number. Counting from the first row held by the table could
    // swap the colours whenever the held rows change.
    QCOMPARE(index.data(Qt::BackgroundRole).value<QBrush>().color(),
             toQColor(row % 2 ? 0xFFFFFF : 0xC0FFC0));
    const int top = list.bar().value() + 1;
    // Half a row height down is the middle of the top row. The row drawn there must match the
    // scroll bar, even after the table has changed which rows it holds.
    QCOMPARE(list.rowShownAt(list.rowHeight() / 2), top);
    QCOMPARE(list.model().dataIndex(top, 7).data().toString(), QString::number(top) + ",7");
}

void TestQtGridView::focusLostAfterEditCommitted()
{
    GridWindow w(marginLayout());
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Keyboard focus only takes effect in the active window, so the test waits for activation
    // before it moves the focus.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QStringList textsWhenLost;
    // Stores the cell text as it is when the signal arrives, which shows whether the edit was
    // committed before focusLost was raised.
    connect(&w.grid, &GridView::focusLost, this, [&] { textsWhenLost << textAt(w.grid, 1, 2); });

    w.table().setFocus();
    QVERIFY(w.table().hasFocus());
    w.table().edit(w.table().model()->index(0, 1));
    // The editor is created by the table, so the test finds it as the widget that now has the
    // focus.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &w.table());
    QTest::keyClicks(editor, QStringLiteral("12.5"));
    QVERIFY(textsWhenLost.isEmpty()); // the editor lies inside the grid

    // Leaving the grid commits the open editor and then raises the signal exactly once.
    w.otherField.setFocus();
    QCOMPARE(textsWhenLost, QStringList{QStringLiteral("12.5")});

    // Losing the focus without an open editor raises the signal too, hence the second entry.
    w.table().setFocus();
    w.otherField.setFocus();
    QCOMPARE(textsWhenLost.size(), 2);
}

void TestQtGridView::gridFileRestoresTexts()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("UseItem.CFG"));
    // The file separates texts with tabs and rows with line ends, so a tab, a line end and a
    // backslash inside a text must survive the trip, as must an empty text.
    const QStringList headers = {"溫度 SV", "溫度 PV", "a\tb", "c\nd", "back\\slash", ""};
    {
        QtGridView grid(visibilityLayout(), nullptr);
        for (int column = 1; column <= 6; ++column) {
            setTextAt(grid, 0, column, headers[column - 1]);
            // Odd columns are written as "1.0" and must come back as "1", even columns as "0".
            setTextAt(grid, 1, column, column % 2 ? "1.0" : "0");
        }
        // False saves the whole grid with its headers; the next test passes true to save the data
        // rows only.
        QVERIFY(grid.saveGrid(path, false));
    }
    QtGridView grid(visibilityLayout(), nullptr);
    setTextAt(grid, 0, 1, "other");
    QVERIFY(grid.loadGrid(path));
    for (int column = 1; column <= 6; ++column) {
        QCOMPARE(textAt(grid, 0, column), headers[column - 1]);
        QCOMPARE(textAt(grid, 1, column), column % 2 ? "1" : "0");
        QCOMPARE(grid.table()->model()->index(0, column - 1).data(Qt::CheckStateRole).toInt(),
                 column % 2 ? int(Qt::Checked) : int(Qt::Unchecked));
    }
}

void TestQtGridView::dataOnlyFileKeepsHeaders()
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("PrintMargin.CFG"));
    {
        QtGridView grid(marginLayout(), nullptr);
        setTextAt(grid, 0, 1, "old header");
        grid.setGridRow(1);
        for (int column = 1; column <= 4; ++column) {
            grid.setGridCol(column);
            // Writes 2.5, 5, 7.5 and 10, so column 3 is expected to read "7.5" after loading.
            grid.setCellNumber(column * 2.5);
        }
        QVERIFY(grid.saveGrid(path, true));
    }
    QtGridView grid(marginLayout(), nullptr);
    // The loading grid gets a header different from the saving one, so either an overwritten or a
    // cleared header would show.
    setTextAt(grid, 0, 1, "上");
    QVERIFY(grid.loadGrid(path));
    QCOMPARE(textAt(grid, 0, 1), QStringLiteral("上"));
    QCOMPARE(textAt(grid, 1, 3), QStringLiteral("7.5"));
}

void TestQtGridView::failedLoadLeavesGridUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("grid.CFG"));
    QtGridView other(marginLayout(), nullptr);
    setTextAt(other, 1, 1, "10");
    QVERIFY(other.saveGrid(path, false));
    const QByteArray fourColumns = readTestFile(path);
    QtGridView same(visibilityLayout(), nullptr);
    // Columns 2 and 5 leave a remainder of 2 and get "0", which gives 1 0 1 1 0 1, the same row
    // that is searched for as bytes below.
    for (int column = 1; column <= 6; ++column)
        setTextAt(same, 1, column, column % 3 == 2 ? "0" : "1");
    QVERIFY(same.saveGrid(path, false));
    const QByteArray sixColumns = readTestFile(path);

    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("file of another kind") << QByteArray("1,255\r\n2,65280\r\n");
    QTest::newRow("truncated file") << sixColumns.left(sixColumns.size() - 8);
    QTest::newRow("other column count") << fourColumns;
    // A file with no data row would leave no cell to click; one with many
    // would be read and rewritten whole at every toggle.
    const QByteArray dataRow = "1\t0\t1\t1\t0\t1\n";
    const qsizetype rowAt = sixColumns.lastIndexOf(dataRow);
    // Stops if the saved form no longer contains this row. Otherwise the two cases below would be
    // built from a file that was not changed as intended.
    QVERIFY(rowAt > 0);
    // Changes the row count in the file's heading along with the row itself, so heading and
    // content agree and only the number of rows is left as a reason to refuse the file.
    QTest::newRow("no data rows")
        << QByteArray(sixColumns).remove(rowAt, dataRow.size()).replace(" 1 1 whole", " 1 0 whole");
    QTest::newRow("two data rows")
        << QByteArray(sixColumns).insert(rowAt, dataRow).replace(" 1 1 whole", " 1 2 whole");
}

void TestQtGridView::failedLoadLeavesGridUnchanged()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("UseItem.CFG"));
    if (!bytes.isEmpty())
        writeTestFile(path, bytes);

    QtGridView grid(visibilityLayout(), nullptr);
    for (int column = 1; column <= 6; ++column) {
        // Every header gets its own name, so a load that replaced even some of them before failing
        // would show in the comparison.
        setTextAt(grid, 0, column, QStringLiteral("name %1").arg(column));
        setTextAt(grid, 1, column, column == 2 ? "0" : "1");
    }
    const QStringList before = allTexts(grid, {0});
    QVERIFY(!grid.loadGrid(path));
    QCOMPARE(allTexts(grid, {0}), before);
    QCOMPARE(grid.gridMaxRows(), 1);
}

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(TestQtGridView)
#include "test_qt_grid_view.moc"
