// The main window: start-up, the file list, loading a file, closing.

#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "folder_dialog.h"
#include "loading/record_loader.h"
#include "main_window.h"
#include "range_window.h"
#include "records/large_array.h"
#include "records/record_file_list.h"
#include "test_support.h"
#include "widgets/clickable_label.h"
#include "widgets/gradient_label.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Three CRLF-ended lines of tab-separated fields: a number, a date, a time and six values. Tests
// that load it rely on the count of 3, and its first line also serves alone as a building block
// for a larger file.
const QByteArray kThreeRecords = "1\t2024/01/01\t10:00:00\t25\t24.5\t50\t60\t58.5\t30\r\n"
                                 "2\t2024/01/01\t10:00:10\t25\t24.7\t48\t60\t59\t29\r\n"
                                 "3\t2024/01/01\t10:00:20\t25\t24.9\t46\t60\t59.5\t28\r\n";

// A folder with a.DAT (three records) and b.DAT (one), and a window on it.
struct WindowOnData {
    // Folder.CFG and both data files are written before the window is created, because the window
    // takes its folder from Folder.CFG while it starts. Once waitForList() has succeeded, a.DAT is
    // row 0 and b.DAT is row 1, and the tests use these row numbers directly.
    WindowOnData()
    {
        writeTestFile(t.programFile(QStringLiteral("Folder.CFG")),
                      data.path().toLocal8Bit() + "\r\n");
        writeTestFile(file("a.DAT"), kThreeRecords);
        writeTestFile(file("b.DAT"), "1\tX\tY\t7\r\n");
        window = std::make_unique<MainWindow>(t.context);
        QVERIFY(waitForList(*window));
    }
    QString file(const char* name) const { return QDir(data.path()).filePath(QLatin1String(name)); }
    QListWidget* list() const { return child<QListWidget>(*window, "fileList"); }
    // Reads the texts in row order, so a comparison with an expected list checks the sorting as
    // well as the content.
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < list()->count(); ++row)
            shown.append(list()->item(row)->text());
        return shown;
    }
    // The window is declared last and so destroyed first, while the context it was built on and
    // the temporary folder it shows still exist.
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a test once for each
// row of its _data slot. Tests that need a window build a fresh one on their own TestContext and
// temporary folders, so settings, records and recorded messages do not carry over from one run to
// the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void firstStartWithoutSettings();
    void storedFolderChoice_data();
    void storedFolderChoice();
    void listsRecordFilesOnly();
    void selectingAFileLoadsIt();
    void emptyFileKeepsRecordsAndEnablesRangeButton();
    void utf16FileIsToldAndKeepsRecords();
    void fileWithoutMemoryIsToldAndKeepsRecords();
    void refreshFollowsFolderLabelAndKeepsListWhenFolderVanished();
    void excelButtonSendsSelectedFile();
    void helpButtonOpensHelpDocument();
    void startOptionsShowFolderOrFile();
    void dropsOpenFoldersAndRecordFilesOnly_data();
    void dropsOpenFoldersAndRecordFilesOnly();
    void listFollowsTheFolderKeepingTheSelection();
    void shownFileStaysBoldInTheList();
    void growingFileShowsNewRecords();
    void reloadWaitsForTheRangeWindow();
    void clickOnSelectedFileReloadsIt();
    void escapeCancelsTheExport();
    // Last: a Yes ends the application's event loops for good.
    void exitQuestion_data();
    void exitQuestion();
};

