// The windows without a mouse: Tab order, the keys that open dialogs or act
// as buttons, the grids' keys, and what a screen reader is told.

#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "folder_dialog.h"
#include "grid/grid_view.h"
#include "main_window.h"
#include "range_dialog.h"
#include "range_window.h"
#include "test_support.h"
#include "widgets/clickable_label.h"
#include "widgets/colour_swatch.h"
#include "widgets/commit_line_edit.h"
#include "widgets/qt_colour.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A main window over a data folder with a file of three records and one of
// two; load() shows the first.
struct Shown {
    // The settings file and both record files are written before the window is made, so it finds
    // them from the start. The window must then become active, because
    // QApplication::focusWidget(), on which the key helpers rest, follows the active window.
    Shown()
    {
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        writeTestFile(QDir(data.path()).filePath("run.DAT"),
                      "1\t2024/01/01\t08:00\t1\t2\t3\t4\t5\t6\r\n"
                      "2\t2024/01/01\t08:01\t1\t2\t3\t4\t5\t6\r\n"
                      "3\t2024/01/01\t08:02\t1\t2\t3\t4\t5\t6\r\n");
        writeTestFile(QDir(data.path()).filePath("run2.DAT"),
                      "1\t2024/01/02\t08:00\t1\t2\t3\t4\t5\t6\r\n"
                      "2\t2024/01/02\t08:01\t1\t2\t3\t4\t5\t6\r\n");
        main = std::make_unique<MainWindow>(t.context);
        main->show();
        QApplication::setActiveWindow(main.get());
        // qFail records the failure but does not leave the constructor, so the test body still
        // runs.
        if (!QTest::qWaitForWindowActive(main.get()))
            QTest::qFail("the main window never became active", __FILE__, __LINE__);
    }
    // Kept apart from the constructor so that a case can also look at the window without records.
    // A failed check returns from load() alone; the calling case goes on with the failure
    // recorded.
    void load()
    {
        QVERIFY(waitForList(*main));
        child<QListWidget>(*main, "fileList")->setCurrentRow(0);
        QVERIFY(waitForLoad(*main));
    }
    const ChartOptionPanel::Controls& panel() { return main->options().controls(); }

    TestContext t;
    QTemporaryDir data;
    // Declared last and so destroyed first, while the context and the data folder it works on
    // still exist.
    std::unique_ptr<MainWindow> main;
};

// The control that holds `widget`: a grid for the editor of one of its cells.
QWidget* controlOf(QWidget* widget)
{
    // Starts at the widget itself, so a list or table is its own answer. A widget with no item
    // view above it is returned as it is, and null gives null.
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(up))
            return up;
    }
    return widget;
}

// The controls that Tab visits from `first` until it comes back to it.
QList<QWidget*> tabRound(QWidget* first)
{
    // Each Tab goes to whatever holds the focus at that moment, which may be a cell's editor;
    // controlOf() then counts that as its grid. The first control is listed once, as the round
    // ends on reaching it again.
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{first};
    // The bound ends the loop when Tab never comes back to the first control; the list then has 64
    // entries and fails the caller's comparison.
    while (visited.size() < 64) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = controlOf(QApplication::focusWidget());
        if (now == first)
            break;
        visited.append(now);
    }
    return visited;
}

// Presses `key` on the focused control.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Needs a focused widget, so callers put the focus somewhere first, mostly with focusOn().
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void focusOn(QWidget* control)
{
    // The Tab reason makes the control behave as if it was reached by key. The check goes through
    // controlOf() because the margin grid hands the focus on to a cell editor.
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(controlOf(QApplication::focusWidget()), control);
}

QAccessibleInterface* cellOf(QWidget* table, int row, int column)
{
    // Null when the widget has no accessible table, so callers test the result before using it.
    // Row and column count from 0 here, whereas setGridRow() and setGridCol() are given 1 for the
    // first data cell.
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table);
    return grid && grid->tableInterface() ? grid->tableInterface()->cellAt(row, column) : nullptr;
}

} // namespace

// Every case builds its own Shown, so each starts with a new window and new folders.
class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void mainWindowTabOrder();
    void rangeWindowTabOrder();
    void labelsOpenTheirDialogsAndEscapeCancels_data();
    void labelsOpenTheirDialogsAndEscapeCancels();
    void swatchAndColourCellsOpenTheChooser();
    void checkCellsToggleWithSpace();
    void marginCellTakesTextAndTabLeaves();
    void windowKeys();
    void rangeListTakesArrowsAndSpace();
    void arrowsWalkTheFileListFromFileToFile();
    void screenReaderNames();
    void windowKeepsItsSizeWhenItFits();
};

