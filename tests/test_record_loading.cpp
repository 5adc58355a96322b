// Loading a record file beside the main window's event loop: the records
// shown stay in place until the new ones are read, a long read shows its
// progress and Escape cancels it, and nothing of a read that did not end
// well reaches the records or the chart.

#include "folders/folder_watch.h"
#include "loading/record_loader.h"
#include "main_window.h"
#include "recording_chart.h"
#include "records/record_file.h"
#include "test_files.h"
#include "test_support.h"
#include "widgets/progress_overlay.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <thread>

namespace {

// A reader that tells of a share read and then waits, holding the load
// open, until the test lets it go or the load is cancelled; then it reads
// the file, or fails after it has filled the set it was given.
struct SlowReader {
    std::atomic<bool> go = false;
    std::atomic<int> reads = 0;
    RecordFileResult outcome = RecordFileResult::Replaced;

    RecordFileResult operator()(const QString& path, RecordSet& set, const ReadWatch& watch)
    {
        ++reads;
        if (watch.progress)
            watch.progress(40, 100);
        while (!go && !watch.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (watch.cancel->load())
            return RecordFileResult::Cancelled;
        ReadWatch rest = watch;
        rest.progress = nullptr;
        const RecordFileResult read = readRecordFile(path, set, 0, rest);
        return outcome == RecordFileResult::Replaced ? read : outcome;
    }
};

// a.DAT with two records and b.DAT with three, a window on their folder
// with a recording chart, and a.DAT loaded.
struct Fixture {
    Fixture()
    {
        recordChartsInto(t, chart);
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        writeTestFile(QDir(data.path()).filePath("a.DAT"),
                      "1\td\tt0\t1\t2\t3\t4\t5\t6\r\n2\td\tt1\t7\t8\t9\t10\t11\t12\r\n");
        writeTestFile(QDir(data.path()).filePath("b.DAT"),
                      "1\te\tu0\t21\t0\t0\t0\t0\t0\r\n2\te\tu1\t22\t0\t0\t0\t0\t0\r\n"
                      "3\te\tu2\t23\t0\t0\t0\t0\t0\r\n");
        window = std::make_unique<MainWindow>(t.context);
        window->show();
        QVERIFY(waitForList(*window));
        list()->setCurrentRow(0);
        QVERIFY(waitForLoad(*window));
        shownValues = t.records.values[TempSV].data();
        loader()->setReader(std::ref(reader));
        chart->calls.clear();
    }
    QListWidget* list() const { return child<QListWidget>(*window, "fileList"); }
    RecordLoader* loader() const { return child<RecordLoader>(*window, "loader"); }
    ProgressOverlay* overlay() const { return child<ProgressOverlay>(*window, "loadProgress"); }

    // Selects b.DAT and runs `act` once the load shows its progress.
    void selectSecondWhileLoading(const std::function<void()>& act)
    {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            if (!overlay()->isVisible())
                return;
            poll.stop();
            act();
        });
        poll.start();
        list()->setCurrentRow(1);
        QVERIFY(waitForLoad(*window));
        QVERIFY(!poll.isActive());
    }
    // Still a.DAT's records, in the very arrays the chart was bound to.
    void verifyFirstFileKept() const
    {
        QCOMPARE(t.records.size(), 2);
        QCOMPARE(t.records.values[TempSV].data(), shownValues);
        QCOMPARE(chart->boundValues[TempSV].data(), shownValues);
        QCOMPARE(chart->value(TempSV, 1), 7.0);
        QVERIFY(window->isEnabled());
        QVERIFY(!overlay()->isVisible());
    }

    TestContext t;
    QTemporaryDir data;
    RecordingChart* chart = nullptr;
    SlowReader reader;
    std::unique_ptr<MainWindow> window;
    const void* shownValues = nullptr;
};

} // namespace