void TestMainWindow::firstStartWithoutSettings()
{
    TestContext t;
    // The folder has to be absent here, otherwise finding it after construction would not show
    // that the window created it.
    QVERIFY(!QDir(t.context.defaultDataFolder).exists());
    MainWindow window(t.context);

    QVERIFY(QDir(t.context.defaultDataFolder).exists());
    QCOMPARE(child<ClickableLabel>(window, "folderLabel")->text(), t.context.defaultDataFolder);
    QCOMPARE(window.windowTitle(), QStringLiteral("QM820 - Graph Viwer OV1.2.0"));
    QCOMPARE(window.size(), QSize(1016, 735));
    QVERIFY(!child<QPushButton>(window, "rangeButton")->isEnabled());
    QCOMPARE(child<QPushButton>(window, "rangeButton")->text(), QStringLiteral("曲線範圍"));

    ChartView& chart = window.chart();
    QVERIFY(chart.allowZoom());
    // Before the first load the chart already holds 300 points for each of its six series. Both
    // ends, index 0 and index 299, are checked to be zero, and the axis label is empty.
    QCOMPARE(chart.pointCount(), 300);
    for (int s = 0; s < 6; ++s) {
        QVERIFY(chart.seriesVisible(s));
        QCOMPARE(chart.value(s, 0), 0.0);
        QCOMPARE(chart.value(s, 299), 0.0);
    }
    QCOMPARE(chart.axisLabel(0), QString());
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Left), QStringLiteral("溫度(℃)"));
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Right), QStringLiteral("濕度"));
    QCOMPARE(chart.chartTitle(ChartView::TitlePosition::Bottom), QStringLiteral("時間"));
    QCOMPARE(chart.seriesName(3), QStringLiteral("濕度 SV"));
    QCOMPARE(chart.seriesAxis(3), ChartView::Axis::Right);
    QCOMPARE(chart.seriesAxis(0), ChartView::Axis::Left);

    // Settings are written when they change, never at start.
    QCOMPARE(QDir(t.context.programFolder).entryList(QDir::Files), QStringList());
}

void TestMainWindow::storedFolderChoice_data()
{
    QTest::addColumn<QByteArray>("folderCfg"); // "<data>" stands for an existing folder
    QTest::addColumn<QString>("expected");     // "data", "program" or "default"

    QTest::newRow("existing folder") << QByteArray("<data>\r\n") << "data";
    QTest::newRow("only first line read") << QByteArray("<data>\r\nrubbish\r\n") << "data";
    QTest::newRow("no line end") << QByteArray("<data>") << "data";
    // A stored path that does not exist falls back to the program folder. This differs from a file
    // without any content, which leads to the default data folder.
    QTest::newRow("deleted folder") << QByteArray("/no/such/folder\r\n") << "program";
    QTest::newRow("empty line") << QByteArray("\r\n") << "program";
    // Zero bytes hold no first line at all, whereas the row above holds one that is empty. The two
    // cases end in different folders, so they must not be merged.
    QTest::newRow("zero bytes") << QByteArray() << "default";
}

void TestMainWindow::storedFolderChoice()
{
    QFETCH(QByteArray, folderCfg);
    QFETCH(QString, expected);
    TestContext t;
    QTemporaryDir data;
    // The temporary path is known only at run time, hence the placeholder in the rows. Rows
    // without it pass through unchanged. The same bytes are compared again at the end, so the
    // replacement has to be done in folderCfg itself.
    folderCfg.replace("<data>", data.path().toLocal8Bit());
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")), folderCfg);

    MainWindow window(t.context);
    QVERIFY(waitForList(window));

    // Turns the row's keyword into a path of this run. Any word other than "data" or "program"
    // selects the default folder, so a misspelt keyword in a new row would not be reported as
    // such.
    const QString wanted = expected == QLatin1String("data")      ? data.path()
                           : expected == QLatin1String("program") ? t.context.programFolder
                                                                  : t.context.defaultDataFolder;
    QCOMPARE(child<ClickableLabel>(window, "folderLabel")->text(), wanted);
    QCOMPARE(window.listFolder(), wanted);
    // The stored folder is never rewritten at start.
    QCOMPARE(readTestFile(t.programFile(QStringLiteral("Folder.CFG"))), folderCfg);
}

