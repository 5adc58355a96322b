// The range window and the range dialog.

#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "chart_qcp/qcp_chart_view.h"
#include "grid/grid_view.h"
#include "main_window.h"
#include "range/range_slice.h"
#include "range/record_list_source.h"
#include "range_dialog.h"
#include "range_time_dialog.h"
#include "range_window.h"
#include "test_support.h"
#include "widgets/clickable_label.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// A record file of `count` records labelled "d<k> t<k>" with value k in
// every series; or, `timed`, a minute apart from 2026/12/01 12:00:00.
QByteArray recordLines(int count, bool timed = false)
{
    QByteArray bytes;
    for (int k = 0; k < count; ++k) {
        const QByteArray n = QByteArray::number(k);
        // QTime wraps at midnight while the date stays fixed, so a timed file runs in ascending
        // order only up to 720 records: record 719 is at 23:59 and record 720 would be at 00:00 of
        // the same day.
        const QByteArray time = QTime(12, 0).addSecs(60 * k).toString(u"HH:mm:ss").toLatin1();
        // The first field is the record's number; the next two become its label, joined by a
        // space, so record 3 is "d3 t3" or "2026/12/01 12:03:00".
        bytes += n + (timed ? "\t2026/12/01\t" + time : "\td" + n + "\tt" + n);
        // All six series hold the record's own index, so a value read from a chart or list tells
        // which record it came from.
        for (int s = 0; s < 6; ++s)
            bytes += "\t" + n;
        bytes += "\r\n";
    }
    return bytes;
}

// A main window with a file of `count` records loaded.
struct Fixture {
    explicit Fixture(int count, bool timed = false)
    {
        // The folder setting and the record file must be on disk before the main window is built,
        // as the window's list is awaited right after.
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        writeTestFile(QDir(data.path()).filePath("run.DAT"), recordLines(count, timed));
        main = std::make_unique<MainWindow>(t.context);
        QVERIFY(waitForList(*main));
        // Selecting the only file in the list is what starts the load awaited below.
        child<QListWidget>(*main, "fileList")->setCurrentRow(0);
        if (!waitForLoad(*main))
            QTest::qFail("the file never loaded", __FILE__, __LINE__);
    }
    // The range window is given the main window's chart and options, so it must be destroyed
    // before the fixture. The tests ensure this by declaring it after the fixture.
    std::unique_ptr<RangeWindow> openRange()
    {
        auto range = std::make_unique<RangeWindow>(t.context, main->chart(), main->options());
        // The chart is plotted by the window's timer, 50 ms after it opened.
        if (!QTest::qWaitFor([&] { return !child<QTimer>(*range, "reloadTimer")->isActive(); }))
            QTest::qFail("the range window never plotted", __FILE__, __LINE__);
        return range;
    }

    // Members are destroyed in reverse order: the main window goes first, while the context and
    // the data folder it was built on still exist. Keep `main` last.
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> main;
};

// Picks one end of the range as a click in the list would. Rows count from 1 and records from 0,
// so clickRow(dialog, 0, 4) makes record 3 the start. Any option other than 0 means the end.
void clickRow(RangeDialog& dialog, int option, int row)
{
    // The checked option decides which end the click sets, so it has to be set before the signal
    // is sent.
    child<QRadioButton>(dialog, option == 0 ? "startOption" : "endOption")->setChecked(true);
    emit child<GridView>(dialog, "recordList")->cellClicked(3, row);
}

QString labelText(const QObject& window, const char* name)
{
    return child<QLabel>(window, name)->text();
}

// Tells whether a replot is still due. Tests of refused or cancelled ranges expect false right
// after the dialog, which shows that no replot was started; tests of accepted ranges wait for it
// to become false.
bool refreshPending(const RangeWindow& range)
{
    return child<QTimer>(range, "reloadTimer")->isActive();
}

// Opens the range dialog as the user does, from the range window's start
// label, and runs `act` on it while it is shown.
void withRangeDialog(RangeWindow& range, const std::function<void(RangeDialog&)>& act)
{
    whileModal<RangeDialog>(
        [&range] { emit child<ClickableLabel>(range, "startTimeLabel")->clicked(); }, act);
}

} // namespace

