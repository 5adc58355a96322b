// The chart settings of the main window: option controls, series grids,
// settings files and printing.

#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "chart/print_margins.h"
#include "chart_option_panel.h"
#include "chart_qcp/qcp_chart_view.h"
#include "grid/grid_view.h"
#include "main_window.h"
#include "range_window.h"
#include "settings/chart_colors.h"
#include "settings/colour.h"
#include "settings/folder_config.h"
#include "test_support.h"
#include "widgets/colour_swatch.h"
#include "widgets/commit_line_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Every element gets its own CR LF, the last one too, so an empty element becomes a blank line in
// the file. Lines keep the order given, which lets the rows put columns out of order or repeat
// them.
QByteArray colourFile(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The read goes through the grid's current cell and leaves it there, so a caller that writes
// afterwards must set row and column again. Arguments run row first, while the grid's click
// signals carry the column first.
QString cell(GridView& grid, int row, int column)
{
    grid.setGridRow(row);
    grid.setGridCol(column);
    return grid.cellText();
}

// Row 1 holds the colours, and series `s` sits in column `s + 1`. Like `cell`, this moves the
// grid's current cell.
Colour cellColour(GridView& grid, int column)
{
    grid.setGridRow(1);
    grid.setGridCol(column);
    return grid.cellBackColor();
}

// Stands in for typing a text and pressing Return. The order matters: Qt's `setText` clears the
// modified flag, so the flag is set after it, and before the signal runs whatever is connected. No
// key event is sent and the focus does not move.
void commit(CommitLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setModified(true);
    emit field->returnPressed();
}

} // namespace

// Drives the main window through the controls of its option panel and checks the chart, the grids
// and the settings files that result. Each test that needs a window builds its own `TestContext`,
// which supplies the program folder, the scripted colour answers and the print target, so no test
// sees another's files. A restart is played by closing one `MainWindow` and building a second on
// the same context; what survives must have gone through a file. Qt Test runs a slot once per row
// of the `_data` slot with its name.
class TestChartSettings : public QObject {
    Q_OBJECT

private slots:
    void splitRgb_data();
    void splitRgb();
    void colourLine_data();
    void colourLine();
    void colourFileAtStart_data();
    void colourFileAtStart();
    void colourChoiceRewritesAllSixLines();
    void colourChoiceCancelledChangesNothing();
    void visibilityToggleSurvivesRestart();
    void damagedUseItemShowsAllSeries();
    void optionControls();
    void scrollBoxFollowsChartNotItself();
    void borderColourChoice();
    void yRangeEditing();
    void handSetLimitsRule_data();
    void handSetLimitsRule();
    void legendClickTogglesLikeTheCheckCell();
    void cornerFieldsLeaveTheChartReadable_data();
    void cornerFieldsLeaveTheChartReadable();
    void marginsToInches_data();
    void marginsToInches();
    void printUsesMarginsOfTheMoment();
    void marginGridSavedOnFocusLossAndReadAtStart();
    void settingsWriteFailuresAreToldOnlyWhenNoFolderTakesThem_data();
    void settingsWriteFailuresAreToldOnlyWhenNoFolderTakesThem();
};

// A colour number holds red in its lowest byte, then green, then blue: 0xC0FFC0 gives 192, 255,
// 192, and 0xFF0000 is blue, not red.
void TestChartSettings::splitRgb_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<qint32>("red");
    QTest::addColumn<qint32>("green");
    QTest::addColumn<qint32>("blue");
    QTest::newRow("red") << 0x0000FF << 255 << 0 << 0;
    QTest::newRow("blue") << 0xFF0000 << 0 << 0 << 255;
    QTest::newRow("light green") << 0xC0FFC0 << 192 << 255 << 192;
    // A negative colour is not split as a bit pattern, which would give 255 three times. The
    // result is that of signed division: -1 % 256 is -1, and -1 / 256 is 0 for the other two
    // parts.
    QTest::newRow("minus one") << -1 << -1 << 0 << 0;
    // 0x7F lies above the three colour bytes and must turn up in none of the parts.
    QTest::newRow("top byte dropped") << 0x7F123456 << 0x56 << 0x34 << 0x12;
    QTest::newRow("black") << 0 << 0 << 0 << 0;
}

void TestChartSettings::splitRgb()
{
    QFETCH(qint32, colour);
    QFETCH(qint32, red);
    QFETCH(qint32, green);
    QFETCH(qint32, blue);
    const auto parts = splitRGB(colour);
    QCOMPARE(parts[0], red);
    QCOMPARE(parts[1], green);
    QCOMPARE(parts[2], blue);
}

