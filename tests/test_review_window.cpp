// The review window over a chart that records what it is asked: its tables
// follow the records shown, a click on an excursion zooms the chart to it,
// the bands reach the chart, presets and rules go into QM820_VEriz.conf,
// the cursors' readout follows the chart and the report is written where
// the save dialog says.

#include "main_window.h"
#include "recording_chart.h"
#include "review_window.h"
#include "settings/own_settings.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// A main window showing tests/fixtures/review/chamber_hour.DAT: an hour at
// 25 °C / 60 %RH a minute apart, temperature 1.5 °C above SV ± 2 from 10:05
// for three records, a gap after 10:20, and SV 30 °C from 10:50, PV 31 at
// 10:52.
struct Fixture {
    Fixture()
    {
        t.context.makeChart = [this](QWidget* parent) {
            auto* made = new RecordingChart(parent);
            if (!chart)
                chart = made;
            return made;
        };
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        QFile::copy(QStringLiteral(QM820_FIXTURES "/review/chamber_hour.DAT"),
                    QDir(data.path()).filePath("chamber_hour.DAT"));
        window = std::make_unique<MainWindow>(t.context);
    }
    bool load()
    {
        if (!waitForList(*window))
            return false;
        child<QListWidget>(*window, "fileList")->setCurrentRow(0);
        return waitForLoad(*window);
    }
    ReviewWindow& review() { return window->review(); }
    QString cell(const char* table, int row, int column)
    {
        const auto* view = child<QTableView>(review(), table);
        return view->model()->index(row, column).data().toString();
    }