// Apart from the slice test, the tests work through real windows and find their widgets by object
// name, so renaming a widget in the program breaks them. Each test builds its own windows and
// shares no state with the others.
class TestRangeView : public QObject {
    Q_OBJECT

private slots:
    void sliceBounds_data();
    void sliceBounds();
    void opensOnWholeRecordSet();
    void takesMainChartColoursAndVisibility();
    void acceptedRangesReplot_data();
    void acceptedRangesReplot();
    void rejectedRanges_data();
    void rejectedRanges();
    void cancelAppliesNothing();
    void dialogListsEveryRecord();
    void clickAfterScrollingPicksThatRecord();
    void picksByDateAndTime_data();
    void picksByDateAndTime();
    void takesTheMainChartsView();
    void toggleReachesBothChartsAndUseItemFile_data();
    void toggleReachesBothChartsAndUseItemFile();
    void useItemHeadersWholeAndRowsFillTheGrid();
    void printsWithItsOwnMargins();
    void emptyRecordSet();
    void oneRecord();
    void rangeButtonOpensModalWindow();
};

void TestRangeView::sliceBounds_data()
{
    // Both bounds are inclusive: 3 to 5 gives 5 - 3 + 1 = 3 records.
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("firstLabel");
    QTest::newRow("whole") << qint64(0) << qint64(9) << 10 << "d0 t0";
    QTest::newRow("middle") << qint64(3) << qint64(5) << 3 << "d3 t3";
    QTest::newRow("one") << qint64(9) << qint64(9) << 1 << "d9 t9";
    // The end is cut to the last record, 9, which leaves records 8 and 9.
    QTest::newRow("end beyond the set") << qint64(8) << qint64(20) << 2 << "d8 t8";
    QTest::newRow("end before start") << qint64(5) << qint64(4) << 0 << "";
    // An end of -1 stands for no records. The set sliced here still holds ten, so the size of 0
    // must come from the bounds alone.
    QTest::newRow("empty set's range") << qint64(0) << qint64(-1) << 0 << "";
}

void TestRangeView::sliceBounds()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(int, size);
    QFETCH(QString, firstLabel);
    Fixture f(10);
    const ChartDataArray slice = rangeChartData(f.t.records, first, last);
    // Even an empty slice keeps its six arrays; they are just of length 0.
    QCOMPARE(slice.valueArrays().size(), size_t(6));
    for (const auto& values : slice.valueArrays())
        QCOMPARE(qsizetype(values.size()), qsizetype(size));
    // An empty slice has no first label or value to read.
    if (size > 0) {
        // The slice's labels begin at labelsFirst() within the label list, while its values begin
        // at index 0 of their arrays. Reading label 0 directly would be wrong for a slice that
        // starts later.
        QCOMPARE(slice.labels()->at(slice.labelsFirst()), firstLabel);
        QCOMPARE(slice.valueArrays()[5][0], double(first));
    }
}

void TestRangeView::opensOnWholeRecordSet()
{
    Fixture f(20);
    auto range = f.openRange();
    QCOMPARE(range->windowTitle(), QStringLiteral("曲線範圍"));
    QCOMPARE(labelText(*range, "startIndexLabel"), QStringLiteral("0"));
    QCOMPARE(labelText(*range, "endIndexLabel"), QStringLiteral("19"));
    QCOMPARE(labelText(*range, "startTimeLabel"), QStringLiteral("d0 t0"));
    QCOMPARE(labelText(*range, "endTimeLabel"), QStringLiteral("d19 t19"));
    QCOMPARE(range->chart().pointCount(), 20);
    // The chart writes the series name with a space; the grid's header, checked below, writes it
    // without one.
    QCOMPARE(range->chart().seriesName(0), QStringLiteral("溫度 SV"));
    QVERIFY(range->chart().allowZoom());

    GridView& grid = *range->options().controls().visibilityGrid;
    // Row 0 is the header row and column 1 the first series, so series s stands in column s + 1.
    grid.setGridRow(0);
    grid.setGridCol(1);
    QCOMPARE(grid.cellText(), QStringLiteral("溫度SV"));
    // The range window has no colour grid, so code that serves both windows' options must allow
    // for a null pointer here.
    QVERIFY(range->options().controls().colourGrid == nullptr);
}

