// Printing a chart from the main window: on the default printer or through
// the print dialog, and the footer the page carries. The pages are PDF
// files, read back as text with pdftotext (poppler-utils).

#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "chart_qcp/qcp_chart_view.h"
#include "main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// A shown main window over a folder with one record file, loaded.
struct Printing {
    // Leaves the window active with the record file loaded, so a test can print at once. The steps
    // depend on each other: the files exist before the window is built, and the list is filled
    // before a row is picked.
    Printing()
    {
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        // Three records one minute apart. The footer checks below rest on these: the first and
        // last times and the count of 3.
        writeTestFile(QDir(data.path()).filePath("run_0301.DAT"),
                      "1\t2024/01/01\t08:00:00\t1\t2\t3\t4\t5\t6\r\n"
                      "2\t2024/01/01\t08:01:00\t1\t2\t3\t4\t5\t6\r\n"
                      "3\t2024/01/01\t08:02:00\t1\t2\t3\t4\t5\t6\r\n");
        window = std::make_unique<MainWindow>(t.context);
        window->show();
        // The keyboard routes send their keys to the focused widget, which QApplication has only
        // while one of its windows is active.
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            QTest::qFail("the main window never became active", __FILE__, __LINE__);
        QVERIFY(waitForList(*window));
        child<QListWidget>(*window, "fileList")->setCurrentRow(0);
        if (!waitForLoad(*window))
            QTest::qFail("the record file never loaded", __FILE__, __LINE__);
    }
    QString file(const char* name) const { return t.programFile(QLatin1String(name)); }

    // Members are destroyed in reverse order, so the window goes first, before the data folder and
    // the context it was built from.
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
};

// The text of a PDF file, its lines trimmed; empty when it cannot be read.
QString pdfText(const QString& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A program that cannot be started also ends here, as waitForFinished() then returns false.
    // The caller sees an empty text.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    // simplified() turns each run of white space, line breaks included, into one space. The
    // expected strings below can therefore span several lines of the page.
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

enum class Route { Button, CtrlP, CtrlShiftP, ChartMenu };

} // namespace

// Lets a Route be a column of the test data and be fetched by QFETCH.
Q_DECLARE_METATYPE(Route)

class TestChartPrinting : public QObject {
    Q_OBJECT

private slots:
    void pageCarriesFooter();
    void routesToPrinterOrDialog_data();
    void routesToPrinterOrDialog();
    void bothRoutesPrintTheSamePage();
    void printsTheTimeAxis();
};

void TestChartPrinting::pageCarriesFooter()
{
    Printing p;
    p.t.printTarget.pdfPath = p.file("page.pdf");
    // Taken before the click. The printed stamp has whole seconds only and can come out slightly
    // earlier than this, hence the absolute difference at the end.
    const QDateTime before = QDateTime::currentDateTime();
    p.window->options().controls().printButton->click();

    const QString text = pdfText(p.t.printTarget.pdfPath);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing (is poppler-utils installed?)");
    QVERIFY2(text.contains(QStringLiteral("檔案: run_0301.DAT")), qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("記錄: 2024/01/01 08:00:00 – 2024/01/01 08:02:00 (3 筆)")),
        qPrintable(text));
    const QRegularExpression printedAt(QStringLiteral("列印時間: (\\S+ \\S+)"));
    const QRegularExpressionMatch match = printedAt.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    const QDateTime stamp =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    QVERIFY(stamp.isValid() && std::abs(stamp.secsTo(before)) < 60);
}

void TestChartPrinting::routesToPrinterOrDialog_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("defaultPrinter");
    QTest::addColumn<QString>("dialogAnswer"); // "print", "cancel" or "fail"
    // Trying the default printer counts even when there is none: the button without a printer
    // expects 1 here and 1 dialog, while Ctrl+Shift+P goes straight to the dialog and expects 0
    // and 1.
    QTest::addColumn<int>("printersOpened");
    QTest::addColumn<int>("dialogsShown");
    QTest::addColumn<bool>("told"); // a message that nothing was printed
    QTest::newRow("button, default printer") << Route::Button << true << "print" << 1 << 0 << false;
    QTest::newRow("Ctrl+P, default printer") << Route::CtrlP << true << "print" << 1 << 0 << false;
    QTest::newRow("button, no printer: the dialog")
        << Route::Button << false << "print" << 1 << 1 << false;
    // Cancelling is the user's choice, so no message is expected, unlike in the row below where
    // printing fails.
    QTest::newRow("Ctrl+P, no printer, dialog cancelled")
        << Route::CtrlP << false << "cancel" << 1 << 1 << false;
    QTest::newRow("button, no printer, dialog's printer fails")
        << Route::Button << false << "fail" << 1 << 1 << true;
    QTest::newRow("Ctrl+Shift+P asks despite a default printer")
        << Route::CtrlShiftP << true << "print" << 0 << 1 << false;
    QTest::newRow("chart menu asks") << Route::ChartMenu << true << "cancel" << 0 << 1 << false;
}