void TestMainWindow::listsRecordFilesOnly()
{
    QTemporaryDir folder;
    // Covers both extensions in mixed case, a hidden file, a foreign extension and a record
    // extension that is not the last one. Only the first three names end in a record extension
    // without being hidden.
    for (const char* name : {"b.DAT", "a.dat", "C.Qm8", ".hidden.DAT", "notes.txt", "x.DAT.bak"})
        writeTestFile(QDir(folder.path()).filePath(QString::fromLatin1(name)), "1\tA\tB\r\n");
    // A directory may carry a record file's name too, and it must not be listed.
    QDir(folder.path()).mkdir(QStringLiteral("sub.DAT"));
    // Named like record files, but loading them would never end or block.
    const QDir dir(folder.path());
    QVERIFY(makeSpecialEntry(dir.filePath("zero.DAT"), SpecialEntry::LinkToDevZero));
    QVERIFY(makeSpecialEntry(dir.filePath("fifo.DAT"), SpecialEntry::Fifo));
    QVERIFY(makeSpecialEntry(dir.filePath("to_fifo.QM8"), SpecialEntry::LinkToFifo));
    QVERIFY(makeSpecialEntry(dir.filePath("gone.DAT"), SpecialEntry::DanglingLink));
    // Links are not refused as such: this one leads to a regular file and is expected in the list,
    // unlike the links above.
    QVERIFY(QFile::link(dir.filePath("b.DAT"), dir.filePath("to_b.DAT")));

    const auto names = listRecordFiles(folder.path());
    QVERIFY(names.has_value());
    // The expected order ignores case. Sorted by character code, "C.Qm8" would come first, since
    // capital C is 67 and small a is 97.
    QCOMPARE(*names, QStringList({"a.dat", "b.DAT", "C.Qm8", "to_b.DAT"}));
    // A folder that cannot be listed gives no value, which callers can tell apart from an empty
    // list for a folder without record files.
    QVERIFY(!listRecordFiles(QDir(folder.path()).filePath("missing")).has_value());
}

void TestMainWindow::selectingAFileLoadsIt()
{
    TestContext t;
    QTemporaryDir data;
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(QDir(data.path()).filePath("run.DAT"),
                  "1\t2024/01/01\t10:00:00\t25\t24.5\t50\t60\t58.5\t30\r\n"
                  "2\t2024/01/01\t10:00:10\t25\t24.7\t48\t60\t59\t29\r\n"
                  "3\t2024/01/01\t10:00:20\t25\t24.9\t46\t60\t59.5\t28\r\n");
    MainWindow window(t.context);
    QVERIFY(waitForList(window));
    // Both settings are changed before the load, so that the checks after it show that new records
    // do not reset a hidden series or a chosen colour.
    window.chart().setSeriesVisible(2, false);
    window.chart().setSeriesColor(1, 0x00FF00);
    QCOMPARE(child<QListWidget>(window, "fileList")->count(), 1);

    child<QListWidget>(window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(window));

    QCOMPARE(t.records.size(), 3);
    QVERIFY(window.isEnabled());
    QVERIFY(child<QPushButton>(window, "rangeButton")->isEnabled());
    ChartView& chart = window.chart();
    QCOMPARE(chart.pointCount(), 3);
    QCOMPARE(chart.axisLabel(2), QStringLiteral("2024/01/01 10:00:20"));
    // Series and points count from 0, so this is the fifth value of the second record: of 25,
    // 24.7, 48, 60, 59 and 29 it is 59.
    QCOMPARE(chart.value(4, 1), 59.0);
    QCOMPARE(chart.seriesName(5), QStringLiteral("濕度 MV"));
    QVERIFY(!chart.seriesVisible(2));
    QCOMPARE(chart.seriesColor(1), 0x00FF00);
    QCOMPARE(window.selectedFilePath(), QDir(data.path()).filePath("run.DAT"));
}

void TestMainWindow::emptyFileKeepsRecordsAndEnablesRangeButton()
{
    TestContext t;
    QTemporaryDir data;
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(QDir(data.path()).filePath("a.DAT"), "1\tA\tB\t1\r\n2\tC\tD\t2\r\n");
    // The line has no tabs and gives no record, so the load ends normally but with nothing to
    // show.
    writeTestFile(QDir(data.path()).filePath("b.DAT"), "just a note\r\n");
    MainWindow window(t.context);
    QVERIFY(waitForList(window));

    child<QListWidget>(window, "fileList")->setCurrentRow(1); // b.DAT first: nothing to show yet
    QVERIFY(waitForLoad(window));
    // A finished load enables the button even when it found no records. It does not depend on the
    // record count, which is still 0 here.
    QVERIFY(child<QPushButton>(window, "rangeButton")->isEnabled());
    QCOMPARE(t.records.size(), 0);

    child<QListWidget>(window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(window));
    // This second visit to b.DAT comes after a.DAT has put two records in place. They have to
    // survive, and the label "C D" shows that the chart still draws the second line of a.DAT.
    child<QListWidget>(window, "fileList")->setCurrentRow(1);
    QVERIFY(waitForLoad(window));
    QCOMPARE(t.records.size(), 2);
    QCOMPARE(window.chart().pointCount(), 2);
    QCOMPARE(window.chart().axisLabel(1), QStringLiteral("C D"));
}