void TestRangeView::takesMainChartColoursAndVisibility()
{
    Fixture f(5);
    // The main chart is changed before the range window opens, because the window takes over
    // colours and visibility as they are at that moment.
    f.main->chart().setSeriesVisible(1, false);
    f.main->chart().setSeriesVisible(5, false);
    f.main->chart().setSeriesColor(3, 0x123456);
    auto range = f.openRange();

    GridView& grid = *range->options().controls().visibilityGrid;
    grid.setGridRow(1);
    for (int s = 0; s < 6; ++s) {
        QCOMPARE(range->chart().seriesColor(s), f.main->chart().seriesColor(s));
        QCOMPARE(range->chart().seriesVisible(s), f.main->chart().seriesVisible(s));
        grid.setGridCol(s + 1);
        // The check cell holds "0" for the two hidden series, 1 and 5, and "1" for the others.
        QCOMPARE(grid.cellText(), QString(s == 1 || s == 5 ? "0" : "1"));
    }
}

void TestRangeView::acceptedRangesReplot_data()
{
    QTest::addColumn<QList<int>>("rows"); // pairs of start row, end row, applied in turn
    // Rows 4 and 9 are records 3 and 8, so six points are plotted.
    QTest::newRow("S < E") << QList<int>{4, 9};
    // The first pair plots 15 records, the second only records 5 to 7. Points left over from the
    // longer plot would show in the point count.
    QTest::newRow("shorter after longer") << QList<int>{1, 15, 6, 8};
    // These rows are records 9 and 10. Compared as text, "10" sorts before "9" and the valid range
    // would be refused.
    QTest::newRow("rows 10 and 11: numeric comparison") << QList<int>{10, 11};
}