// A line reads "column,colour" with columns 1 to 6. Rows marked false carry zeros only to fill the
// table; the test does not compare them.
void TestChartSettings::colourLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("column");
    QTest::addColumn<qint32>("colour");
    QTest::newRow("plain") << "3,16711680" << true << 3 << 0xFF0000;
    QTest::newRow("blanks around numbers") << " 3 , 16711680 " << true << 3 << 0xFF0000;
    // Blanks are dropped inside a number as well, so "167 11680" reads as 16711680, which is
    // 0xFF0000.
    QTest::newRow("blank inside number") << "4,167 11680" << true << 4 << 0xFF0000;
    // 33554432 is 0x2000000, one bit above the three colour bytes. The parser hands it on
    // unchanged; it is not cut down here.
    QTest::newRow("above three bytes kept") << "1,33554432" << true << 1 << 33554432;
    QTest::newRow("no comma") << "316711680" << false << 0 << 0;
    QTest::newRow("empty line") << "" << false << 0 << 0;
    QTest::newRow("column 0") << "0,255" << false << 0 << 0;
    QTest::newRow("column 7") << "7,255" << false << 0 << 0;
    QTest::newRow("negative colour") << "2,-1" << false << 0 << 0;
    // 5000000000 does not fit a signed 32-bit number, whose largest value is 2147483647. The line
    // is refused, not wrapped to some other colour.
    QTest::newRow("beyond 32 bits") << "2,5000000000" << false << 0 << 0;
    // A colour that is no number still makes a valid line and reads as 0, black. Only a missing
    // comma, a column out of range or a number out of range makes a line invalid in these rows.
    QTest::newRow("text colour reads 0") << "5,black" << true << 5 << 0;
}

void TestChartSettings::colourLine()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QFETCH(int, column);
    QFETCH(qint32, colour);
    const auto parsed = parseColourLine(line);
    QCOMPARE(parsed.has_value(), valid);
    // The fields are looked at only for a valid line, because reading an empty optional is
    // undefined.
    if (valid) {
        QCOMPARE(parsed->column, column);
        QCOMPARE(parsed->colour, colour);
    }
}

// Start-up applies the lines one by one until the first bad one. A series that no applied line
// names keeps the chart's default, so each row lists six results even when its file has fewer
// lines.
void TestChartSettings::colourFileAtStart_data()
{
    QTest::addColumn<QByteArray>("file");
    // The colour each series ends with: -1 for the chart's own default.
    QTest::addColumn<QList<qint32>>("expected");
    const QList<QByteArray> six = {"1,255",      "2,65280", "3,16711680",
                                   "4,16777215", "5,0",     "6,49344"};
    QTest::newRow("six lines") << colourFile(six)
                               << QList<qint32>{255, 65280, 16711680, 16777215, 0, 49344};
    // Column 2 comes twice, first with 1 and then with 65280; the later line decides. Columns 1,
    // 3, 4 and 5 are not named and stay at their defaults.
    QTest::newRow("any order, later wins")
        << colourFile({"6,49344", "2,1", "2,65280"}) << QList<qint32>{-1, 65280, -1, -1, -1, 49344};
    QTest::newRow("only columns 2 and 5")
        << colourFile({"2,65280", "5,0"}) << QList<qint32>{-1, 65280, -1, -1, 0, -1};
    QTest::newRow("blank line after six: colours read so far stay")
        << colourFile(six + QList<QByteArray>{""})
        << QList<qint32>{255, 65280, 16711680, 16777215, 0, 49344};
    // The bad line ends the reading but undoes nothing: series 1 keeps 255, while the well-formed
    // line for column 3 comes too late and has no effect.
    QTest::newRow("bad line in the middle")
        << colourFile({"1,255", "oops", "3,16711680"}) << QList<qint32>{255, -1, -1, -1, -1, -1};
    // 33554687 is 0x020000FF. The parser keeps the whole number, but the chart ends with its low
    // three bytes, 0x0000FF, which is 255.
    QTest::newRow("above three bytes: low bytes reach the chart")
        << colourFile({"1,33554687"}) << QList<qint32>{255, -1, -1, -1, -1, -1};
    // The marker text means that no file is written at all, which is a different case from an
    // empty file.
    QTest::newRow("missing file") << QByteArray("<none>") << QList<qint32>{-1, -1, -1, -1, -1, -1};
}

void TestChartSettings::colourFileAtStart()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<qint32>, expected);
    // A second context without a colour file supplies the defaults. They are read from a real
    // window, so the test need not repeat the default colours and still holds when they change.
    TestContext defaults;
    const auto reference = std::make_unique<MainWindow>(defaults.context);

    TestContext t;
    // The file must be in place before the window is built, because the colours are read at the
    // start.
    if (file != "<none>")
        writeTestFile(t.programFile(QStringLiteral("ChartColor.CFG")), file);
    MainWindow window(t.context);

    GridView& grid = *window.options().controls().colourGrid;
    for (int s = 0; s < 6; ++s) {
        // A negative entry stands for the default, taken from the reference window. Real colours
        // in the table are zero or above, so black, 0, is not mistaken for it.
        const Colour wanted = expected[s] < 0 ? reference->chart().seriesColor(s) : expected[s];
        QCOMPARE(window.chart().seriesColor(s), wanted);
        // Grid and chart agree after the start, whatever the file held.
        QCOMPARE(rebuildColour(cellColour(grid, s + 1)), window.chart().seriesColor(s));
    }
}

