// The main window's wiring of its chart, checked against a chart that only
// records what it is asked.

#include "chart_option_panel.h"
#include "grid/grid_view.h"
#include "main_window.h"
#include "recording_chart.h"
#include "test_support.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Members are destroyed in reverse order, so the window goes first, while the context and the data
// folder it was made from still exist. The chart pointer is not owned here.
struct Fixture {
    Fixture()
    {
        recordChartsInto(t, chart);
        // Both files are written before the window is constructed, so that the folder setting and
        // the record file are already there when it starts from the context.
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        writeTestFile(QDir(data.path()).filePath("run.DAT"),
                      "1\td\tt0\t1\t2\t3\t4\t5\t6\r\n2\td\tt1\t7\t8\t9\t10\t11\t12\r\n");
        window = std::make_unique<MainWindow>(t.context);
    }

    TestContext t;
    QTemporaryDir data;
    RecordingChart* chart = nullptr;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestMainWindowFakeChart : public QObject {
    Q_OBJECT

private slots:
    void startsWithBlankBufferAndNamedSeries();
    void selectionBindsTheRecordSetsOwnArrays();
    void visibilityToggleReachesChartAndFile();
    void printButtonHandsMarginsInInches();
};

void TestMainWindowFakeChart::startsWithBlankBufferAndNamedSeries()
{
    Fixture f;
    QVERIFY(f.chart);
    QVERIFY(f.chart->calls.contains(QStringLiteral("placeholder 300 0")));
    QCOMPARE(f.chart->seriesName(0), QStringLiteral("溫度 SV"));
    QCOMPARE(f.chart->seriesAxis(3), ChartView::Axis::Right);
    QVERIFY(f.chart->allowZoom());
}

void TestMainWindowFakeChart::selectionBindsTheRecordSetsOwnArrays()
{
    Fixture f;
    // Drops what construction recorded, so that the bind found below can only come from the
    // selection.
    f.chart->calls.clear();
    QVERIFY(waitForList(*f.window));
    // Row 0 exists only once the list has filled, hence the wait before it; the second wait lets
    // the load end before the chart is looked at.
    child<QListWidget>(*f.window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(*f.window));

    QCOMPARE(f.chart->calls.filter(QStringLiteral("bind")), QStringList{QStringLiteral("bind 2")});
    QCOMPARE(f.chart->boundValues.size(), size_t(SeriesCount));
    // Comparing addresses, not values, shows that the chart reads the record set's own storage and
    // holds no copy.
    QCOMPARE(f.chart->boundValues[HumiMV].data(), f.t.records.values[HumiMV].data());
    // Index 1 is the second record, whose last column holds 12; its label joins d and t1 with a
    // space.
    QCOMPARE(f.chart->value(HumiMV, 1), 12.0);
    QCOMPARE(f.chart->axisLabel(1), QStringLiteral("d t1"));
}

void TestMainWindowFakeChart::visibilityToggleReachesChartAndFile()
{
    Fixture f;
    GridView& grid = *f.window->options().controls().visibilityGrid;
    grid.setGridRow(1);
    grid.setGridCol(2);
    grid.setCellText(QStringLiteral("0"));
    f.chart->calls.clear();

    emit grid.checkClicked(2, 1, 0);

    QCOMPARE(f.chart->calls, QStringList{QStringLiteral("visible 1 0")});
    QVERIFY(readTestFile(f.t.programFile("UseItem.CFG")).size() > 0);
}

void TestMainWindowFakeChart::printButtonHandsMarginsInInches()
{
    Fixture f;
    GridView& margins = *f.window->options().controls().marginGrid;
    margins.setGridRow(1);
    margins.setGridCol(3);
    margins.setCellText(QStringLiteral("50"));
    f.chart->calls.clear();

    f.window->options().controls().printButton->click();

    // The cell's 50 becomes 50 / 25.4 = 1.9685, and the three untouched margins show 10 / 25.4 =
    // 0.3937.
    QCOMPARE(f.chart->calls, QStringList{QStringLiteral("print 0.3937 0.3937 1.9685 0.3937")});
}

QTEST_MAIN(TestMainWindowFakeChart)
#include "test_main_window_fake_chart.moc"