void TestRangeView::acceptedRangesReplot()
{
    QFETCH(QList<int>, rows);
    Fixture f(20);
    auto range = f.openRange();
    for (int i = 0; i < rows.size(); i += 2) {
        int result = -1;
        withRangeDialog(*range, [&](RangeDialog& dialog) {
            clickRow(dialog, 0, rows[i]);
            clickRow(dialog, 1, rows[i + 1]);
            child<QPushButton>(dialog, "okButton")->click();
            // The result is read while the dialog is still there and checked after it has closed.
            result = dialog.result();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // Waiting for each replot makes sure the longer range is really drawn before the shorter
        // one is picked.
        QTRY_VERIFY(!refreshPending(*range));
    }
    // Only the last pair matters for the final state; subtracting 1 turns rows into records.
    const int first = rows[rows.size() - 2] - 1;
    const int last = rows.last() - 1;
    ChartView& chart = range->chart();
    QCOMPARE(chart.pointCount(), last - first + 1);
    // Points on the range chart count from 0 again, so point 0 carries the label of record `first`
    // and the last point that of record `last`.
    QCOMPARE(chart.axisLabel(0), QStringLiteral("d%1 t%1").arg(first));
    QCOMPARE(chart.axisLabel(last - first), QStringLiteral("d%1 t%1").arg(last));
    QCOMPARE(chart.value(2, 0), double(first));
    QCOMPARE(labelText(*range, "startIndexLabel"), QString::number(first));
    QCOMPARE(labelText(*range, "endTimeLabel"), QStringLiteral("d%1 t%1").arg(last));
    QVERIFY(f.t.messages.asked.isEmpty());
}

void TestRangeView::rejectedRanges_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("endRow");
    // A range must have its start strictly before its end, so a single record is refused here
    // although rangeChartData can cut one out.
    QTest::newRow("same row") << 5 << 5;
    QTest::newRow("end before start") << 8 << 3;
}

void TestRangeView::rejectedRanges()
{
    QFETCH(int, startRow);
    QFETCH(int, endRow);
    Fixture f(10);
    auto range = f.openRange();
    withRangeDialog(*range, [&](RangeDialog& dialog) {
        clickRow(dialog, 0, startRow);
        clickRow(dialog, 1, endRow);

        child<QPushButton>(dialog, "okButton")->click();

        // One message is asked, and the dialog stays open with the picks as they were, so the user
        // can correct one end without starting over.
        QCOMPARE(f.t.messages.asked, QStringList{QStringLiteral("QM820_VEriz|開始/結束:日時誤謬")});
        QVERIFY(dialog.isVisible());
        QVERIFY(child<QRadioButton>(dialog, "endOption")->isChecked());
        QCOMPARE(labelText(dialog, "startIndexLabel"), QString::number(startRow - 1));
    });
    // The range window still shows all ten records, 0 to 9: picks reach it only when OK accepts
    // them.
    QCOMPARE(labelText(*range, "startIndexLabel"), QStringLiteral("0"));
    QCOMPARE(labelText(*range, "endIndexLabel"), QStringLiteral("9"));
    QVERIFY(!refreshPending(*range));
}

void TestRangeView::cancelAppliesNothing()
{
    Fixture f(10);
    auto range = f.openRange();
    withRangeDialog(*range, [&](RangeDialog& dialog) {
        GridView* list = child<GridView>(dialog, "recordList");
        clickRow(dialog, 0, 2);
        clickRow(dialog, 1, 4);
        // None of these three clicks hits a record: two are on header rows and one is on row 11 of
        // a list of ten. The end must stay at 3, set by the click on row 4.
        emit list->cellClicked(1, 0); // a header cell
        emit list->cellClicked(1, GridView::kFirstHeaderRow);
        emit list->cellClicked(1, 11); // beyond the last row
        QCOMPARE(labelText(dialog, "endIndexLabel"), QStringLiteral("3"));
        child<QPushButton>(dialog, "cancelButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QCOMPARE(labelText(*range, "startIndexLabel"), QStringLiteral("0"));
    QCOMPARE(labelText(*range, "endTimeLabel"), QStringLiteral("d9 t9"));
    // No replot is due, and the chart below still holds all ten points.
    QVERIFY(!refreshPending(*range));
    QCOMPARE(range->chart().pointCount(), 10);

    // Reopening shows the range window's range again, start option selected.
    withRangeDialog(*range, [&](RangeDialog& again) {
        // The picks 1 and 3 made before cancelling are gone: the dialog starts from the range
        // window's range each time it opens.
        QVERIFY(child<QRadioButton>(again, "startOption")->isChecked());
        QCOMPARE(labelText(again, "endIndexLabel"), QStringLiteral("9"));
        QCOMPARE(labelText(again, "startTimeLabel"), QStringLiteral("d0 t0"));
    });
}

void TestRangeView::dialogListsEveryRecord()
{
    Fixture f(12);
    auto range = f.openRange();
    // The dialog is built directly and not shown; its list can be read without being on screen.
    RangeDialog dialog(f.t.context, range->range());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("選擇範圍"));
    GridView& list = *child<GridView>(dialog, "recordList");
    // The row count covers records only, not the header rows.
    QCOMPARE(list.gridMaxRows(), 12);
    list.setGridRow(12);
    list.setGridCol(1);
    QCOMPARE(list.cellText(), QStringLiteral("d11 t11"));
    // Column 1 is the label and columns 2 to 7 are the six series, so column 7 holds the last one.
    list.setGridCol(7);
    QCOMPARE(list.cellText(), QStringLiteral("11"));
    // The header has two rows: the quantity above, and SV, PV or MV below. Column 5 opens the
    // humidity group; column 4 closes the temperature group.
    list.setGridRow(GridView::kFirstHeaderRow);
    list.setGridCol(5);
    QCOMPARE(list.cellText(), QStringLiteral("濕度"));
    list.setGridRow(GridView::kFirstHeaderRow + 1);
    list.setGridCol(4);
    QCOMPARE(list.cellText(), QStringLiteral("MV"));

    RecordListSource source(f.t.records);
    // cellText takes the row first and then the column, the reverse of cellClicked. Row 1, column
    // 2 is the first value of record 0.
    QCOMPARE(source.cellText(1, 2), QStringLiteral("0"));
    // Row 13 lies past the twelve records and gives an empty text.
    QCOMPARE(source.cellText(13, 1), QString());
}

void TestRangeView::clickAfterScrollingPicksThatRecord()
{
    // More records than the list's table holds at once.
    const int count = 5000;
    Fixture f(count);
    auto range = f.openRange();
    RangeDialog dialog(f.t.context, range->range());
    dialog.show();
    // The viewport has its real height only once the window is on screen, and the click positions
    // below are worked out from it.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* table = qobject_cast<QTableView*>(child<GridView>(dialog, "recordList")->widget());
    QVERIFY(table);
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    const int rowsInView = table->viewport()->height() / rowHeight;
    // Clicks the middle of the given row as counted from the top of the visible part. With rows 20
    // pixels high, row 2 is clicked at y = 2 * 20 + 10 = 50.
    const auto clickRowInView = [&](int shownRow) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          QPoint(40, shownRow * rowHeight + rowHeight / 2));
    };

    // The last record, at the bottom of the list scrolled to its end.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    // A real mouse click is used instead of the signal, because the step from a place on screen to
    // a record is what is tested.
    clickRowInView(rowsInView - 1);
    QCOMPARE(labelText(dialog, "startIndexLabel"), QString::number(count - 1));
    QCOMPARE(labelText(dialog, "startTimeLabel"), QStringLiteral("d4999 t4999"));

    // A record in the middle, at the top.
    child<QRadioButton>(dialog, "endOption")->setChecked(true);
    // The scroll bar counts rows, so 2600 puts record 2600 at the top of the view.
    table->verticalScrollBar()->setValue(2600);
    clickRowInView(0);
    QCOMPARE(labelText(dialog, "endIndexLabel"), QStringLiteral("2600"));
    QCOMPARE(labelText(dialog, "endTimeLabel"), QStringLiteral("d2600 t2600"));
}

void TestRangeView::picksByDateAndTime_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("end");
    QTest::addColumn<int>("first"); // -1: no record that late, said so
    QTest::addColumn<int>("last");
    // Records from 12:00 to 12:09 a minute apart.
    QTest::newRow("records' own times") << QTime(12, 2) << QTime(12, 7) << 2 << 7;
    // 12:02:30 moves on to 12:03, record 3, and 12:07:01 to 12:08, record 8: both ends round to
    // the later record.
    QTest::newRow("between records: the later") << QTime(12, 2, 30) << QTime(12, 7, 1) << 3 << 8;
    QTest::newRow("before the first: the first") << QTime(8, 0) << QTime(12, 9) << 0 << 9;
    // The start, 12:01, would match record 1, but no record is as late as 12:10. Neither end is
    // then applied.
    QTest::newRow("after the last: said, nothing picked")
        << QTime(12, 1) << QTime(12, 10) << -1 << -1;
}