void TestKeyboard::mainWindowTabOrder()
{
    Shown s;
    // Tab passes over disabled controls, and the range button is enabled only once a file is
    // picked, so the load has to come first.
    s.load();
    s.panel().yRangeBox->click(); // shows the Y range fields
    const auto& p = s.panel();
    // The complete round in order, with each grid counted as one stop. A control that is added,
    // moved or hidden changes this list; it must stay below the 64 stops at which tabRound() gives
    // up.
    const QList<QWidget*> expected{child<QWidget>(*s.main, "fileList"),
                                   child<QWidget>(*s.main, "folderLabel"),
                                   child<QWidget>(*s.main, "helpButton"),
                                   child<QWidget>(*s.main, "savePictureButton"),
                                   child<QWidget>(*s.main, "excelButton"),
                                   child<QWidget>(*s.main, "closeButton"),
                                   p.depthViewBox,
                                   p.scrollBarBox,
                                   p.zoomBox,
                                   p.colourGrid->widget(),
                                   p.borderBox,
                                   p.borderColourSwatch,
                                   p.yRangeBox,
                                   p.marginGrid->widget(),
                                   p.printButton,
                                   p.visibilityGrid->widget(),
                                   p.lineWidthCombo,
                                   p.titleField,
                                   p.timeAxisBox,
                                   p.yMaxField,
                                   child<QWidget>(*s.main, "rangeButton"),
                                   p.y2MaxField,
                                   s.main->chart().widget(),
                                   p.yMinField,
                                   p.y2MinField};
    QCOMPARE(tabRound(expected.first()), expected);
}

void TestKeyboard::rangeWindowTabOrder()
{
    Shown s;
    s.load();
    RangeWindow range(s.t.context, s.main->chart(), s.main->options(), s.main.get());
    range.show();
    QApplication::setActiveWindow(&range);
    QVERIFY(QTest::qWaitForWindowActive(&range));
    const auto& p = range.options().controls();
    // The option panel has another order here than in the main window: the visibility grid follows
    // the zoom box, and the Y range box comes after the print button. The colour grid is not among
    // the stops, nor are the Y range fields, as their box is not clicked.
    const QList<QWidget*> expected{child<QWidget>(range, "startTimeLabel"),
                                   child<QWidget>(range, "endTimeLabel"),
                                   child<QWidget>(range, "savePictureButton"),
                                   child<QWidget>(range, "closeButton"),
                                   p.depthViewBox,
                                   p.scrollBarBox,
                                   p.zoomBox,
                                   p.visibilityGrid->widget(),
                                   p.borderBox,
                                   p.borderColourSwatch,
                                   p.marginGrid->widget(),
                                   p.printButton,
                                   p.yRangeBox,
                                   p.lineWidthCombo,
                                   p.titleField,
                                   p.timeAxisBox,
                                   range.chart().widget()};
    QCOMPARE(tabRound(expected.first()), expected);
    // The window opens with the focus on its first control.
    QCOMPARE(QApplication::focusWidget(), expected.first());
}

void TestKeyboard::labelsOpenTheirDialogsAndEscapeCancels_data()
{
    QTest::addColumn<QString>("label");
    // Held as int and turned back into a Qt::Key when pressed.
    QTest::addColumn<int>("key");
    QTest::newRow("path label, Enter") << "folderLabel" << int(Qt::Key_Return);
    QTest::newRow("path label, Space") << "folderLabel" << int(Qt::Key_Space);
    // Key_Enter is the keypad's key and Key_Return the main one, so the rows cover both.
    QTest::newRow("range start, Enter") << "startTimeLabel" << int(Qt::Key_Enter);
    QTest::newRow("range end, Space") << "endTimeLabel" << int(Qt::Key_Space);
}