void TestMainWindow::utf16FileIsToldAndKeepsRecords()
{
    WindowOnData w;
    // The records of a.DAT in UTF-16 with its byte-order mark.
    QByteArray utf16("\xff\xfe");
    // Each character is plain ASCII, so following it with a zero byte gives its little-endian
    // UTF-16 form, matching the mark FF FE. The digit 1, for example, becomes 31 00.
    for (const char c : kThreeRecords)
        utf16 += QByteArray(1, c) + '\0';
    writeTestFile(w.file("c.DAT"), utf16);
    QTRY_COMPARE(w.list()->count(), 3); // listed once the folder watch sees it
    // a.DAT is loaded first so that there are three records to keep. The new c.DAT sorts behind
    // b.DAT and is therefore row 2.
    w.list()->setCurrentRow(0);
    QVERIFY(waitForLoad(*w.window));
    w.list()->setCurrentRow(2);
    QVERIFY(waitForLoad(*w.window));

    QCOMPARE(w.t.messages.asked.size(), 1);
    QVERIFY(w.t.messages.asked.first().contains(QStringLiteral("UTF-16")));
    QVERIFY(w.t.messages.asked.first().contains(QDir::toNativeSeparators(w.file("c.DAT"))));
    QCOMPARE(w.t.records.size(), 3);
    QCOMPARE(w.window->chart().pointCount(), 3);
    QCOMPARE(w.window->selectedFilePath(), w.file("a.DAT")); // the list shows what the chart does
}

void TestMainWindow::fileWithoutMemoryIsToldAndKeepsRecords()
{
    WindowOnData w;
    QByteArray many;
    // Only the first line of the sample is repeated, including its line end: indexOf() gives the
    // position of the newline, and the added 1 keeps it. The file ends up with 40000 records.
    for (int k = 0; k < 40000; ++k) // value arrays large enough to be refused
        many += kThreeRecords.left(kThreeRecords.indexOf('\n') + 1);
    writeTestFile(w.file("c.DAT"), many);
    QTRY_COMPARE(w.list()->count(), 3);
    w.list()->setCurrentRow(0);
    QVERIFY(waitForLoad(*w.window));

    // The refusal starts only after a.DAT has been loaded, so that the failing load has earlier
    // records and an earlier selection to fall back on.
    refuseLargeArraysFrom(0);
    w.list()->setCurrentRow(2);
    // The result is kept instead of being verified at once. A failing QVERIFY returns from the
    // test, which would skip the reset below and leave large arrays refused for the tests that
    // follow.
    const bool loaded = waitForLoad(*w.window);
    refuseLargeArraysFrom(SIZE_MAX);
    QVERIFY(loaded);

    QCOMPARE(w.t.messages.asked.size(), 1);
    QVERIFY(w.t.messages.asked.first().contains(QDir::toNativeSeparators(w.file("c.DAT"))));
    // About how much memory the file needs.
    QVERIFY2(
        w.t.messages.asked.first().contains(QRegularExpression(QStringLiteral("[0-9.]+ (kB|MB)"))),
        qPrintable(w.t.messages.asked.first()));
    QCOMPARE(w.t.records.size(), 3);
    QCOMPARE(w.window->chart().pointCount(), 3);
    QCOMPARE(w.window->selectedFilePath(), w.file("a.DAT"));
    QVERIFY(w.window->isEnabled());
}