void TestRangeView::picksByDateAndTime()
{
    QFETCH(QTime, start);
    QFETCH(QTime, end);
    QFETCH(int, first);
    QFETCH(int, last);
    Fixture f(10, true);
    auto range = f.openRange();
    RangeDialog dialog(f.t.context, range->range());
    const auto typeTimes = [&](RangeTimeDialog& byTime) {
        auto* startField = child<QDateTimeEdit>(byTime, "startTimeField");
        auto* endField = child<QDateTimeEdit>(byTime, "endTimeField");
        // The fields start at the range's times.
        QCOMPARE(startField->time(), QTime(12, 0));
        QCOMPARE(endField->time(), QTime(12, 9));
        // Only the time is changed; the date in the field stays that of the records.
        startField->setTime(start);
        endField->setTime(end);
        child<QPushButton>(byTime, "okButton")->click();
        // When a time finds no record, the time dialog stays open and its note says so; otherwise
        // it closes with an empty note.
        QCOMPARE(byTime.isVisible(), first < 0);
        QCOMPARE(labelText(byTime, "noteLabel").isEmpty(), first >= 0);
    };
    whileModal<RangeTimeDialog>([&] { child<QPushButton>(dialog, "byTimeButton")->click(); },
                                typeTimes);
    // When nothing was picked, the range dialog must still show the whole range, 0 to 9.
    const QString expectedFirst = QString::number(first < 0 ? 0 : first);
    const QString expectedLast = QString::number(last < 0 ? 9 : last);
    QCOMPARE(labelText(dialog, "startIndexLabel"), expectedFirst);
    QCOMPARE(labelText(dialog, "endIndexLabel"), expectedLast);
    // The index is also the minute, so 7 gives 12:07:00. The pattern has room for one digit, which
    // is enough for ten records.
    QCOMPARE(labelText(dialog, "endTimeLabel"),
             QStringLiteral("2026/12/01 12:0%1:00").arg(expectedLast));
}