void TestKeyboard::labelsOpenTheirDialogsAndEscapeCancels()
{
    QFETCH(QString, label);
    QFETCH(int, key);
    Shown s;
    s.load();
    const QString folder = s.main->dataFolder();
    bool opened = false;
    // Starts as true, and `opened` as false, so the case fails if the dialog never appears and the
    // lambda below never runs.
    bool stillOpen = true;
    // Runs while the dialog is up. Escape goes to the dialog's focused control, or to the dialog
    // itself if it has none, and visibility is read at once, before anything else could close it.
    const auto cancelByEscape = [&](QDialog& dialog) {
        opened = true;
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Escape);
        stillOpen = dialog.isVisible();
    };

    if (label == QLatin1String("folderLabel")) {
        focusOn(child<QWidget>(*s.main, "folderLabel"));
        whileModal<FolderDialog>([&] { press(Qt::Key(key)); },
                                 [&](FolderDialog& d) { cancelByEscape(d); });
        QCOMPARE(s.main->dataFolder(), folder);
    } else {
        RangeWindow range(s.t.context, s.main->chart(), s.main->options(), s.main.get());
        range.show();
        QApplication::setActiveWindow(&range);
        QVERIFY(QTest::qWaitForWindowActive(&range));
        // Opening the window starts a reload of its own. Waiting for that to end lets the timer
        // check after the dialog speak for the cancelled dialog alone.
        QTRY_VERIFY(!child<QTimer>(range, "reloadTimer")->isActive());
        focusOn(child<QWidget>(range, label.toLatin1().constData()));
        whileModal<RangeDialog>([&] { press(Qt::Key(key)); },
                                [&](RangeDialog& d) { cancelByEscape(d); });
        // Both ends are record indexes counted from 0 and inclusive, so 0 to 2 is the whole file
        // of three records.
        QCOMPARE(range.range().first, 0);
        QCOMPARE(range.range().last, 2);
        // A cancelled dialog must not start a reload either, even one that would leave the range
        // as it was.
        QVERIFY(!child<QTimer>(range, "reloadTimer")->isActive());
    }
    QVERIFY(opened);
    QVERIFY(!stillOpen);
}

void TestKeyboard::swatchAndColourCellsOpenTheChooser()
{
    Shown s;
    const auto& p = s.panel();
    // The swatch answers only while the border is on, as a click does.
    focusOn(p.borderColourSwatch);
    press(Qt::Key_Return);
    // `starts` holds one entry for each chooser opened, so an empty list shows that the key did
    // nothing while the border is off.
    QVERIFY(s.t.colours.starts.isEmpty());
    p.borderBox->click();
    focusOn(p.borderColourSwatch);
    // The answer is queued before the key is pressed, because the chooser asks for it during the
    // press.
    s.t.colours.answers.push_back(Colour(0x00FF00));
    press(Qt::Key_Space);
    QCOMPARE(s.t.colours.starts.size(), 1);
    QCOMPARE(s.main->chart().borderColor(), Colour(0x00FF00));

    // The second colour cell, reached with the arrow key, by Enter and by Space.
    focusOn(p.colourGrid->widget());
    // One step right of the first cell is series 1, as series count from 0.
    press(Qt::Key_Right);
    s.t.colours.answers.push_back(Colour(0x123456));
    press(Qt::Key_Enter);
    QCOMPARE(s.main->chart().seriesColor(1), Colour(0x123456));
    press(Qt::Key_Space); // chooser cancelled
    // Three choosers so far: one from the swatch and two from the colour cell, by Enter and by
    // Space.
    QCOMPARE(s.t.colours.starts.size(), 3);
    // The chooser opens on the colour the cell has now, which is the one picked just before, and
    // cancelling leaves it there.
    QCOMPARE(s.t.colours.starts.last(), Colour(0x123456));
    QCOMPARE(s.main->chart().seriesColor(1), Colour(0x123456));
}

void TestKeyboard::checkCellsToggleWithSpace()
{
    Shown s;
    // No file is loaded: whether a series is visible is kept by the chart even without records.
    focusOn(s.panel().visibilityGrid->widget());
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    // Two steps right of the first cell is series 2. Series 1, which the arrow only passed over,
    // must stay visible.
    QVERIFY(!s.main->chart().seriesVisible(2));
    QVERIFY(s.main->chart().seriesVisible(1));
    press(Qt::Key_Space);
    QVERIFY(s.main->chart().seriesVisible(2));
}