void TestMainWindow::refreshFollowsFolderLabelAndKeepsListWhenFolderVanished()
{
    TestContext t;
    MainWindow window(t.context);
    QTemporaryDir other;
    writeTestFile(QDir(other.path()).filePath("new.QM8"), "1\tA\tB\r\n");

    // The click on the label opens a modal dialog and does not return until it is closed. The
    // second function therefore runs while the first is still blocked, picks the folder and ends
    // the dialog with its OK button.
    const auto chooseFolder = [&window](const QString& folder) {
        whileModal<FolderDialog>(
            [&window] { emit child<ClickableLabel>(window, "folderLabel")->clicked(); },
            [&folder](FolderDialog& dialog) {
                QVERIFY(dialog.setCurrentFolder(folder));
                child<QPushButton>(dialog, "okButton")->click();
            });
    };
    chooseFolder(other.path());
    QTRY_COMPARE(child<QListWidget>(window, "fileList")->count(), 1);
    QCOMPARE(window.listFolder(), other.path());
    QVERIFY(!child<QTimer>(window, "listRefreshTimer")->isActive());

    QDir(other.path()).mkdir("gone");
    chooseFolder(QDir(other.path()).filePath("gone"));
    // The folder exists while the dialog selects it and is removed right after the dialog has
    // closed. Once the refresh timer has gone quiet, the list still has its one entry and
    // listFolder() still names the earlier folder.
    QDir(other.path()).rmdir("gone");
    QTRY_VERIFY(!child<QTimer>(window, "listRefreshTimer")->isActive());
    QCOMPARE(child<QListWidget>(window, "fileList")->count(), 1);
    QCOMPARE(window.listFolder(), other.path());
}

