// Chart capture: the grab of the chart's on-screen pixels, the clipboard
// and the picture files. Runs on a real (virtual) X screen, once bare and once
// with a window manager.

#include "capture_window.h"
#include "chart/capture_rect.h"
#include "chart/chart_view.h"
#include "chart/picture_format.h"
#include "chart_option_panel.h"
#include "chart_picture.h"
#include "main_window.h"
#include "range_window.h"
#include "test_support.h"
#include "widgets/commit_line_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Share of equal pixels of two pictures of the same size.
double sameShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            same += x.pixel(column, row) == y.pixel(column, row);
    return double(same) / (double(x.width()) * x.height());
}

// Set where a window manager frames, stacks and focuses the windows (see
// run_with_wm.sh); on a bare X screen no window becomes active.
bool withWindowManager()
{
    return qEnvironmentVariableIsSet("QM820_WINDOW_MANAGER");
}

// Waits until the window is on the screen and, with a window manager,
// active in its frame.
bool waitUntilShown(QWidget& window)
{
    if (!withWindowManager())
        return QTest::qWaitForWindowExposed(&window);
    return QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([&] { return window.frameGeometry() != window.geometry(); });
}

struct ShownMainWindow {
    ShownMainWindow()
    {
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        QByteArray lines;
        for (int k = 0; k < 200; ++k)
            lines += QByteArray::number(k) + "\t2024/05/01\t10:" + QByteArray::number(10 + k % 50) +
                     "\t" + QByteArray::number(20 + k % 17) + "\t" +
                     QByteArray::number(25 + k % 13) + "\t50\t60\t" +
                     QByteArray::number(55 + k % 7) + "\t30\r\n";
        writeTestFile(QDir(data.path()).filePath("run.DAT"), lines);
        window = std::make_unique<MainWindow>(t.context);
        window->show();
        QVERIFY(waitUntilShown(*window));
        QVERIFY(waitForList(*window));
        child<QListWidget>(*window, "fileList")->setCurrentRow(0);
        QVERIFY(waitForLoad(*window));
        QVERIFY(child<QPushButton>(*window, "rangeButton")->isEnabled());
    }
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
};

// What a chart window shows in its chart's rectangle, with the controls
// that lie over the chart.
QImage shownChart(QWidget& window, QWidget& chart)
{
    return window.grab(chart.geometry()).toImage();
}

// A point inside the Y range field at the chart's top left corner, in the
// chart's coordinates: the field lies over the chart, the chart alone
// does not show it.
QPoint insideTopLeftField(QWidget& window)
{
    auto* field =
        qobject_cast<QWidget*>(window.findChild<ChartOptionPanel*>()->controls().yMaxField);
    return field->mapTo(&window, QPoint(3, field->height() / 2)) -
           window.findChild<ChartView*>(QStringLiteral("chart"))->widget()->pos();
}

// What `program` prints on standard output for `arguments`; the test
// fails when it cannot be started or fails.
QByteArray outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << program << arguments << process.errorString()
                   << process.readAllStandardError();
        return "failed";
    }
    return process.readAllStandardOutput();
}

} // namespace

class TestCaptureScreen : public QObject {
    Q_OBJECT

private slots:
    void captureRect_data();
    void captureRect();
    void blankGrabFallsBackToRendering_data();
    void blankGrabFallsBackToRendering();
    void savedPictureIsTheChartAsShown_data();
    void savedPictureIsTheChartAsShown();
    void savedKindFollowsChoice_data();
    void savedKindFollowsChoice();
    void cancelKeepsPictureOnClipboard();
    void stackingIsRestored();
};

void TestCaptureScreen::captureRect_data()
{
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("chart at 15") << QPointF(1500, 3000) << QSizeF(15015, 8175) << 15.0
                                 << QRect(100, 200, 1001, 545);
    QTest::newRow("chart at 12") << QPointF(1200, 2400) << QSizeF(15015, 8175) << 12.0
                                 << QRect(100, 200, 1251, 681);
    QTest::newRow("halves go to even")
        << QPointF(22.5, 37.5) << QSizeF(52.5, 67.5) << 15.0 << QRect(2, 2, 4, 4);
}

void TestCaptureScreen::captureRect()
{
    QFETCH(QPointF, place);
    QFETCH(QSizeF, size);
    QFETCH(double, twipsPerPixel);
    QFETCH(QRect, expected);
    QCOMPARE(captureRectFor(place, size, twipsPerPixel), expected);
}

