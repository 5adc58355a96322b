// Chart capture: the grab of the chart's on-screen pixels, the clipboard
// and the BMP file. Runs on a real (virtual) X screen.

#include "app/frm_gv_main.h"
#include "range/chart_options.h"
#include "chart/chart_view.h"
#include "output/capture_rect.h"
#include "output/frm_gv_screen_capture.h"
#include "range/frm_gv_sub.h"
#include "tests/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QListWidget>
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

struct ShownMainWindow {
    ShownMainWindow()
    {
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        QByteArray lines;
        for (int k = 0; k < 200; ++k)
            lines += QByteArray::number(k) + "\t2024/05/01\t10:" + QByteArray::number(10 + k % 50) +
                     "\t" + QByteArray::number(20 + k % 17) + "\t" + QByteArray::number(25 + k % 13) +
                     "\t50\t60\t" + QByteArray::number(55 + k % 7) + "\t30\r\n";
        writeTestFile(QDir(data.path()).filePath("run.DAT"), lines);
        window = std::make_unique<frmGV_Main>(t.context);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        child<QListWidget>(*window, "File1")->setCurrentRow(0);
        QTest::qWait(200);
    }
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<frmGV_Main> window;
};

} // namespace

class TestCaptureScreen : public QObject {
    Q_OBJECT

private slots:
    void captureRect_data();
    void captureRect();
    void mainChartSavedAsBmp();
    void cancelKeepsPictureOnClipboard();
    void rangeChartCapture();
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
    QTest::newRow("halves go to even") << QPointF(22.5, 37.5) << QSizeF(52.5, 67.5) << 15.0
                                       << QRect(2, 2, 4, 4);
}

void TestCaptureScreen::captureRect()
{
    QFETCH(QPointF, place);
    QFETCH(QSizeF, size);
    QFETCH(double, twipsPerPixel);
    QFETCH(QRect, expected);
    QCOMPARE(CaptureRectFor(place, size, twipsPerPixel), expected);
}

void TestCaptureScreen::mainChartSavedAsBmp()
{
    ShownMainWindow shown;
    frmGV_Main& window = *shown.window;
    const QString name = shown.t.programFile("chart picture"); // no extension added
    shown.t.saveDialog.answers.push_back(name);
    QWidget* chart = window.chart().widget();
    const QImage rendered = chart->grab().toImage();

    child<QPushButton>(window, "Command1")->click();

    QCOMPARE(shown.t.saveDialog.filters, QStringList{QStringLiteral("BMP FILES(*.BMP)|*.BMP")});
    QVERIFY(QFile::exists(name));
    QCOMPARE(readTestFile(name).left(2), QByteArray("BM"));
    const QImage saved(name, "BMP");
    QCOMPARE(saved.size(), QSize(1001, 545));
    // The chart's own pixels, without the range button that lies over it.
    QVERIFY2(sameShare(saved, rendered) > 0.99, qPrintable(QString::number(sameShare(saved, rendered))));
    QVERIFY(child<QPushButton>(window, "btnSubGraph")->isVisible());
    QVERIFY(!(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(1001, 545));
}

void TestCaptureScreen::cancelKeepsPictureOnClipboard()
{
    ShownMainWindow shown;
    QApplication::clipboard()->clear();
    child<QPushButton>(*shown.window, "Command1")->click(); // the save dialog answers Cancel

    QCOMPARE(shown.t.saveDialog.filters.size(), 1);
    QCOMPARE(QDir(shown.t.programDir.path()).entryList({"*"}, QDir::Files), QStringList{"Folder.CFG"});
    const QImage onClipboard = QApplication::clipboard()->image();
    QCOMPARE(onClipboard.size(), QSize(1001, 545));
    QVERIFY(sameShare(onClipboard, shown.window->chart().widget()->grab().toImage()) > 0.99);
}

void TestCaptureScreen::rangeChartCapture()
{
    ShownMainWindow shown;
    frmGV_Sub range(shown.t.context, shown.window->chart(), shown.window->options());
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    QTRY_VERIFY(!child<QTimer>(range, "tmrRefresh")->isActive());
    QTest::qWait(200);
    const QString name = shown.t.programFile("range.BMP");
    shown.t.saveDialog.answers.push_back(name);
    QString caption;
    QTimer::singleShot(20, this, [&] {
        if (auto* capture = qobject_cast<frmGV_ScreenCapture*>(QApplication::activeModalWidget()))
            caption = capture->windowTitle();
    });

    child<QPushButton>(range, "Command1")->click();

    QCOMPARE(caption, QStringLiteral("화면프린트"));
    const QImage saved(name, "BMP");
    QCOMPARE(saved.size(), QSize(1001, 545));
    QVERIFY(sameShare(saved, range.chart().widget()->grab().toImage()) > 0.99);
}

QTEST_MAIN(TestCaptureScreen)
#include "test_capture_screen.moc"