void TestMainWindow::excelButtonSendsSelectedFile()
{
    TestContext t;
    QTemporaryDir data;
    writeTestFile(t.programFile(QStringLiteral("Folder.CFG")), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(QDir(data.path()).filePath("run.DAT"), "1\tA\tB\t1\r\n");
    MainWindow window(t.context);
    QVERIFY(waitForList(window));

    // Without a selection the click must neither open a workbook nor fail. The same button is used
    // again below, once a file has been loaded.
    child<QPushButton>(window, "excelButton")->click(); // nothing selected: nothing to send
    QVERIFY(t.spreadsheets.opened.isEmpty());

    child<QListWidget>(window, "fileList")->setCurrentRow(0);
    QVERIFY(waitForLoad(window));
    child<QPushButton>(window, "excelButton")->click();
    // The export runs on a thread of its own; the workbook opens when it ends.
    QTRY_COMPARE(t.spreadsheets.opened.size(), 1);
    QVERIFY(t.spreadsheets.opened.first().endsWith(QStringLiteral(".xlsx")));
    // The workbook is written outside the data folder, and the next check confirms that run.DAT is
    // still the only file there.
    QVERIFY(!t.spreadsheets.opened.first().startsWith(data.path()));
    QCOMPARE(QDir(data.path()).entryList(QDir::Files), QStringList{"run.DAT"});
    QVERIFY(child<GradientLabel>(window, "exportBanner")->isHidden());
    // The workbook is meant to outlast the export, so the test removes it together with the folder
    // that holds it. This comes after the check that it does not lie in the data folder.
    QDir(QFileInfo(t.spreadsheets.opened.first()).absolutePath()).removeRecursively();
}

void TestMainWindow::helpButtonOpensHelpDocument()
{
    TestContext t;
    MainWindow window(t.context);
    const QString help =
        QDir(t.context.programFolder).filePath(QStringLiteral("Help/QM820_VEriz_ENG.chm"));

    child<QPushButton>(window, "helpButton")->click();
    QCOMPARE(t.documents.opened, QStringList{help});
    QVERIFY(t.launcher.chooserDocuments.isEmpty());

    // The first click opened the document directly and left the launcher alone. From here on
    // opening fails, so the second click has to ask the launcher for a program and start it with
    // the help file's path.
    t.documents.succeed = false;
    t.launcher.program = QStringLiteral("/usr/bin/viewer");
    child<QPushButton>(window, "helpButton")->click();
    QCOMPARE(t.launcher.chooserDocuments, QStringList{help});
    QCOMPARE(t.launcher.started.size(), 1);
    QCOMPARE(t.launcher.started.first().second, help);
}

void TestMainWindow::exitQuestion_data()
{
    QTest::addColumn<bool>("answerYes");
    QTest::newRow("No keeps the window") << false;
    QTest::newRow("Yes closes it") << true;
}

void TestMainWindow::exitQuestion()
{
    QFETCH(bool, answerYes);
    TestContext t;
    MainWindow window(t.context);
    // The window has to be visible before the click, otherwise the row that answers No would find
    // it hidden whatever the button did.
    window.show();
    // The answer is queued beforehand because the question is asked and answered within click()
    // itself.
    t.messages.answers.push_back(answerYes);

    child<QPushButton>(window, "closeButton")->click();

    QCOMPARE(t.messages.asked, QStringList{QStringLiteral("確認|退出?")});
    QCOMPARE(window.isVisible(), !answerYes);
}

void TestMainWindow::startOptionsShowFolderOrFile()
{
    TestContext t;
    QTemporaryDir data;
    writeTestFile(QDir(data.path()).filePath("a.DAT"), "1\tA\tB\t1\r\n");
    writeTestFile(QDir(data.path()).filePath("b.DAT"), kThreeRecords);

    MainWindow window(t.context);
    window.showDataFolder(data.path());
    QVERIFY(waitForList(window));
    QCOMPARE(child<ClickableLabel>(window, "folderLabel")->text(), data.path());
    QCOMPARE(child<QListWidget>(window, "fileList")->count(), 2);
    QCOMPARE(window.selectedFilePath(), QString());

    window.openRecordFile(QDir(data.path()).filePath("b.DAT"));
    QVERIFY(waitForList(window));
    QVERIFY(waitForLoad(window));
    QCOMPARE(window.selectedFilePath(), QDir(data.path()).filePath("b.DAT"));
    // b.DAT holds three records and a.DAT only one, so the count tells which of the two was
    // loaded.
    QCOMPARE(t.records.size(), 3);
    QVERIFY(child<QPushButton>(window, "rangeButton")->isEnabled());
    // A folder shown for this run is not stored.
    QVERIFY(!QFile::exists(t.programFile(QStringLiteral("Folder.CFG"))));
}

void TestMainWindow::dropsOpenFoldersAndRecordFilesOnly_data()
{
    QTest::addColumn<QStringList>("dropped"); // names in the data folder; "<data>" is the folder
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("records"); // loaded after the drop

    QTest::newRow("record file") << QStringList{"b.DAT"} << true << 3;
    // A dropped folder becomes the data folder but selects no file in it, so nothing is loaded
    // although the drop is accepted.
    QTest::newRow("folder") << QStringList{"<data>"} << true << 0;
    QTest::newRow("other file") << QStringList{"notes.txt"} << false << 0;
    QTest::newRow("missing file") << QStringList{"gone.DAT"} << false << 0;
    // Each of these files could be dropped alone. Together they are refused as a whole, and the
    // first is not loaded in their place.
    QTest::newRow("two files") << QStringList{"a.DAT", "b.DAT"} << false << 0;
    QTest::newRow("no file") << QStringList{} << false << 0;
}

void TestMainWindow::dropsOpenFoldersAndRecordFilesOnly()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, accepted);
    QFETCH(int, records);
    TestContext t;
    QTemporaryDir data;
    writeTestFile(QDir(data.path()).filePath("a.DAT"), "1\tA\tB\t1\r\n");
    writeTestFile(QDir(data.path()).filePath("b.DAT"), kThreeRecords);
    writeTestFile(QDir(data.path()).filePath("notes.txt"), "1\tA\tB\t1\r\n");
    MainWindow window(t.context);
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& name : dropped)
        urls.append(
            QUrl::fromLocalFile(name == "<data>" ? data.path() : QDir(data.path()).filePath(name)));
    // The row without names still needs a drag that carries something, so it gets plain text and
    // no file addresses.
    if (!dropped.isEmpty())
        mime.setUrls(urls);
    else
        mime.setText(QStringLiteral("just text"));

    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Both events start as not accepted, so an accepted one can only be the window's answer.
    enter.setAccepted(false);
    QApplication::sendEvent(&window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // The drop is sent even after a refused drag, so the window has to judge the dropped data
    // again and cannot rely on the first answer.
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QApplication::sendEvent(&window, &drop);
    QVERIFY(waitForList(window));
    QVERIFY(waitForLoad(window));

    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(window.dataFolder(), accepted ? data.path() : t.context.defaultDataFolder);
    QCOMPARE(t.records.size(), records);
    // The path is built only when records are expected. This also keeps first() from being called
    // on the empty list of the "no file" row.
    QCOMPARE(window.selectedFilePath(),
             records ? QDir(data.path()).filePath(dropped.first()) : QString());
    QVERIFY(!QFile::exists(t.programFile(QStringLiteral("Folder.CFG"))));
}