// A click on column 4 is about series 3. The file is rewritten as a whole in column order, so the
// five colours that were not touched must come out with their old numbers.
void TestChartSettings::colourChoiceRewritesAllSixLines()
{
    TestContext t;
    writeTestFile(t.programFile(QStringLiteral("ChartColor.CFG")),
                  colourFile({"1,255", "2,65280", "3,16711680", "4,16777215", "5,0", "6,49344"}));
    MainWindow window(t.context);
    GridView& grid = *window.options().controls().colourGrid;
    // The answer has to be queued before the click, since the chooser is asked while the signal is
    // being handled.
    t.colours.answers.push_back(0xFF0000);

    emit grid.cellClicked(4, 1);

    QCOMPARE(t.colours.starts, QList<Colour>{16777215});
    QCOMPARE(window.chart().seriesColor(3), 0xFF0000);
    QCOMPARE(cellColour(grid, 4), 0xFF0000);
    QCOMPARE(readTestFile(t.programFile(QStringLiteral("ChartColor.CFG"))),
             colourFile({"1,255", "2,65280", "3,16711680", "4,16711680", "5,0", "6,49344"}));
}

// With no answer queued the chooser acts as if cancelled. Chart, cell and disk must all stay as
// they were; in particular, a cancelled choice does not create the colour file.
void TestChartSettings::colourChoiceCancelledChangesNothing()
{
    TestContext t;
    MainWindow window(t.context);
    GridView& grid = *window.options().controls().colourGrid;
    const Colour before = window.chart().seriesColor(0);

    emit grid.cellClicked(1, 1); // the chooser answers Cancel
    emit grid.cellClicked(0, 1); // outside the six columns: nothing asked

    // One start for two clicks shows that the click on column 0 never reached the chooser.
    QCOMPARE(t.colours.starts.size(), 1);
    QCOMPARE(window.chart().seriesColor(0), before);
    QCOMPARE(cellColour(grid, 1), before);
    QVERIFY(!QFile::exists(t.programFile(QStringLiteral("ChartColor.CFG"))));
}

void TestChartSettings::visibilityToggleSurvivesRestart()
{
    TestContext t;
    {
        // The inner scope destroys the first window before the second is built, so the hidden
        // series can only be known to the second from UseItem.CFG.
        MainWindow window(t.context);
        GridView& grid = *window.options().controls().visibilityGrid;
        grid.setGridRow(1);
        grid.setGridCol(2);
        grid.setCellText(QStringLiteral("0")); // as a click leaves the cell
        // Emitting the signal does not change the cell itself, which is why "0" is written first.
        // Column 2 stands for series 1.
        emit grid.checkClicked(2, 1, 0);
        QVERIFY(!window.chart().seriesVisible(1));
        QVERIFY(window.chart().seriesVisible(0));
        QVERIFY(QFile::exists(t.programFile(QStringLiteral("UseItem.CFG"))));
    }
    MainWindow restarted(t.context);
    GridView& grid = *restarted.options().controls().visibilityGrid;
    QCOMPARE(cell(grid, 1, 2), QStringLiteral("0"));
    QCOMPARE(cell(grid, 0, 2), QStringLiteral("溫度 PV"));
    QVERIFY(!restarted.chart().seriesVisible(1));
    for (int s : {0, 2, 3, 4, 5})
        QVERIFY(restarted.chart().seriesVisible(s));

    // The last `cell` call left the grid on the heading in row 0. Without going back to row 1, the
    // text would overwrite the heading instead of the check cell.
    grid.setGridRow(1);
    grid.setGridCol(2);
    grid.setCellText(QStringLiteral("1"));
    emit grid.checkClicked(2, 1, 0);
    QVERIFY(restarted.chart().seriesVisible(1));
}

// A visibility file that cannot be read as a grid must not hide anything: all six series show, as
// they would without a file.
void TestChartSettings::damagedUseItemShowsAllSeries()
{
    TestContext t;
    writeTestFile(t.programFile(QStringLiteral("UseItem.CFG")), "not a grid file\r\n");
    MainWindow window(t.context);
    for (int s = 0; s < 6; ++s)
        QVERIFY(window.chart().seriesVisible(s));
}