void TestCaptureScreen::blankGrabFallsBackToRendering_data()
{
    QTest::addColumn<QImage>("grab");
    QTest::addColumn<bool>("rendered");
    QImage black(40, 30, QImage::Format_RGB32);
    black.fill(Qt::black);
    QImage white(40, 30, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QImage onePixelDiffers = black;
    onePixelDiffers.setPixel(39, 29, qRgb(0, 0, 1));
    QTest::newRow("empty grab (Wayland)") << QImage() << true;
    QTest::newRow("all black") << black << true;
    QTest::newRow("all white") << white << true;
    QTest::newRow("screen pixels") << onePixelDiffers << false;
}

void TestCaptureScreen::blankGrabFallsBackToRendering()
{
    QFETCH(QImage, grab);
    QFETCH(bool, rendered);
    ShownMainWindow shown;
    QWidget& chart = *shown.window->chart().widget();

    const QImage picture = chartPicture(grab, chart);

    if (rendered)
        QCOMPARE(picture, chart.grab().toImage());
    else
        QCOMPARE(picture, grab);
}

void TestCaptureScreen::savedPictureIsTheChartAsShown_data()
{
    QTest::addColumn<bool>("rangeWindow");
    QTest::newRow("main window") << false;
    QTest::newRow("range window") << true;
}

// The saved picture is the screen's pixels, not a rendering of the chart:
// it shows the Y range fields that lie over the chart. The chart windows
// stay shown where they were and the capture leaves neither on top.
void TestCaptureScreen::savedPictureIsTheChartAsShown()
{
    QFETCH(bool, rangeWindow);
    ShownMainWindow shown;
    std::unique_ptr<RangeWindow> range;
    QWidget* window = shown.window.get();
    if (rangeWindow) {
        range = std::make_unique<RangeWindow>(shown.t.context, shown.window->chart(),
                                              shown.window->options(), shown.window.get());
        range->setWindowModality(Qt::ApplicationModal); // as the range button shows it
        range->show();
        QVERIFY(waitUntilShown(*range));
        QTRY_VERIFY(!child<QTimer>(*range, "reloadTimer")->isActive());
        window = range.get();
    }
    window->findChild<ChartOptionPanel*>()->controls().yRangeBox->click();
    QWidget& chart = *window->findChild<ChartView*>(QStringLiteral("chart"))->widget();
    const QRect mainFrame = shown.window->frameGeometry();
    const QRect frame = window->frameGeometry();
    const QString name = shown.t.programFile("chart picture"); // no extension added
    shown.t.saveDialog.answers.push_back(name);
    QString caption;
    QTimer::singleShot(20, this, [&] {
        if (auto* capture = qobject_cast<CaptureWindow*>(QApplication::activeModalWidget()))
            caption = capture->windowTitle();
    });

    child<QPushButton>(*window, "savePictureButton")->click();

    QCOMPARE(caption,
             rangeWindow ? QStringLiteral("화면프린트") : QStringLiteral("Screen Capture"));
    QCOMPARE(shown.t.saveDialog.filters.value(0).section(QLatin1Char('|'), 0, 1),
             QStringLiteral("BMP FILES(*.BMP)|*.BMP")); // the first entry
    QCOMPARE(readTestFile(name).left(2), QByteArray("BM"));
    const QImage saved(name, "BMP");
    QCOMPARE(saved.size(), QSize(1001, 545));
    auto* rangeButton = child<QPushButton>(*shown.window, "rangeButton");
    QVERIFY(rangeButton->isVisible());
    rangeButton->setVisible(rangeWindow); // the main capture leaves the range button out
    const QImage expected = shownChart(*window, chart);
    rangeButton->show();
    const QPoint inField = insideTopLeftField(*window);
    QVERIFY(expected.pixel(inField) != chart.grab().toImage().pixel(inField));
    QVERIFY2(sameShare(saved, expected) > 0.99,
             qPrintable(QString::number(sameShare(saved, expected))));
    QCOMPARE(saved.pixel(inField), expected.pixel(inField));
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(1001, 545));

    for (QWidget* shownWindow : {static_cast<QWidget*>(shown.window.get()), window}) {
        QVERIFY(shownWindow->isVisible());
        QVERIFY(shownWindow->windowHandle()->isExposed());
        QVERIFY(!(shownWindow->windowHandle()->windowStates() & Qt::WindowMinimized));
        QVERIFY(!(shownWindow->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    }
    QCOMPARE(shown.window->frameGeometry(), mainFrame);
    QCOMPARE(window->frameGeometry(), frame);
}

void TestCaptureScreen::savedKindFollowsChoice_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("PNG entry") << 1 << "chart"
                               << "chart.png" << QByteArray("\x89PNG");
    QTest::newRow("typed .png") << 0 << "chart.PNG"
                                << "chart.PNG" << QByteArray("\x89PNG");
    QTest::newRow("SVG entry") << 2 << "chart"
                               << "chart.svg" << QByteArray("<?xml");
    QTest::newRow("PDF entry") << 3 << "chart"
                               << "chart.pdf" << QByteArray("%PDF");
    QTest::newRow("typed .pdf") << 1 << "chart.pdf"
                                << "chart.pdf" << QByteArray("%PDF");
}

// PNG holds the grabbed pixels, as the clipboard does; SVG and PDF are
// drawings of the chart that other programs read: text that can be found,
// no picture inside. Each names the record file in a footer under the
// chart.
void TestCaptureScreen::savedKindFollowsChoice()
{
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    ShownMainWindow shown;
    shown.t.saveDialog.chosenFilter = filter;
    shown.t.saveDialog.answers.push_back(shown.t.programFile(typed));
    const QString file = shown.t.programFile(written);
    ChartView& chart = shown.window->chart();
    const QString label = chart.axisLabel(0).section(QLatin1Char(' '), 0, 0); // the date

    child<QPushButton>(*shown.window, "savePictureButton")->click();

    QCOMPARE(readTestFile(file).left(start.size()), start);
    if (start.startsWith("\x89PNG")) {
        const QImage saved = QImage(file, "PNG").convertToFormat(QImage::Format_RGB32);
        const QImage pixels =
            QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QVERIFY(saved.height() > pixels.height()); // the footer's strip
        QCOMPARE(saved.copy(pixels.rect()), pixels);
        QVERIFY(!isBlankPicture(
            saved.copy(0, pixels.height(), saved.width(), saved.height() - pixels.height())));
    } else if (start == "<?xml") {
        const QByteArray svg = readTestFile(file);
        QVERIFY(!svg.contains("<image"));
        QVERIFY(svg.contains(label.toUtf8()));
        QVERIFY(svg.contains("run.DAT"));
        const QString rendered = shown.t.programFile("rendered.png");
        QVERIFY(outputOf("rsvg-convert", {"-o", rendered, file}) != "failed");
        QVERIFY(!isBlankPicture(QImage(rendered, "PNG")));
    } else {
        const QString text = QString::fromUtf8(outputOf("pdftotext", {file, "-"}));
        QVERIFY2(text.contains(label), qPrintable(text));
        QVERIFY2(text.contains(chart.chartTitle(ChartView::TitlePosition::Left)), qPrintable(text));
        QVERIFY2(text.contains(chart.seriesName(4)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("run.DAT")), qPrintable(text));
        // The list of images has a heading of two lines and no more.
        const QByteArray images = outputOf("pdfimages", {"-list", file});
        QCOMPARE(images.trimmed().count('\n'), 1);
    }
    QCOMPARE(shown.t.saveDialog.filters, QStringList{pictureFilter()});
}

void TestCaptureScreen::cancelKeepsPictureOnClipboard()
{
    ShownMainWindow shown;
    QApplication::clipboard()->clear();
    child<QPushButton>(*shown.window, "savePictureButton")
        ->click(); // the save dialog answers Cancel

    QCOMPARE(shown.t.saveDialog.filters.size(), 1);
    QCOMPARE(QDir(shown.t.programDir.path()).entryList({"*"}, QDir::Files),
             QStringList{"Folder.CFG"});
    const QImage onClipboard = QApplication::clipboard()->image();
    QCOMPARE(onClipboard.size(), QSize(1001, 545));
    QVERIFY(sameShare(onClipboard, shown.window->chart().widget()->grab().toImage()) > 0.99);
}

// A window of another program over part of the chart: the capture raises
// the main window above it for the grab only, and afterwards that window
// is above the main window again.
void TestCaptureScreen::stackingIsRestored()
{
    ShownMainWindow shown;
    if (!withWindowManager())
        QSKIP("no window manager: windows have no stacking rule to keep");
    QWidget& chart = *shown.window->chart().widget();
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(300, 200);
    other.move(chart.mapToGlobal(QPoint(chart.width() - 300, chart.height() - 200)));
    other.show();
    QVERIFY(waitUntilShown(other));
    const QPoint overlap = other.geometry().center();
    QTRY_COMPARE(QApplication::topLevelAt(overlap), &other);
    const QString name = shown.t.programFile("covered.BMP");
    shown.t.saveDialog.answers.push_back(name);

    child<QPushButton>(*shown.window, "savePictureButton")->click();

    const QImage saved(name, "BMP");
    QVERIFY(sameShare(saved, chart.grab().toImage()) > 0.99);
    QTRY_COMPARE(QApplication::topLevelAt(overlap), &other);
    QVERIFY(shown.window->windowHandle()->isExposed());
}

QTEST_MAIN(TestCaptureScreen)
#include "test_capture_screen.moc"