class TestRecordLoading : public QObject {
    Q_OBJECT

private slots:
    void slowLoadShowsProgressThenTheNewRecords();
    void quickLoadShowsNoProgress();
    void escapeCancelsKeepingTheRecordsShown();
    void failedReadKeepsTheRecordsShown();
    void outOfMemoryIsToldAndTheProgramGoesOn();
    void escapeWhileIdleDoesNothing();
    void fileChangesDuringALoadWaitForIt();
    // Last: a Yes ends the application's event loops for good.
    void closingDuringALoadStopsIt();
};

void TestRecordLoading::slowLoadShowsProgressThenTheNewRecords()
{
    Fixture f;
    bool disabledMeanwhile = false;
    f.selectSecondWhileLoading([&] {
        QCOMPARE(f.overlay()->value(), 0.4);
        QCOMPARE(f.overlay()->text(), QStringLiteral("讀取中… Esc 取消"));
        QVERIFY(f.overlay()->geometry().intersects(f.chart->widget()->geometry()));
        // The chart still draws the records it was bound to.
        QCOMPARE(f.chart->boundValues[TempSV].data(), f.shownValues);
        QVERIFY(f.chart->calls.filter(QStringLiteral("bind")).isEmpty());
        disabledMeanwhile = !f.window->isEnabled();
        f.reader.go = true;
    });

    QVERIFY(disabledMeanwhile);
    QCOMPARE(f.t.records.size(), 3);
    QCOMPARE(f.chart->calls.filter(QStringLiteral("bind")), QStringList{QStringLiteral("bind 3")});
    QCOMPARE(f.chart->boundValues[TempSV].data(), f.t.records.values[TempSV].data());
    QCOMPARE(f.chart->value(TempSV, 2), 23.0);
    QCOMPARE(f.chart->axisLabel(2), QStringLiteral("e u2"));
    QVERIFY(f.window->isEnabled());
    QVERIFY(child<QPushButton>(*f.window, "rangeButton")->isEnabled());
    QVERIFY(!f.overlay()->isVisible());
    // The old records were let go once the chart had the new ones.
    QVERIFY(f.loader()->records().isEmpty());
}

void TestRecordLoading::quickLoadShowsNoProgress()
{
    Fixture f;
    f.reader.go = true;
    int shown = 0;
    struct ShowCounter : QObject {
        int* shown;
        explicit ShowCounter(int* count) : shown(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            *shown += event->type() == QEvent::Show ? 1 : 0;
            return false;
        }
    } counter(&shown);
    f.overlay()->installEventFilter(&counter);

    f.list()->setCurrentRow(1);
    QVERIFY(waitForLoad(*f.window));
    QCOMPARE(f.t.records.size(), 3);
    QTest::qWait(2 * ProgressOverlay::DelayMilliseconds);
    QCOMPARE(shown, 0);
}

void TestRecordLoading::escapeCancelsKeepingTheRecordsShown()
{
    Fixture f;
    // Pressed as the user does: to the disabled window, not to a control.
    f.selectSecondWhileLoading([&] { QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape); });

    f.verifyFirstFileKept();
    QVERIFY(f.chart->calls.filter(QStringLiteral("bind")).isEmpty());
    QVERIFY(f.loader()->records().isEmpty());

    // The list and the watch are back on the file shown: b.DAT growing
    // now is no news, a.DAT growing is.
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.list()->selectedItems(), QList<QListWidgetItem*>{f.list()->item(0)});
    auto* watch = f.window->findChild<FolderWatch*>();
    QSignalSpy grew(watch, &FolderWatch::fileGrew);
    appendTestFile(QDir(f.data.path()).filePath("b.DAT"), "4\te\tu3\t24\t0\t0\t0\t0\t0\r\n");
    watch->check();
    QCOMPARE(grew.count(), 0);
    f.reader.go = true;
    appendTestFile(QDir(f.data.path()).filePath("a.DAT"), "3\td\tt2\t13\t0\t0\t0\t0\t0\r\n");
    watch->check();
    QCOMPARE(grew.count(), 1);
    QTRY_COMPARE(f.chart->value(TempSV, 2), 13.0);
}