void TestChartSettings::optionControls()
{
    TestContext t;
    MainWindow window(t.context);
    const ChartOptionPanel::Controls& ui = window.options().controls();
    ChartView& chart = window.chart();
    QVERIFY(ui.depthViewBox->isChecked());
    QVERIFY(ui.zoomBox->isChecked());
    QVERIFY(!ui.scrollBarBox->isChecked());
    QCOMPARE(ui.lineWidthCombo->currentText(), QStringLiteral("1"));

    // Each box is compared with the chart, not just with itself. Clicking the depth box twice
    // covers both directions.
    ui.depthViewBox->click();
    QVERIFY(!chart.depthView());
    ui.depthViewBox->click();
    QVERIFY(chart.depthView());
    ui.zoomBox->click();
    QVERIFY(!chart.allowZoom());

    // In Qt, `setCurrentIndex` does not emit `activated`, which is kept for the user's own choice,
    // so the test emits it by hand. Index 0 stands for width 1 and index 1 for width 2.
    ui.lineWidthCombo->setCurrentIndex(1);
    emit ui.lineWidthCombo->activated(1);
    QCOMPARE(chart.lineWidth(), 2);
    ui.lineWidthCombo->setCurrentIndex(0);
    emit ui.lineWidthCombo->activated(0);
    QCOMPARE(chart.lineWidth(), 1);

    commit(ui.titleField, QStringLiteral("Oven 3"));
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Top), QStringLiteral("Oven 3"));
    // An empty text is a real entry: it removes the title instead of being ignored.
    commit(ui.titleField, QString());
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Top), QString());
}

// A click flips the chart's own scroll bar state; it does not copy the box's check mark. The two
// agree only as long as they started in step and nothing else changed the chart.
void TestChartSettings::scrollBoxFollowsChartNotItself()
{
    TestContext t;
    MainWindow window(t.context);
    QCheckBox* box = window.options().controls().scrollBarBox;
    ChartView& chart = window.chart();
    // The starting state is read from the chart, so the test relies only on each click reversing
    // it.
    const bool start = chart.scrollBarVisible();

    box->click();
    QCOMPARE(chart.scrollBarVisible(), !start);
    box->click();
    QCOMPARE(chart.scrollBarVisible(), start);

    // Once box and chart disagree, every click keeps them disagreeing.
    chart.setScrollBarVisible(!box->isChecked());
    box->click();
    QCOMPARE(chart.scrollBarVisible(), !box->isChecked());
}

void TestChartSettings::borderColourChoice()
{
    TestContext t;
    MainWindow window(t.context);
    const ChartOptionPanel::Controls& ui = window.options().controls();
    ChartView& chart = window.chart();
    QCOMPARE(ui.borderColourSwatch->colour(), chart.borderColor());
    const Colour start = chart.borderColor();

    // This one answer outlives the first click. With the border off, the chooser is not opened and
    // takes nothing from the queue, so the same answer serves the click made after the border is
    // switched on.
    t.colours.answers.push_back(0x0000FF);
    emit ui.borderColourSwatch->clicked(); // border off: nothing opens
    QVERIFY(t.colours.starts.isEmpty());

    ui.borderBox->click();
    QVERIFY(chart.borderVisible());
    emit ui.borderColourSwatch->clicked();
    QCOMPARE(t.colours.starts, QList<Colour>{start});
    QCOMPARE(ui.borderColourSwatch->colour(), 0x0000FF);
    QCOMPARE(chart.borderColor(), 0x0000FF);

    emit ui.borderColourSwatch->clicked(); // Cancel
    QCOMPARE(chart.borderColor(), 0x0000FF);

    // Hiding the border must not lose its colour, which is there again when the border is next
    // shown.
    ui.borderBox->click();
    QVERIFY(!chart.borderVisible());
    QCOMPARE(chart.borderColor(), 0x0000FF);
}

void TestChartSettings::yRangeEditing()
{
    TestContext t;
    MainWindow window(t.context);
    const ChartOptionPanel::Controls& ui = window.options().controls();
    ChartView& chart = window.chart();
    // The limits are set before the box is clicked because the fields are filled from the chart
    // when editing is switched on. Mixed values show the text form: 37.5 and 0.25 keep their
    // fraction, while -10 and 100 get none.
    chart.setYRange(ChartView::Axis::Left, -10, 37.5);
    chart.setYRange(ChartView::Axis::Right, 0.25, 100);

    ui.yRangeBox->click();
    QVERIFY(!ui.yMaxField->isHidden());
    QVERIFY(!ui.scaleLabels[1]->isHidden());
    QCOMPARE(ui.scaleLabels[0]->text(), QStringLiteral("刻度"));
    QCOMPARE(ui.yMaxField->text(), QStringLiteral("37.5"));
    QCOMPARE(ui.yMinField->text(), QStringLiteral("-10"));
    QCOMPARE(ui.y2MaxField->text(), QStringLiteral("100"));
    QCOMPARE(ui.y2MinField->text(), QStringLiteral("0.25"));

    // Committing one field changes one limit. The other three are checked as well, to catch a
    // handler that writes to the wrong axis or the wrong end.
    commit(ui.y2MaxField, QStringLiteral("12.5"));
    QCOMPARE(chart.axisMax(ChartView::Axis::Right), 12.5);
    QCOMPARE(chart.axisMin(ChartView::Axis::Right), 0.25);
    QCOMPARE(chart.axisMax(ChartView::Axis::Left), 37.5);
    QCOMPARE(chart.axisMin(ChartView::Axis::Left), -10.0);
    // Text that is no number counts as 0 and is not refused, so the left minimum moves from -10 to
    // 0.
    commit(ui.yMinField, QStringLiteral("abc"));
    QCOMPARE(chart.axisMin(ChartView::Axis::Left), 0.0);

    ui.yRangeBox->click();
    QVERIFY(ui.yMaxField->isHidden());
    QVERIFY(ui.scaleLabels[0]->isHidden());
    QCOMPARE(chart.axisMax(ChartView::Axis::Right), 12.5);

    // Opening the fields again reads the chart afresh: the minimum shows "0", the limit in force,
    // and not the "abc" that was typed.
    ui.yRangeBox->click();
    QCOMPARE(ui.y2MaxField->text(), QStringLiteral("12.5"));
    QCOMPARE(ui.yMinField->text(), QStringLiteral("0"));
}

