// While a record file loads, the main window takes no input but Escape:
// no click, wheel, key or drop changes the chart, the list or the settings
// files, and after the load all is as before, with the new records shown.

#include "chart/chart_view.h"
#include "loading/record_loader.h"
#include "main_window.h"
#include "records/record_file.h"
#include "settings/own_settings.h"
#include "test_files.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <qcustomplot.h>

namespace {

// Writes `count` tab-separated lines whose minute wraps every 60 and whose first value cycles
// through seven steps from `base`. With base 10, i = 65 gives record 66, time "08:5" and value 12.
// The two files made below differ in both count and values, so one cannot pass for the other.
QByteArray recordLines(int count, int base)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QByteArray::number(i + 1) + "\t2024/01/01\t08:" + QByteArray::number(i % 60) +
                 "\t" + QByteArray::number(base + i % 7) + "\t1\t2\t3\t4\t5\r\n";
    return lines;
}

// What input could change: the chart, the list, the folder, the settings
// files (bytes by path) and the questions asked.
struct Seen {
    QList<bool> visible;
    double xMin = 0.0;
    double xMax = 0.0;
    QString folder;
    int row = -1;
    // Keyed by path, so a settings file that appears or vanishes makes two snapshots differ just
    // as changed bytes do.
    QMap<QString, QByteArray> settings;
    QStringList asked;
    // Defaulted, so a field added to the struct takes part in the comparison without further work.
    bool operator==(const Seen&) const = default;
};

// Each value needs a row in the _data function and a case in the switch of the test.
enum class Input { LegendClick, Wheel, Keys, Drop, ListClick, RangeButton, ChartMenu };

} // namespace

// Lets the test table store an Input. It has to stand at global scope, outside the unnamed
// namespace, because it specialises a Qt template.
Q_DECLARE_METATYPE(Input)

class TestInputDuringLoad : public QObject {
    Q_OBJECT

private slots:
    void inputDuringALoadChangesNothing_data();
    void inputDuringALoadChangesNothing();
};

void TestInputDuringLoad::inputDuringALoadChangesNothing_data()
{
    QTest::addColumn<Input>("input");
    QTest::newRow("legend click") << Input::LegendClick;
    QTest::newRow("wheel") << Input::Wheel;
    QTest::newRow("keys") << Input::Keys;
    QTest::newRow("drop") << Input::Drop;
    QTest::newRow("file list click") << Input::ListClick;
    QTest::newRow("range button") << Input::RangeButton;
    QTest::newRow("chart menu") << Input::ChartMenu;
}

// Loads a.DAT normally, then holds the load of b.DAT open, takes a snapshot, sends one input and
// expects an equal snapshot. Only then is the load released and its result checked.
void TestInputDuringLoad::inputDuringALoadChangesNothing()
{
    QFETCH(Input, input);
    TestContext t;
    QTemporaryDir data;
    QTemporaryDir otherFolder;
    const QDir dir(data.path());
    writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(dir.filePath("a.DAT"), recordLines(200, 10));
    writeTestFile(dir.filePath("b.DAT"), recordLines(300, 40));
    MainWindow window(t.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = child<QListWidget>(window, "fileList");
    QTRY_COMPARE(list->count(), 2);
    list->setCurrentRow(0);
    QVERIFY(waitForLoad(window));
    list->setFocus();
    ChartView& chart = window.chart();
    auto* plot = static_cast<QCustomPlot*>(chart.widget());
    const QString ownSettings = ownSettingsPath();

    // Reads the live state at each call, so the same lambda serves before the input, after it and
    // after the load.
    const auto seen = [&] {
        Seen now;
        for (int s = 0; s < SeriesCount; ++s)
            now.visible.append(chart.seriesVisible(s));
        now.xMin = chart.axisMin(ChartView::Axis::X);
        now.xMax = chart.axisMax(ChartView::Axis::X);
        now.folder = window.listFolder();
        now.row = list->currentRow();
        for (QDirIterator files(t.programDir.path(), QDir::Files); files.hasNext();)
            now.settings.insert(files.next(), readTestFile(files.filePath()));
        now.settings.insert(ownSettings, readTestFile(ownSettings));
        now.asked = t.messages.asked;
        return now;
    };

    HeldReader reader;
    // Passed by reference, so that setting `go` on the local object later reaches the reader the
    // loader uses.
    child<RecordLoader>(window, "loader")->setReader(std::ref(reader));
    list->setCurrentRow(1);
    QVERIFY(child<RecordLoader>(window, "loader")->isLoading());
    // Taken after the row change, so the expected row is already 1 while the load is still held.
    const Seen before = seen();

    switch (input) {
    case Input::LegendClick:
        QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legend->item(0)->outerRect().center());
        break;
    case Input::Wheel: {
        const QPointF at = plot->axisRect()->rect().center();
        // An angle delta of 240 is two notches of an ordinary wheel, 120 each.
        QWheelEvent wheel(at, plot->mapToGlobal(at), {}, QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(plot, &wheel);
        break;
    }
    case Input::Keys:
        // Sent to the native window and not to a widget, so they take the way real keys take. Up
        // would move the list from row 1 to row 0, and the two quit keys would show up in `asked`.
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Up, Qt::NoModifier}, std::pair{Qt::Key_S, Qt::NoModifier},
              std::pair{Qt::Key_Q, Qt::ControlModifier}, std::pair{Qt::Key_F4, Qt::AltModifier}})
            QTest::keyClick(window.windowHandle(), key, modifiers);
        break;
    case Input::Drop: {
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(otherFolder.path())});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event can only mean that a handler took it.
        enter.setAccepted(false);
        QCoreApplication::sendEvent(&window, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        QCoreApplication::sendEvent(&window, &drop);
        QVERIFY(!drop.isAccepted());
        break;
    }
    case Input::ListClick:
        // Row 0 is not the current one, so a click that got through would change `row`.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        break;
    case Input::RangeButton:
        QTest::mouseClick(child<QPushButton>(window, "rangeButton"), Qt::LeftButton);
        break;
    case Input::ChartMenu:
        QTest::mouseClick(plot, Qt::RightButton, Qt::ShiftModifier,
                          plot->axisRect()->rect().center());
        break;
    }
    // Gives queued events and late popups time to show their effect before the state is compared.
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seen(), before);

    reader.go = true;
    QVERIFY(waitForLoad(window));
    // b.DAT has 300 records and a.DAT 200, so the count tells which file is shown.
    QCOMPARE(t.records.size(), 300);
    // Compared field by field, without the X limits, since the chart now holds another set of
    // records.
    Seen after = seen();
    QCOMPARE(after.visible, before.visible);
    QCOMPARE(after.folder, before.folder);
    QCOMPARE(after.row, 1);
    QCOMPARE(after.settings, before.settings);
    QCOMPARE(after.asked, before.asked);
}

QTEST_MAIN(TestInputDuringLoad)
#include "test_input_during_load.moc"