void TestRecordLoading::failedReadKeepsTheRecordsShown()
{
    Fixture f;
    // The set was filled before the read failed, as when the file is cut
    // short at its end.
    f.reader.outcome = RecordFileResult::Unreadable;
    f.selectSecondWhileLoading([&] { f.reader.go = true; });

    f.verifyFirstFileKept();
    QVERIFY(f.loader()->records().isEmpty());
}

// A read that ran out of memory: the window names the file and about how
// much memory it needs, keeps the records shown and the list on their file,
// and the next pick reads as ever.
void TestRecordLoading::outOfMemoryIsToldAndTheProgramGoesOn()
{
    Fixture f;
    f.reader.outcome = RecordFileResult::OutOfMemory;
    f.selectSecondWhileLoading([&] { f.reader.go = true; });

    f.verifyFirstFileKept();
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(f.t.messages.asked.size(), 1);
    const QString told = f.t.messages.asked.first();
    QVERIFY2(told.contains(QStringLiteral("記憶體不足")), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("b.DAT")), qPrintable(told));
    const QString need = QLocale().formattedDataSize(static_cast<qint64>(f.loader()->memoryNeed()),
                                                     1, QLocale::DataSizeTraditionalFormat);
    QVERIFY2(f.loader()->memoryNeed() > 0 && told.contains(need), qPrintable(told));

    f.reader.outcome = RecordFileResult::Replaced;
    f.list()->setCurrentRow(1);
    QVERIFY(waitForLoad(*f.window));
    QCOMPARE(f.t.records.size(), 3);
}

void TestRecordLoading::escapeWhileIdleDoesNothing()
{
    Fixture f;
    f.reader.go = true;
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Escape);
    QTest::keyClick(f.list(), Qt::Key_Escape);
    f.verifyFirstFileKept();

    // Nor is it held over to cancel the next load.
    f.list()->setCurrentRow(1);
    QVERIFY(waitForLoad(*f.window));
    QCOMPARE(f.t.records.size(), 3);
}

void TestRecordLoading::fileChangesDuringALoadWaitForIt()
{
    Fixture f;
    auto* watch = f.window->findChild<FolderWatch*>();
    QVERIFY(watch);
    QSignalSpy reads(f.loader(), &RecordLoader::finished);
    writeTestFile(QDir(f.data.path()).filePath("c.DAT"), "1\tx\ty\t5\r\n");
    f.selectSecondWhileLoading([&] {
        emit watch->recordFilesChanged({"a.DAT", "b.DAT", "c.DAT"});
        emit watch->fileGrew();
        QCOMPARE(f.list()->count(), 2);
        f.reader.go = true;
    });
    QCOMPARE(reads.size(), 1);

    // Then the list changes and the file is read on, in the background.
    QTRY_COMPARE(f.reader.reads.load(), 2);
    QTRY_VERIFY(!f.loader()->isReading());
    QCOMPARE(reads.size(), 1);
    QCOMPARE(f.list()->count(), 3);
    QCOMPARE(f.window->selectedFilePath(), QDir(f.data.path()).filePath("b.DAT"));
    QCOMPARE(f.t.records.size(), 3);
}

void TestRecordLoading::closingDuringALoadStopsIt()
{
    Fixture f;
    const QStringList settingsBefore = QDir(f.t.context.programFolder).entryList(QDir::Files);
    f.t.messages.answers.push_back(true);
    f.selectSecondWhileLoading([&] { f.window->close(); });

    QCOMPARE(f.t.messages.asked, QStringList{QStringLiteral("確認|退出?")});
    // Stopped and waited for before the window went: nothing read is kept.
    QVERIFY(f.loader()->records().isEmpty());
    QCOMPARE(f.t.records.size(), 2);
    QVERIFY(f.chart->calls.filter(QStringLiteral("bind")).isEmpty());
    QCOMPARE(QDir(f.t.context.programFolder).entryList(QDir::Files), settingsBefore);
}

QTEST_MAIN(TestRecordLoading)
#include "test_record_loading.moc"