// The steps run in column order: editing on, limits typed, editing off, then the last action.
// `shown` names whose limits the axes must have at the end.
void TestChartSettings::handSetLimitsRule_data()
{
    QTest::addColumn<bool>("editing");    // Y range editing switched on
    QTest::addColumn<bool>("type");       // limits typed while it is on
    QTest::addColumn<bool>("editingOff"); // editing switched off afterwards
    QTest::addColumn<QString>("then");    // "bind" other data, "reset" or "nothing"
    QTest::addColumn<QString>("shown");   // "typed", "first" or "second" data's fit
    QTest::newRow("typed, editing on, bind") << true << true << false << "bind"
                                             << "typed";
    QTest::newRow("typed, editing on, reset") << true << true << false << "reset"
                                              << "typed";
    // Limits need not be typed to hold. Switching editing on already freezes the fit to the first
    // data, and binding other data does not move it.
    QTest::newRow("untyped, editing on, bind") << true << false << false << "bind"
                                               << "first";
    // Switching editing off does not refit by itself; the typed limits stay until the next binding
    // or zoom reset.
    QTest::newRow("typed, editing off, nothing yet") << true << true << true << "nothing"
                                                     << "typed";
    QTest::newRow("typed, editing off, bind") << true << true << true << "bind"
                                              << "second";
    // No second data has been bound here, so the reset fits to the first data, not the second.
    QTest::newRow("typed, editing off, reset") << true << true << true << "reset"
                                               << "first";
    QTest::newRow("never edited, bind") << false << false << false << "bind"
                                        << "second";
    QTest::newRow("never edited, reset") << false << false << false << "reset"
                                         << "first";
}

// While Y range editing is off, each binding and each zoom reset fits both
// Y axes to the data; while it is on, the limits it shows and those typed
// hold.
void TestChartSettings::handSetLimitsRule()
{
    QFETCH(bool, editing);
    QFETCH(bool, type);
    QFETCH(bool, editingOff);
    QFETCH(QString, then);
    QFETCH(QString, shown);

    TestContext t;
    MainWindow window(t.context);
    const ChartOptionPanel::Controls& ui = window.options().controls();
    ChartView& chart = window.chart();
    // Temperatures 20..30 and humidities 50..60 (`scale` 1), or twice that.
    const auto bind = [&chart](double scale) {
        std::array<SeriesValues, SeriesCount> values;
        LabelList labels;
        for (int i = 0; i <= 10; ++i) {
            // Series 0 to 2 are the temperatures and 3 to 5 the humidities. Scale 1 gives 20 to 30
            // and 50 to 60; scale 2 gives 40 to 60 and 100 to 120.
            for (int s = 0; s < SeriesCount; ++s)
                values[size_t(s)].push_back(scale * ((s < 3 ? 20.0 : 50.0) + i));
            labels.append(QStringLiteral("2024/01/01 00:%1:00").arg(i, 2, 10, QLatin1Char('0')));
        }
        bindChartData(chart, values, labels);
    };
    bind(1.0);

    if (editing)
        ui.yRangeBox->click();
    if (type) {
        // The typed limits lie far outside what either data set would be fitted to, so a refit
        // cannot pass for typed limits.
        commit(ui.yMaxField, QStringLiteral("500"));
        commit(ui.yMinField, QStringLiteral("-100"));
        commit(ui.y2MaxField, QStringLiteral("300"));
        commit(ui.y2MinField, QStringLiteral("-50"));
    }
    if (editingOff)
        ui.yRangeBox->click();
    if (then == QLatin1String("bind"))
        bind(2.0);
    else if (then == QLatin1String("reset"))
        chart.resetZoom();

    using A = ChartView::Axis;
    if (shown == QLatin1String("typed")) {
        QCOMPARE(chart.axisMax(A::Left), 500.0);
        QCOMPARE(chart.axisMin(A::Left), -100.0);
        QCOMPARE(chart.axisMax(A::Right), 300.0);
        QCOMPARE(chart.axisMin(A::Right), -50.0);
        return;
    }
    // A fit holds the data with a small margin.
    const double scale = shown == QLatin1String("first") ? 1.0 : 2.0;
    // The margin allowed is below 5 times the scale. On the left axis the first data needs a
    // minimum above 15 and up to 20, the second above 30 and up to 40. These ranges do not meet,
    // so a fit to the wrong data fails.
    const auto fits = [&](A axis, double low, double high) {
        return chart.axisMin(axis) <= low && chart.axisMin(axis) > low - 5 * scale &&
               chart.axisMax(axis) >= high && chart.axisMax(axis) < high + 5 * scale;
    };
    QVERIFY(fits(A::Left, 20 * scale, 30 * scale));
    QVERIFY(fits(A::Right, 50 * scale, 60 * scale));
}