    TestContext t;
    QTemporaryDir data;
    RecordingChart* chart = nullptr;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestReviewWindow : public QObject {
    Q_OBJECT

private slots:
    void tablesShowTheRecordsReview();
    void clickOnExcursionZoomsTheChart();
    void bandsReachTheChartAndAreStored();
    void ownPresetsAreSavedAndDeleted();
    void cursorReadoutFollowsTheChart();
    void reportIsWrittenWhereTheDialogSays();
};

void TestReviewWindow::tablesShowTheRecordsReview()
{
    Fixture f;
    QVERIFY(f.load());
    f.review().open();
    const auto* excursions = child<QTableView>(f.review(), "excursionTable");
    QCOMPARE(excursions->model()->rowCount(), 1);
    QCOMPARE(f.cell("excursionTable", 0, 2), QStringLiteral("2026/12/01 10:05:00"));
    QCOMPARE(f.cell("excursionTable", 0, 3), QStringLiteral("2026/12/01 10:08:00"));
    QCOMPARE(f.cell("excursionTable", 0, 5), QStringLiteral("28.50 °C"));
    QCOMPARE(f.cell("excursionTable", 0, 8), QStringLiteral("1.50 °C"));

    // SV 25 -> 30 at 10:50: in band from 10:51, 31 at its highest.
    const auto* steps = child<QTableView>(f.review(), "stepTable");
    QCOMPARE(steps->model()->rowCount(), 1);
    QCOMPARE(f.cell("stepTable", 0, 1), QStringLiteral("2026/12/01 10:50:00"));
    QCOMPARE(f.cell("stepTable", 0, 4), QStringLiteral("1.00 °C"));
    QCOMPARE(f.cell("stepTable", 0, 5), QStringLiteral("20.0 %"));

    // The 30 min between 10:20 and 10:50 less the usual minute: not assessed.
    const auto* totals = child<QTableWidget>(f.review(), "totalsTable");
    QVERIFY(totals->item(3, 0)->text().startsWith(QStringLiteral("0.48 h")));
    QCOMPARE(totals->item(4, 0)->text(), QStringLiteral("1"));
    QVERIFY(child<QLabel>(f.review(), "kineticLine")->text().contains(QStringLiteral("10:00:00")));
}

void TestReviewWindow::clickOnExcursionZoomsTheChart()
{
    Fixture f;
    QVERIFY(f.load());
    f.review().open();
    auto* excursions = child<QTableView>(f.review(), "excursionTable");
    f.chart->calls.clear();
    emit excursions->clicked(excursions->model()->index(0, 0));
    // Records 5 to 7 with a margin of five records on each side.
    QCOMPARE(f.chart->calls, QStringList{QStringLiteral("x range 0 12")});
}

void TestReviewWindow::bandsReachTheChartAndAreStored()
{
    Fixture f;
    QVERIFY(!f.chart->toleranceBand(ChartView::Quantity::Temperature));
    child<QCheckBox>(f.review(), "bandsShownBox")->setChecked(true);
    QVERIFY(f.chart->toleranceBand(ChartView::Quantity::Temperature) == ToleranceBand::aroundSv(2));
    QVERIFY(f.chart->toleranceBand(ChartView::Quantity::Humidity) == ToleranceBand::aroundSv(5));
    QVERIFY(readBandsShown(f.t.context.ownSettingsFile));

    // A preset changes the bands drawn and is stored as the review's bands.
    auto* presets = child<QComboBox>(f.review(), "presetBox");
    const int preset = presets->findText(QStringLiteral("40/75"));
    presets->setCurrentIndex(preset);
    emit presets->activated(preset);
    QVERIFY(f.chart->toleranceBand(ChartView::Quantity::Temperature) ==
            ToleranceBand::fixed(38, 42));
    QVERIFY(readReviewSettings(f.t.context.ownSettingsFile).humidity ==
            ToleranceBand::fixed(70, 80));

    // The chart's menu entry switches them off, and says whether they are on.
    const auto entry = std::find_if(
        f.chart->menuEntries.begin(), f.chart->menuEntries.end(),
        [](const RecordingChart::MenuEntry& e) { return e.text == QStringLiteral("顯示允差帶"); });
    QVERIFY(entry != f.chart->menuEntries.end());
    QVERIFY(entry->checked());
    entry->action();
    QVERIFY(!entry->checked());
    QVERIFY(!f.chart->toleranceBand(ChartView::Quantity::Temperature));
}

void TestReviewWindow::ownPresetsAreSavedAndDeleted()
{
    Fixture f;
    auto* presets = child<QComboBox>(f.review(), "presetBox");
    const int builtIn = presets->count();
    child<QLineEdit>(f.review(), "presetName")->setText(QStringLiteral("Chamber 4"));
    child<QPushButton>(f.review(), "savePresetButton")->click();
    QCOMPARE(presets->count(), builtIn + 1);
    QCOMPARE(presets->currentText(), QStringLiteral("Chamber 4"));
    QCOMPARE(readBandPresets(f.t.context.ownSettingsFile).size(), size_t(1));

    // A built-in preset's name keeps the built-in preset, and it cannot be deleted.
    child<QLineEdit>(f.review(), "presetName")->setText(QStringLiteral("30/65"));
    child<QPushButton>(f.review(), "savePresetButton")->click();
    QCOMPARE(presets->count(), builtIn + 1);

    presets->setCurrentIndex(presets->findText(QStringLiteral("Chamber 4")));
    auto* remove = child<QPushButton>(f.review(), "deletePresetButton");
    QVERIFY(remove->isEnabled());
    remove->click();
    QCOMPARE(presets->count(), builtIn);
    QVERIFY(readBandPresets(f.t.context.ownSettingsFile).empty());
}

void TestReviewWindow::cursorReadoutFollowsTheChart()
{
    Fixture f;
    QVERIFY(f.load());
    f.review().open();
    f.chart->setCursorPoint(ChartView::Cursor::A, 4);
    f.chart->setCursorPoint(ChartView::Cursor::B, 6);
    emit f.chart->cursorPlaced(ChartView::Cursor::B, 6);
    const auto* table = child<QTableWidget>(f.review(), "cursorTable");
    QCOMPARE(table->rowCount(), int(SeriesCount));
    // Temperature PV: 25 at 10:04, 28.5 at 10:06, two minutes apart.
    QCOMPARE(table->item(TempPV, 2)->text(), QStringLiteral("3.50"));
    QCOMPARE(table->item(TempPV, 3)->text(), QStringLiteral("1.7500"));
    QCOMPARE(table->item(TempPV, 7)->text(), QStringLiteral("28.50"));
    QVERIFY(child<QLabel>(f.review(), "cursorTimeLine")->text().contains(QStringLiteral("2 分")));

    // Another file's records take the cursors away.
    f.t.document.replace(const_cast<RecordSet&>(f.t.records), f.t.document.path());
    QCOMPARE(f.chart->cursorPoint(ChartView::Cursor::A), -1);
}

void TestReviewWindow::reportIsWrittenWhereTheDialogSays()
{
    Fixture f;
    QVERIFY(f.load());
    f.review().open();
    const QString name = QDir(f.data.path()).filePath("review");
    f.t.saveDialog.answers.push_back(name);
    child<QPushButton>(f.review(), "reportButton")->click();
    QFile pdf(name + ".pdf");
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(f.t.messages.asked.isEmpty());
}

QTEST_MAIN(TestReviewWindow)
#include "test_review_window.moc"