void TestRangeView::takesTheMainChartsView()
{
    Fixture f(20);
    // The view cuts through the gaps between records. Only those fully inside count, so 4.5 goes
    // up to 5 and 12.2 down to 12.
    f.main->chart().setXRange(4.5, 12.2);
    auto range = f.openRange();
    withRangeDialog(*range, [&](RangeDialog& dialog) {
        // Records without times give nothing to pick by.
        QVERIFY(!child<QPushButton>(dialog, "byTimeButton")->isEnabled());
        child<QPushButton>(dialog, "mainViewButton")->click();
        QCOMPARE(labelText(dialog, "startTimeLabel"), QStringLiteral("d5 t5"));
        QCOMPARE(labelText(dialog, "endTimeLabel"), QStringLiteral("d12 t12"));
        child<QPushButton>(dialog, "okButton")->click();
    });
    // The new range is in place as soon as OK has closed the dialog; there is no need to wait for
    // the replot.
    QCOMPARE(range->range().first, qint64(5));
    QCOMPARE(range->range().last, qint64(12));
}

void TestRangeView::toggleReachesBothChartsAndUseItemFile_data()
{
    QTest::addColumn<bool>("byLegend");
    QTest::newRow("check cell") << false;
    QTest::newRow("legend entry") << true;
}

void TestRangeView::toggleReachesBothChartsAndUseItemFile()
{
    QFETCH(bool, byLegend);
    Fixture f(5);
    {
        // The inner block destroys the range window before a second main window is built.
        auto range = f.openRange();
        GridView& grid = *range->options().controls().visibilityGrid;
        if (byLegend) {
            // The signal carries the series index, 5; the same series is column 6 of the grid.
            emit range->chart().legendClicked(5);
        } else {
            grid.setGridRow(1);
            grid.setGridCol(6);
            grid.setCellText(QStringLiteral("0")); // as a click leaves the cell
            // Sending the signal does not change the cell, so the text was set first, leaving the
            // cell as the handler finds it after a click.
            emit grid.checkClicked(6, 1, 0);
        }
        grid.setGridRow(1);
        grid.setGridCol(6);
        QCOMPARE(grid.cellText(), QStringLiteral("0"));

        QVERIFY(!range->chart().seriesVisible(5));
        // One toggle in the range window must reach the main chart and the main window's check
        // cell as well.
        QVERIFY(!f.main->chart().seriesVisible(5));
        GridView& mainGrid = *f.main->options().controls().visibilityGrid;
        mainGrid.setGridRow(1);
        mainGrid.setGridCol(6);
        QCOMPARE(mainGrid.cellText(), QStringLiteral("0"));
    }
    // The first main window is still open here, so the choice must have been saved by the toggle
    // itself and not on closing. Series 4, still visible, shows that the other series were left
    // alone.
    MainWindow restarted(f.t.context);
    QVERIFY(!restarted.chart().seriesVisible(5));
    QVERIFY(restarted.chart().seriesVisible(4));
}

// The narrow visibility grid of the range window shows each header text
// whole, and its two rows leave no blank strip under the check row.
void TestRangeView::useItemHeadersWholeAndRowsFillTheGrid()
{
    Fixture f(5);
    auto range = f.openRange();
    range->show();
    // Header and row sizes are measured in pixels, so the window must be laid out on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(range.get()));
    auto* table = qobject_cast<QTableView*>(range->options().controls().visibilityGrid->widget());
    QVERIFY(table);
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics metrics(header->font());
    for (int column = 0; column < 6; ++column) {
        // The table's own model counts columns from 0, while GridView counts the same series from
        // 1.
        const QString text = table->model()->headerData(column, Qt::Horizontal).toString();
        // The 2 extra pixels keep a text from passing when it only just fits.
        QVERIFY2(metrics.horizontalAdvance(text) + 2 <= header->sectionSize(column),
                 qPrintable(text));
    }
    // Shrunk no further than needed: still 6 points or more.
    QVERIFY(header->font().pointSizeF() >= 6.0);
    // The second row is the header, so the header and the single check row should fill the grid's
    // height to within one pixel.
    const int filled = header->height() + table->rowHeight(0);
    QVERIFY2(
        table->contentsRect().height() - filled <= 1,
        qPrintable(
            QStringLiteral("%1 of %2 pixels").arg(filled).arg(table->contentsRect().height())));
}