void TestMainWindow::listFollowsTheFolderKeepingTheSelection()
{
    WindowOnData w;
    w.list()->setCurrentRow(1); // b.DAT
    QVERIFY(waitForLoad(*w.window));
    QCOMPARE(w.t.records.size(), 1);

    writeTestFile(w.file("0.QM8"), "1\tA\tB\t1\r\n");
    // "0.QM8" sorts to the top and moves b.DAT from row 1 to row 2. The selection has to follow
    // the file name and not the row number.
    QTRY_COMPARE(w.names(), QStringList({"0.QM8", "a.DAT", "b.DAT"}));
    QCOMPARE(w.window->selectedFilePath(), w.file("b.DAT"));

    QVERIFY(QFile::rename(w.file("a.DAT"), w.file("c.DAT")));
    // The renamed file moves behind b.DAT, which goes back to row 1 and has to stay selected
    // again.
    QTRY_COMPARE(w.names(), QStringList({"0.QM8", "b.DAT", "c.DAT"}));
    QCOMPARE(w.window->selectedFilePath(), w.file("b.DAT"));

    // The selected file vanishes: no selection, the chart keeps its records.
    QVERIFY(QFile::remove(w.file("b.DAT")));
    QTRY_COMPARE(w.names(), QStringList({"0.QM8", "c.DAT"}));
    QCOMPARE(w.window->selectedFilePath(), QString());
    QCOMPARE(w.window->chart().pointCount(), 1);
    // None of this wrote anything.
    QCOMPARE(readTestFile(w.file("c.DAT")), kThreeRecords);
}

void TestMainWindow::growingFileShowsNewRecords()
{
    WindowOnData w;
    w.list()->setCurrentRow(0); // a.DAT
    QVERIFY(waitForLoad(*w.window));
    QCOMPARE(w.window->chart().pointCount(), 3);

    // Read in the background: no load starts, the window stays enabled.
    QSignalSpy loads(child<RecordLoader>(*w.window, "loader"), &RecordLoader::started);
    appendTestFile(w.file("a.DAT"), "4\t2024/01/01\t10:00:30\t26\t25\t44\t60\t60\t27\r\n");
    // The appended line is the fourth record, and the chart has to show it within two seconds
    // without any action in the window.
    QTRY_COMPARE_WITH_TIMEOUT(w.window->chart().pointCount(), 4, 2000);
    QCOMPARE(w.window->chart().axisLabel(3), QStringLiteral("2024/01/01 10:00:30"));
    QCOMPARE(w.t.records.size(), 4);
    QCOMPARE(loads.size(), 0);
    QVERIFY(w.window->isEnabled());

    // Shrunk: read again whole.
    writeTestFile(w.file("a.DAT"), "1\tX\tY\t5\r\n2\tX\tZ\t6\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(w.window->chart().pointCount(), 2, 2000);
    QCOMPARE(w.window->chart().axisLabel(1), QStringLiteral("X Z"));
    QCOMPARE(w.window->selectedFilePath(), w.file("a.DAT"));
}

void TestMainWindow::reloadWaitsForTheRangeWindow()
{
    WindowOnData w;
    w.list()->setCurrentRow(0); // a.DAT
    QVERIFY(waitForLoad(*w.window));
    // The click blocks until the range window closes, and the second function runs meanwhile with
    // that window open.
    whileModal<RangeWindow>([&w] { child<QPushButton>(*w.window, "rangeButton")->click(); },
                            [&w](RangeWindow&) {
                                // The range window reads the record set: it stays as it was.
                                appendTestFile(w.file("a.DAT"), "4\tA\tB\t1\r\n");
                                // qWait() keeps the event loop running, so the folder watch and
                                // the timers can act on the longer file during this time. The
                                // record count must still be 3 afterwards.
                                QTest::qWait(1500);
                                QCOMPARE(w.t.records.size(), 3);
                            });
    // Read in the background once the window is closed.
    QTRY_COMPARE(w.t.records.size(), 4);
    QCOMPARE(w.window->chart().pointCount(), 4);
}

void TestMainWindow::clickOnSelectedFileReloadsIt()
{
    WindowOnData w;
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
    // The row's rectangle is in viewport coordinates, which is why the clicks below go to the
    // viewport and not to the list.
    const QPoint first = w.list()->visualItemRect(w.list()->item(0)).center();
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, first);
    QVERIFY(waitForLoad(*w.window));
    QCOMPARE(w.t.records.size(), 3);

    // Nothing changed that the watch could see: the click alone reads it again.
    QSignalSpy reads(child<RecordLoader>(*w.window, "loader"), &RecordLoader::finished);
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, first);
    QVERIFY(waitForLoad(*w.window));
    QCOMPARE(reads.size(), 1);
    QCOMPARE(w.t.records.size(), 3);
    QCOMPARE(w.window->selectedFilePath(), w.file("a.DAT"));
}