void TestKeyboard::marginCellTakesTextAndTabLeaves()
{
    Shown s;
    const auto& p = s.panel();
    focusOn(p.marginGrid->widget()); // opens the first cell's editor
    // Typed into the focused editor and not into the grid widget, as the editor is what holds the
    // focus.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
    press(Qt::Key_Tab);
    // Tab leaves the grid altogether and does not step to its next cell; the print button is the
    // grid's successor in the main window's Tab order.
    QCOMPARE(QApplication::focusWidget(), p.printButton);
    // cellText() reads the cell chosen by row and column, so both are set to the first data cell
    // before the text is compared.
    p.marginGrid->setGridRow(1);
    p.marginGrid->setGridCol(1);
    QCOMPARE(p.marginGrid->cellText(), QStringLiteral("25"));
    // Leaving the cell is enough to save the margin; no button is pressed in between.
    QVERIFY(readTestFile(s.t.programFile(QStringLiteral("PrintMargin.CFG"))).contains("25"));
}

void TestKeyboard::windowKeys()
{
    Shown s;
    s.t.printTarget.pdfPath = s.t.programFile(QStringLiteral("page.pdf"));
    // The keys are pressed on a plain check box, which has no use for them itself, so it is the
    // window that has to answer.
    focusOn(s.panel().depthViewBox);

    press(Qt::Key_F1);
    QCOMPARE(s.t.documents.opened.size(), 1);
    QVERIFY(s.t.documents.opened.first().endsWith(QStringLiteral("QM820_VEriz_ENG.chm")));

    press(Qt::Key_P, Qt::ControlModifier);
    // Counts over the whole case: the range window's print below brings it to 2.
    QCOMPARE(s.t.printTarget.printersOpened, 1);

    // Both quit keys ask the exit question; No keeps the window.
    press(Qt::Key_Q, Qt::ControlModifier);
    press(Qt::Key_F4, Qt::AltModifier);
    // One equal entry for each of the two quit keys, so a key that asked twice or not at all would
    // show.
    QCOMPARE(s.t.messages.asked, QStringList(2, QStringLiteral("確認|退出?")));
    QVERIFY(s.main->isVisible());

    // In the range window Ctrl+P prints its chart, and Escape closes it as
    // its close button does.
    RangeWindow range(s.t.context, s.main->chart(), s.main->options(), s.main.get());
    bool closed = false;
    // exec() returns only once the window is closed, so the keys are pressed from the second
    // function, while the window is open.
    whileModal<RangeWindow>([&range] { range.exec(); },
                            [&closed](RangeWindow& shown) {
                                QApplication::setActiveWindow(&shown);
                                QVERIFY(QTest::qWaitForWindowActive(&shown));
                                // press() sends to the application's focused widget. Without this
                                // check the keys could land in the main window and still seem to
                                // work, as it prints on Ctrl+P too.
                                QVERIFY(shown.isAncestorOf(QApplication::focusWidget()));
                                press(Qt::Key_P, Qt::ControlModifier);
                                press(Qt::Key_Escape);
                                // Stays false if a check above returned early or Escape did not
                                // close the window, and the test after the call then fails.
                                closed = !shown.isVisible();
                            });
    QVERIFY(closed);
    QCOMPARE(s.t.printTarget.printersOpened, 2);
}

// Each file is shown as the arrows reach it, and the load gives the focus
// back to the list, so that the next press walks on.
void TestKeyboard::arrowsWalkTheFileListFromFileToFile()
{
    Shown s;
    s.load();
    auto* list = child<QListWidget>(*s.main, "fileList");
    focusOn(list);
    const struct {
        Qt::Key key;
        int row;
        qsizetype records;
    } steps[] = {{Qt::Key_Down, 1, 2}, {Qt::Key_Up, 0, 3}, {Qt::Key_Down, 1, 2}};
    for (const auto& step : steps) {
        press(step.key);
        QVERIFY(waitForLoad(*s.main));
        QCOMPARE(list->currentRow(), step.row);
        QCOMPARE(s.t.context.document->records().size(), step.records);
        // The next press goes to whatever has the focus, so the list must have it again before the
        // loop continues.
        QCOMPARE(controlOf(QApplication::focusWidget()), list);
    }
}