void TestRangeView::printsWithItsOwnMargins()
{
    Fixture f(5);
    // The path is set before the click, so that the print job ends in a file the test can read.
    f.t.printTarget.pdfPath = f.t.programFile("range.pdf");
    auto range = f.openRange();
    GridView& margins = *range->options().controls().marginGrid;
    // The first margin cell is the top one, as the page margins compared below show.
    margins.setGridRow(1);
    margins.setGridCol(1);
    margins.setCellText(QStringLiteral("30"));

    range->options().controls().printButton->click();

    QCOMPARE(f.t.printTarget.printersOpened, 1);
    QVERIFY(readTestFile(f.t.printTarget.pdfPath).startsWith("%PDF"));
    // 30 mm on top from the range window's grid; the main grid keeps 10 mm.
    const auto& chart = static_cast<const QcpChartView&>(range->chart());
    // QMarginsF takes left, top, right, bottom. The margins are in inches: the untouched 10 mm
    // give 10 * 0.03937 = 0.3937, and the top gives 30 * 0.03937 = 1.1811.
    QCOMPARE(chart.lastPageMargins(), QMarginsF(0.3937, 30 * 0.03937, 0.3937, 0.3937));
    QCOMPARE(range->options().controls().printButton->width(), 153);
}

void TestRangeView::emptyRecordSet()
{
    // The fixture is not used, because it waits for a file to load and this test needs a set
    // without records.
    TestContext t;
    MainWindow main(t.context);
    RangeWindow range(t.context, main.chart(), main.options());
    // The plot timer runs even without records, so the labels and the chart are read only after it
    // has ended.
    QTRY_VERIFY(!refreshPending(range));
    QCOMPARE(labelText(range, "startTimeLabel"), QString());
    QCOMPARE(labelText(range, "endTimeLabel"), QString());
    QCOMPARE(range.chart().pointCount(), 0);

    withRangeDialog(range, [&](RangeDialog& dialog) {
        GridView* list = child<GridView>(dialog, "recordList");
        QCOMPARE(list->gridMaxRows(), 0);
        // A click on row 1 must do nothing when the list has no rows.
        emit list->cellClicked(1, 1);
        child<QPushButton>(dialog, "okButton")->click();
        // With no records there is no start before an end, so OK is answered by one message.
        QCOMPARE(t.messages.asked.size(), 1);
    });
}

void TestRangeView::oneRecord()
{
    Fixture f(1);
    auto range = f.openRange();
    QCOMPARE(labelText(*range, "startTimeLabel"), labelText(*range, "endTimeLabel"));
    QCOMPARE(labelText(*range, "endIndexLabel"), QStringLiteral("0"));
    QCOMPARE(range->chart().pointCount(), 1);

    withRangeDialog(*range, [&](RangeDialog& dialog) {
        // The only possible range is 0 to 0, which OK refuses like any range whose start equals
        // its end, although the window itself opens and plots one point.
        child<QPushButton>(dialog, "okButton")->click();
        QCOMPARE(f.t.messages.asked.size(), 1);
    });
}

void TestRangeView::rangeButtonOpensModalWindow()
{
    Fixture f(3);
    f.main->show();
    QString title;
    int points = -1;
    // The check is scheduled before the button is clicked, because the click returns only after
    // the modal window has closed. The 300 ms leave time for the plot, which starts 50 ms after
    // opening.
    QTimer::singleShot(300, this, [&] {
        auto* range = qobject_cast<RangeWindow*>(QApplication::activeModalWidget());
        QVERIFY(range);
        // Title and point count are copied out, since the window may be gone once the click
        // returns.
        title = range->windowTitle();
        points = range->chart().pointCount();
        // Closing the window is what lets the blocked click below return.
        child<QPushButton>(*range, "closeButton")->click();
    });
    child<QPushButton>(*f.main, "rangeButton")->click();
    QCOMPARE(title, QStringLiteral("曲線範圍"));
    QCOMPARE(points, 3);
}

// Unlike QTEST_APPLESS_MAIN, this main creates a QApplication, which the widgets, timers and modal
// dialogs of these tests need.
QTEST_MAIN(TestRangeView)
#include "test_range_view.moc"