// The export runs beside the window, which answers meanwhile; Escape stops
// it, and a stopped export leaves no workbook and opens nothing.
void TestMainWindow::escapeCancelsTheExport()
{
    WindowOnData w;
    QByteArray many;
    // The file has 200000 times 3, that is 600000 records, to keep the export busy long enough for
    // the Escape key to reach it while it runs.
    for (int i = 0; i < 200000; ++i)
        many += kThreeRecords;
    writeTestFile(w.file("a.DAT"), many);
    w.list()->setCurrentRow(0);
    QVERIFY(waitForLoad(*w.window));
    // A temporary folder of this test's own, which no test beside it uses.
    const QTemporaryDir temp;
    // QDir::temp() follows TMPDIR on Unix, so the export's folder and both listings in this test
    // use the private folder. It is declared after temp and therefore undone first, before that
    // folder is deleted.
    const ScopedEnvironment tempFolder("TMPDIR", QFile::encodeName(temp.path()));
    const QStringList pattern{QStringLiteral("QM820_VEriz-*")};
    const QStringList before = QDir::temp().entryList(pattern, QDir::Dirs);
    auto* excel = child<QPushButton>(*w.window, "excelButton");

    excel->click();
    // The disabled button marks a running export, while the window itself stays enabled. Waiting
    // for the button to be enabled again is how the test learns that the cancelled export has
    // ended.
    QVERIFY(!excel->isEnabled());
    QVERIFY(w.window->isEnabled());
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    QTRY_VERIFY(excel->isEnabled());

    QVERIFY(child<GradientLabel>(*w.window, "exportBanner")->isHidden());
    QCOMPARE(w.t.spreadsheets.opened, QStringList());
    QCOMPARE(w.t.messages.asked, QStringList());
    // The same folders as before the click mean that the stopped export has left none of its own
    // behind.
    QCOMPARE(QDir::temp().entryList(pattern, QDir::Dirs), before);
}

void TestMainWindow::shownFileStaysBoldInTheList()
{
    WindowOnData w;
    writeTestFile(w.file("notes.DAT"), "no records here\r\n");
    // notes.DAT was written after the window had listed the folder. Showing the folder again and
    // waiting gives a list with all three files before rows are looked up by name.
    w.window->showDataFolder(w.data.path());
    QVERIFY(waitForList(*w.window));
    // Collects the names of the bold rows instead of one row, so the comparisons also fail if a
    // second row is marked or an old mark is left.
    const auto boldRows = [&w] {
        QStringList bold;
        for (int row = 0; row < w.list()->count(); ++row) {
            if (w.list()->item(row)->font().bold())
                bold.append(w.list()->item(row)->text());
        }
        return bold;
    };
    QCOMPARE(boldRows(), QStringList());

    w.list()->setCurrentRow(w.names().indexOf(QStringLiteral("b.DAT")));
    QVERIFY(waitForLoad(*w.window));
    QCOMPARE(boldRows(), QStringList{QStringLiteral("b.DAT")});

    // A file without records leaves the chart on b.DAT: the mark stays
    // there while the selection moves on.
    w.list()->setCurrentRow(w.names().indexOf(QStringLiteral("notes.DAT")));
    QVERIFY(waitForLoad(*w.window));
    QCOMPARE(w.list()->currentItem()->text(), QStringLiteral("notes.DAT"));
    QCOMPARE(boldRows(), QStringList{QStringLiteral("b.DAT")});

    // The folder watch lists the folder anew when a file comes.
    writeTestFile(w.file("c.DAT"), "1\tX\tY\t7\r\n");
    QTRY_VERIFY(w.names().contains(QStringLiteral("c.DAT")));
    // c.DAT takes the row behind b.DAT and shifts notes.DAT down. The mark has to be on b.DAT
    // alone in the renewed list too, although notes.DAT was the file selected last.
    QCOMPARE(boldRows(), QStringList{QStringLiteral("b.DAT")});
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