void TestKeyboard::rangeListTakesArrowsAndSpace()
{
    Shown s;
    s.load();
    RangeWindow range(s.t.context, s.main->chart(), s.main->options(), s.main.get());
    // Lets the window finish its first reload before a dialog is opened on its range.
    QTRY_VERIFY(!child<QTimer>(range, "reloadTimer")->isActive());
    // The signal is emitted directly, since opening the dialog by key has its own case. What
    // matters here are the keys inside the dialog.
    whileModal<RangeDialog>(
        [&range] { emit child<ClickableLabel>(range, "startTimeLabel")->clicked(); },
        [](RangeDialog& dialog) {
            QWidget* list = child<GridView>(dialog, "recordList")->widget();
            list->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Down); // the second record
            press(Qt::Key_Space);
            // Space takes the highlighted record as the start. The second record is the one of
            // 08:01, and its index is shown as 1 because indexes count from 0.
            QCOMPARE(child<QLabel>(dialog, "startTimeLabel")->text(),
                     QStringLiteral("2024/01/01 08:01"));
            QCOMPARE(child<QLabel>(dialog, "startIndexLabel")->text(), QStringLiteral("1"));
            press(Qt::Key_Return); // the dialog's OK
        });
    // Only Return hands the choice to the window, so the start moves from 0 to 1 after the dialog
    // has closed.
    QCOMPARE(range.range().first, 1);
}

void TestKeyboard::screenReaderNames()
{
    Shown s;
    const auto& p = s.panel();
    ChartView& chart = s.main->chart();
    // Both grids have one cell per series in their first row. The colour text is compared with the
    // chart's own colour, so grid and chart cannot drift apart unnoticed.
    for (int column = 0; column < SeriesCount; ++column) {
        QAccessibleInterface* colour = cellOf(p.colourGrid->widget(), 0, column);
        QVERIFY(colour);
        QCOMPARE(colour->text(QAccessible::Name), seriesLegendName(column));
        QCOMPARE(colour->text(QAccessible::Description), describeColour(chart.seriesColor(column)));
        QAccessibleInterface* check = cellOf(p.visibilityGrid->widget(), 0, column);
        QVERIFY(check);
        QCOMPARE(check->text(QAccessible::Name), seriesLegendName(column));
        // A new window shows all the series, so each cell starts out checked.
        QCOMPARE(check->text(QAccessible::Description), QStringLiteral("checked"));
    }
    // Fixes the byte order of a colour number: the lowest byte is red.
    QCOMPARE(describeColour(0x0000FF), QStringLiteral("red 255, green 0, blue 0"));
    QCOMPARE(QAccessible::queryAccessibleInterface(p.borderColourSwatch)->text(QAccessible::Name),
             QStringLiteral("Border colour"));
    QCOMPARE(p.borderColourSwatch->accessibleDescription(), describeColour(chart.borderColor()));

    // Made before load(), while the shared document still has no records.
    MainWindow unloaded(s.t.context);
    QCOMPARE(unloaded.chart().widget()->accessibleDescription(),
             QStringLiteral("Chart of six series, no records"));
    // Fetched before the load and asked again after it, so a description that was set once and
    // never renewed would fail.
    QAccessibleInterface* chartReader = QAccessible::queryAccessibleInterface(chart.widget());
    QCOMPARE(chartReader->text(QAccessible::Name), QStringLiteral("Chart"));
    s.load();
    QCOMPARE(chartReader->text(QAccessible::Description),
             QStringLiteral(
                 "Chart of six series, 3 records, from 2024/01/01 08:00 to 2024/01/01 08:02"));

    // The range window's chart tells its own range.
    RangeWindow range(s.t.context, chart, s.main->options(), s.main.get());
    // Both ends are inclusive: 1 to 2 covers two records, those of 08:01 and 08:02.
    range.setRange(RecordRange{1, 2});
    // Tried repeatedly, as the range window updates its chart after a delay by its reload timer.
    QTRY_COMPARE(range.chart().widget()->accessibleDescription(),
                 QStringLiteral(
                     "Chart of six series, 2 records, from 2024/01/01 08:01 to 2024/01/01 08:02"));
}

void TestKeyboard::windowKeepsItsSizeWhenItFits()
{
    Shown s;
    // Needs a screen with room for the whole window; on a smaller one the window shrinks and
    // scrolls.
    QCOMPARE(s.main->size(), QSize(1016, 735));
    const auto* area = s.main->findChild<QScrollArea*>();
    QVERIFY(area);
    // A scroll bar would take room from the controls, so neither may show at the full size.
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    // The controls keep their places in the window.
    QCOMPARE(child<QWidget>(*s.main, "closeButton")->mapTo(s.main.get(), QPoint(0, 0)),
             QPoint(928, 8));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