// A click on a legend entry goes the check cell's way: the cell, the chart
// and UseItem.CFG follow, and a second click brings the series back.
void TestChartSettings::legendClickTogglesLikeTheCheckCell()
{
    TestContext t;
    const QString useItem = t.programFile(QStringLiteral("UseItem.CFG"));
    {
        MainWindow window(t.context);
        GridView& grid = *window.options().controls().visibilityGrid;
        // The legend counts series from 0 and the grid's columns from 1, so entry 4 answers to the
        // cell in column 5.
        emit window.chart().legendClicked(4);
        QCOMPARE(cell(grid, 1, 5), QStringLiteral("0"));
        QVERIFY(!window.chart().seriesVisible(4));
        QVERIFY(QFile::exists(useItem));
    }
    MainWindow restarted(t.context);
    QVERIFY(!restarted.chart().seriesVisible(4));
    emit restarted.chart().legendClicked(4);
    QVERIFY(restarted.chart().seriesVisible(4));
    QCOMPARE(cell(*restarted.options().controls().visibilityGrid, 1, 5), QStringLiteral("1"));
    // Valid entries run from 0 to 5. Number 6 is one past the end and must be ignored, leaving
    // every series visible.
    emit restarted.chart().legendClicked(6); // no such series
    for (int s = 0; s < SeriesCount; ++s)
        QVERIFY(restarted.chart().seriesVisible(s));
}

// Rows vary the window, the title and the border. The scroll bar is varied inside the test, so
// each row checks two layouts.
void TestChartSettings::cornerFieldsLeaveTheChartReadable_data()
{
    QTest::addColumn<bool>("rangeWindow");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("border");
    QTest::newRow("main") << false << QString() << false;
    QTest::newRow("main, title") << false << QStringLiteral("Oven 3") << false;
    QTest::newRow("main, title, border") << false << QStringLiteral("Oven 3") << true;
    QTest::newRow("range") << true << QString() << false;
    QTest::newRow("range, title") << true << QStringLiteral("Oven 3") << false;
    QTest::newRow("range, border") << true << QString() << true;
}

// The Y range fields and their captions over the chart's corners cover no
// tick label, legend entry or scroll bar, with the scroll bar shown or not.
void TestChartSettings::cornerFieldsLeaveTheChartReadable()
{
    QFETCH(bool, rangeWindow);
    QFETCH(QString, title);
    QFETCH(bool, border);

    TestContext t;
    // The range window is built from the main window's chart and options. Declared after `main`,
    // it is destroyed first, while both still exist.
    MainWindow main(t.context);
    std::unique_ptr<RangeWindow> range;
    if (rangeWindow)
        range = std::make_unique<RangeWindow>(t.context, main.chart(), main.options());
    ChartView& chart = rangeWindow ? range->chart() : main.chart();
    ChartOptionPanel& options = rangeWindow ? range->options() : main.options();
    const ChartOptionPanel::Controls& ui = options.controls();
    QWidget* window = rangeWindow ? static_cast<QWidget*>(range.get()) : &main;
    QCustomPlot* plot = dynamic_cast<QcpChartView&>(chart).plot();

    std::array<SeriesValues, SeriesCount> values;
    LabelList labels;
    // One record a minute for a whole day: record 125 is labelled 02:05. Temperatures run from 20
    // to 39 and humidities from 50 to 89, so both axes have real tick labels to keep clear.
    for (int i = 0; i < 1440; ++i) {
        for (int s = 0; s < SeriesCount; ++s)
            values[size_t(s)].push_back(s < 3 ? 20.0 + i % 20 : 50.0 + i % 40);
        labels.append(QStringLiteral("2024/01/01 %1:%2:00")
                          .arg(i / 60, 2, 10, QLatin1Char('0'))
                          .arg(i % 60, 2, 10, QLatin1Char('0')));
    }
    bindChartData(chart, values, labels);
    chart.setChartTitle(ChartView::TitlePosition::Top, title);
    chart.setBorderVisible(border);
    window->show();
    // The window must really be on screen: `isVisible` is false for a child of a hidden window,
    // and the geometry is settled by the layout only once the window is shown.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ui.yRangeBox->click();

    const QList<QWidget*> corners = {ui.yMaxField,  ui.yMinField,      ui.y2MaxField,
                                     ui.y2MinField, ui.scaleLabels[0], ui.scaleLabels[1]};
    for (const bool scrollBar : {false, true}) {
        chart.setScrollBarVisible(scrollBar);
        // Showing or hiding the scroll bar can change the layout. An immediate replot brings the
        // axis and legend rectangles up to date before they are read; a queued one would leave the
        // old ones.
        plot->replot(QCustomPlot::rpImmediateRefresh);
        // The axis and legend rectangles count from the plot's own corner, while the fields'
        // geometry counts from their parent. This offset brings the two into the same coordinates.
        const QPoint origin = plot->geometry().topLeft();
        const QRect inner = plot->axisRect()->rect();
        const QRect outer = plot->axisRect()->outerRect();
        // The Y labels stand centred on their ticks; the X labels and
        // title fill the plot area's bottom margin.
        const int half = QFontMetrics(plot->yAxis->tickLabelFont()).height() / 2 + 1;
        QList<std::pair<const char*, QRect>> content = {
            {"left labels", QRect(QPoint(outer.left(), inner.top() - half),
                                  QPoint(inner.left(), inner.bottom() + half))},
            {"right labels", QRect(QPoint(inner.right(), inner.top() - half),
                                   QPoint(outer.right(), inner.bottom() + half))},
            {"X labels", QRect(QPoint(outer.left(), inner.bottom()), outer.bottomRight())},
            {"legend", plot->legend->outerRect()},
        };
        // A hidden scroll bar covers nothing, so its rectangle joins the list only in the second
        // pass.
        if (scrollBar)
            content.append(
                {"scroll bar", dynamic_cast<QcpChartView&>(chart).scrollBar()->geometry()});
        for (const QWidget* corner : corners) {
            QVERIFY(corner->isVisible());
            for (const auto& [what, rect] : content) {
                // `QFAIL` leaves the test function, so the first overlap ends the row; the message
                // therefore names the field, what it covers and the scroll bar state.
                if (corner->geometry().intersects(rect.translated(origin)))
                    QFAIL(qPrintable(QStringLiteral("%1 covers the %2 (scroll bar %3)")
                                         .arg(corner->objectName(), QLatin1String(what))
                                         .arg(scrollBar)));
            }
        }
    }
}

