// Several daily files picked together in the file list: read into one
// record set in time order, back to one file with a plain click, and
// followed by the last file.

#include "chart_option_panel.h"
#include "main_window.h"
#include "recording_chart.h"
#include "test_files.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace {

// day1, day2 and day4 of the join fixtures in a data folder, a window on it
// with a recording chart.
struct Fixture {
    Fixture()
    {
        recordChartsInto(t, chart);
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        for (const char* name : {"day1.DAT", "day2.DAT", "day4.DAT"})
            writeTestFile(path(name), readTestFile(fixturePath(QStringLiteral("join/") + name)));
        window = std::make_unique<MainWindow>(t.context);
        window->show();
        QVERIFY(waitForList(*window));
    }
    QListWidget* list() const { return child<QListWidget>(*window, "fileList"); }
    QString path(const char* name) const { return QDir(data.path()).filePath(name); }
    // Clicks row `row` of the list with `modifiers` held, as the user does.
    void click(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, rect.center());
        QVERIFY(waitForLoad(*window));
    }
    QStringList shownPaths() const { return t.document.files().paths(); }

    TestContext t;
    QTemporaryDir data;
    RecordingChart* chart = nullptr;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestJoinedFiles : public QObject {
    Q_OBJECT
private slots:
    void clicksPickSeveralFiles();
    void joinFollowsItsLastFile();
    void fileThatFailsIsNamed();
};

void TestJoinedFiles::clicksPickSeveralFiles()
{
    Fixture f;
    // Rows in name order: day1, day2, day4.
    f.click(1);
    QCOMPARE(f.shownPaths(), QStringList{f.path("day2.DAT")});
    f.click(0, Qt::ControlModifier);
    QCOMPARE(f.shownPaths(), (QStringList{f.path("day1.DAT"), f.path("day2.DAT")}));
    QCOMPARE(f.t.records.size(), 6);
    QCOMPARE(f.chart->boundValues[TempSV].size(), size_t(6));
    QVERIFY(f.window->isEnabled());
    // The printout and the picture name the files in view.
    f.chart->setXRange(0, 5);
    QVERIFY2(f.window->options().printFooter().contains(QStringLiteral("day1.DAT, day2.DAT")),
             qPrintable(f.window->options().printFooter()));

    f.click(2, Qt::ShiftModifier);
    QCOMPARE(f.shownPaths(),
             (QStringList{f.path("day1.DAT"), f.path("day2.DAT"), f.path("day4.DAT")}));
    QCOMPARE(f.t.records.size(), 10);

    // Ctrl-click on a picked file takes it out again.
    f.click(1, Qt::ControlModifier);
    QCOMPARE(f.shownPaths(), (QStringList{f.path("day1.DAT"), f.path("day4.DAT")}));

    f.click(1);
    QCOMPARE(f.shownPaths(), QStringList{f.path("day2.DAT")});
    QCOMPARE(f.t.records.size(), 3);
}

void TestJoinedFiles::joinFollowsItsLastFile()
{
    Fixture f;
    f.click(0);
    f.click(1, Qt::ControlModifier);
    QCOMPARE(f.t.records.size(), 6);

    appendTestFile(f.path("day2.DAT"), "4\t2026/12/02\t00:03:00\t25\t26.4\t10\t60\t59\t5\r\n");
    QTRY_COMPARE(f.t.records.size(), 7);
    QCOMPARE(f.t.document.files().files.back().count, 4);
    QCOMPARE(f.t.records.numbers.at(6), qint64(4));

    // A change of an earlier file reads the join again.
    appendTestFile(f.path("day1.DAT"), "4\t2026/12/01\t23:59:30\t25\t25.4\t10\t60\t59\t5\r\n");
    QTRY_COMPARE(f.t.records.size(), 8);
    QCOMPARE(f.t.document.files().files.front().count, 4);
    QCOMPARE(f.t.records.label(3), QStringLiteral("2026/12/01 23:59:30"));
    QCOMPARE(f.shownPaths(), (QStringList{f.path("day1.DAT"), f.path("day2.DAT")}));
}

void TestJoinedFiles::fileThatFailsIsNamed()
{
    Fixture f;
    f.click(0);
    // Listed as a record file, but no longer one that can be read.
    QFile::remove(f.path("day4.DAT"));
    QVERIFY(makeSpecialEntry(f.path("day4.DAT"), SpecialEntry::Fifo));
    f.click(2, Qt::ShiftModifier);
    QCOMPARE(f.t.messages.asked,
             QStringList{QStringLiteral("QM820_VEriz|無法讀取記錄檔:\n%1")
                             .arg(QDir::toNativeSeparators(f.path("day4.DAT")))});
    // The chart and the list go back to what was shown.
    QCOMPARE(f.shownPaths(), QStringList{f.path("day1.DAT")});
    QCOMPARE(f.list()->selectedItems().size(), 1);
    QVERIFY(f.window->isEnabled());
}

QTEST_MAIN(TestJoinedFiles)
#include "test_joined_files.moc"