void TestChartPrinting::routesToPrinterOrDialog()
{
    QFETCH(Route, route);
    QFETCH(bool, defaultPrinter);
    QFETCH(QString, dialogAnswer);
    QFETCH(int, printersOpened);
    QFETCH(int, dialogsShown);
    QFETCH(bool, told);
    Printing p;
    // An empty pdfPath stands for having no default printer. Likewise, a dialogPdfPath left unset
    // below stands for a cancelled dialog.
    if (defaultPrinter)
        p.t.printTarget.pdfPath = p.file("default.pdf");
    if (dialogAnswer == QLatin1String("print"))
        p.t.printTarget.dialogPdfPath = p.file("chosen.pdf");
    else if (dialogAnswer == QLatin1String("fail"))
        p.t.printTarget.dialogPdfPath = p.file("no such folder/chosen.pdf");
    // Has to be announced before the printing starts. It also makes the test fail if the warning
    // never comes.
    if (dialogAnswer == QLatin1String("fail"))
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");

    switch (route) {
    case Route::Button:
        p.window->options().controls().printButton->click();
        break;
    case Route::CtrlP:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        break;
    case Route::CtrlShiftP:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P,
                        Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Route::ChartMenu:
        // Emits the chart's signal directly, so no menu has to be opened.
        emit p.window->chart().printRequested();
        break;
    }
    QCOMPARE(p.t.printTarget.printersOpened, printersOpened);
    QCOMPARE(p.t.printTarget.dialogsShown, dialogsShown);
    QCOMPARE(p.t.messages.asked.size(), told ? 1 : 0);
    // The "print" rows with a default printer never show the dialog, so they leave no file at this
    // path.
    if (dialogAnswer == QLatin1String("print") && dialogsShown > 0)
        QVERIFY(readTestFile(p.t.printTarget.dialogPdfPath).startsWith("%PDF"));
}

void TestChartPrinting::bothRoutesPrintTheSamePage()
{
    Printing p;
    p.t.printTarget.pdfPath = p.file("default.pdf");
    p.t.printTarget.dialogPdfPath = p.file("chosen.pdf");
    const auto& chart = static_cast<const QcpChartView&>(p.window->chart());
    p.window->options().printChart();
    // Kept as a copy, since the second printing is to be compared with the first.
    const QRectF drawn = chart.lastPrintedRect();
    p.window->options().printChartWithDialog();
    QCOMPARE(chart.lastPrintedRect(), drawn);

    // The same text but for the time of printing.
    const QRegularExpression printedAt(QStringLiteral("列印時間: \\S+ \\S+"));
    const QString viaPrinter = pdfText(p.t.printTarget.pdfPath).remove(printedAt);
    const QString viaDialog = pdfText(p.t.printTarget.dialogPdfPath).remove(printedAt);
    // Without this, two unreadable pages would both give an empty text and compare as equal.
    QVERIFY(viaPrinter.contains(QStringLiteral("run_0301.DAT")));
    QCOMPARE(viaDialog, viaPrinter);
}

void TestChartPrinting::printsTheTimeAxis()
{
    // The page shows the chart as the screen does, on the time axis: ticks
    // at round times (two minutes across the page: every 15 s), the date
    // under the first, the same records.
    Printing p;
    p.window->options().controls().timeAxisBox->click();
    QVERIFY(p.window->chart().timeAxis());
    p.t.printTarget.pdfPath = p.file("time.pdf");
    p.window->options().controls().printButton->click();
    const QString text = pdfText(p.t.printTarget.pdfPath);
    QVERIFY2(text.contains(QStringLiteral("08:00:00 08:00:15 08:00:30")), qPrintable(text));
    // The date stands under the first tick, on the line below the times. With line breaks
    // collapsed it follows the last time of the row: 08:02:00, then 2024/01/01.
    QVERIFY2(text.contains(QStringLiteral("08:02:00 2024/01/01")), qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("記錄: 2024/01/01 08:00:00 – 2024/01/01 08:02:00 (3 筆)")),
        qPrintable(text));
}

QTEST_MAIN(TestChartPrinting)
#include "test_chart_printing.moc"