// Cells come in the order top, bottom, left, right, in millimetres. The factor is 0.03937 inch per
// millimetre, so 20 gives 0.7874 and 15 gives 0.59055.
void TestChartSettings::marginsToInches_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("10 20 15 5") << QStringList{"10", "20", "15", "5"} << 0.3937 << 0.7874 << 0.59055
                                << 0.19685;
    // 25.4 * 0.03937 is 0.999998. `QCOMPARE` allows doubles only a tiny relative difference, so an
    // exact conversion to 1 would fail this row.
    QTest::newRow("25.4 mm is not quite an inch")
        << QStringList{"25.4", "0", "0", "0"} << 0.999998 << 0.0 << 0.0 << 0.0;
    // Empty cells and text count as 0, blanks inside a number are dropped so that " 1 0" is 10,
    // and a negative margin is passed on with its sign.
    QTest::newRow("empty and text cells")
        << QStringList{"", "abc", " 1 0", "-5"} << 0.0 << 0.0 << 0.3937 << -0.19685;
}

void TestChartSettings::marginsToInches()
{
    QFETCH(QStringList, cells);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(double, left);
    QFETCH(double, right);
    const PrintMarginsInch margins = marginsFromCells(cells);
    QCOMPARE(margins.top, top);
    QCOMPARE(margins.bottom, bottom);
    QCOMPARE(margins.left, left);
    QCOMPARE(margins.right, right);
}

void TestChartSettings::printUsesMarginsOfTheMoment()
{
    TestContext t;
    t.printTarget.pdfPath = t.programFile(QStringLiteral("page.pdf"));
    MainWindow window(t.context);
    GridView& margins = *window.options().controls().marginGrid;
    // The cells are filled without emitting `focusLost`, so nothing has been saved when Print is
    // clicked. The page can only get these margins from the grid itself.
    margins.setGridRow(1);
    const QStringList typed = {"10", "20", "15", "5"};
    for (int column = 1; column <= 4; ++column) {
        margins.setGridCol(column);
        margins.setCellText(typed[column - 1]);
    }

    window.options().controls().printButton->click();

    QCOMPARE(t.printTarget.printersOpened, 1);
    const QByteArray pdf = readTestFile(t.printTarget.pdfPath);
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY(pdf.contains("/Type /Page"));
    // The page carries the typed margins and the chart lies inside them.
    const auto& chart = static_cast<const QcpChartView&>(window.chart());
    // `QMarginsF` takes left, top, right, bottom, which is not the grid's order. The typed 10, 20,
    // 15, 5 therefore appear as 15, 10, 5, 20 millimetres, converted to inches.
    QCOMPARE(chart.lastPageMargins(), QMarginsF(0.59055, 0.3937, 0.19685, 0.7874));
    QVERIFY(chart.lastPrintedRect().left() >= 0 && chart.lastPrintedRect().top() >= 0);
    QVERIFY(chart.lastPrintedRect().width() > 0);
    // The margins file is written on focus loss only, never by printing.
    QVERIFY(!QFile::exists(t.programFile(QStringLiteral("PrintMargin.CFG"))));
}

void TestChartSettings::marginGridSavedOnFocusLossAndReadAtStart()
{
    TestContext t;
    {
        MainWindow window(t.context);
        GridView& margins = *window.options().controls().marginGrid;
        margins.setGridRow(1);
        // Column 3 is the left margin, and row 1 holds the values under the headings in row 0.
        // Only the emitted `focusLost` saves the grid, and the scope closes the window before the
        // second one reads the file.
        margins.setGridCol(3);
        margins.setCellText(QStringLiteral("7.5"));
        emit margins.focusLost();
    }
    MainWindow restarted(t.context);
    GridView& margins = *restarted.options().controls().marginGrid;
    QCOMPARE(cell(margins, 1, 3), QStringLiteral("7.5"));
    QCOMPARE(cell(margins, 0, 1), QStringLiteral("上"));
}

// Both rows make all three settings files fail. They differ in whether the folder itself would
// still take another file.
void TestChartSettings::settingsWriteFailuresAreToldOnlyWhenNoFolderTakesThem_data()
{
    QTest::addColumn<bool>("anyFolder");
    QTest::newRow("the program's folder fails once") << true;
    QTest::newRow("no folder can be written") << false;
}

// A settings file that cannot be written where another could be goes
// untold; with no folder to take any, a line over the chart says so once,
// naming the folders, and no box stops the user. The windows keep the new
// settings either way.
void TestChartSettings::settingsWriteFailuresAreToldOnlyWhenNoFolderTakesThem()
{
    QFETCH(bool, anyFolder);
    TestContext t;
    QTemporaryDir scratch;
    // Under a regular file no folder can be made, whoever runs the test.
    const QString blocker = QDir(scratch.path()).filePath(QStringLiteral("file"));
    writeTestFile(blocker, "x");
    const QString config = QDir(blocker).filePath(QStringLiteral("config"));
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The variable belongs to the whole process, so it is put back on every way out, including the
    // early return and a failed check. A null value means it was not set before, which is not the
    // same as set but empty.
    const auto restore = qScopeGuard([&oldConfig] {
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    if (anyFolder) {
        // Folders in the files' places: these writes fail, even as root,
        // while the program's folder takes other files.
        for (const char* name : {"ChartColor.CFG", "UseItem.CFG", "PrintMargin.CFG"})
            QVERIFY(QDir(t.context.programFolder).mkdir(QLatin1String(name)));
    } else {
        // Both the program's folder and the configuration folder are placed under a regular file.
        // This has to happen before the window is built, so that it never sees a folder it can
        // write to.
        t.context.programFolder = QDir(blocker).filePath(QStringLiteral("program"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    }
    // The spy is attached before the window exists, so a notice sent during start-up would be
    // counted too.
    QSignalSpy told(&t.settingsNotice, &SettingsWriteNotice::noFolderWritable);
    MainWindow window(t.context);
    auto* line = child<QLabel>(window, "settingsNoticeLine");
    const QRect chartPlace = window.chart().widget()->geometry();
    QVERIFY(line->isHidden());

    // Three changes follow, one for each settings file: a colour, a series' visibility and the
    // margins. Each one tries to save and fails.
    t.colours.answers.push_back(0x123456);
    emit window.options().controls().colourGrid->cellClicked(2, 1);
    emit window.chart().legendClicked(2);
    emit window.options().controls().marginGrid->focusLost();
    QCOMPARE(window.chart().seriesColor(1), 0x123456);
    QVERIFY(!window.chart().seriesVisible(2));
    QCOMPARE(t.messages.asked, QStringList());
    // Three failed saves lead to one notice at most, and to none while a folder can still be
    // written.
    QCOMPARE(told.size(), anyFolder ? 0 : 1);
    QCOMPARE(line->isHidden(), anyFolder);
    // The line lies over the chart and takes no room in the layout, so the chart must not move or
    // shrink when it appears.
    QCOMPARE(window.chart().widget()->geometry(), chartPlace);
    if (anyFolder)
        return;
    QVERIFY(chartPlace.contains(line->geometry()));
    QVERIFY(!line->geometry().intersects(child<QPushButton>(window, "rangeButton")->geometry()));
    QVERIFY(line->text().contains(t.context.programFolder));
    // The configuration folder may be named with or without the application's own subfolder;
    // either form tells the user where writing failed.
    QVERIFY(line->text().contains(QDir(config).filePath(QCoreApplication::applicationName())) ||
            line->text().contains(config));
    // A click puts it away.
    QTest::mouseClick(line, Qt::LeftButton);
    QVERIFY(line->isHidden());
}

QTEST_MAIN(TestChartSettings)
#include "test_chart_settings.moc"
