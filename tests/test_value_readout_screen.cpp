// The value readout on a real (virtual) X screen: the cursor line and the
// box with the time label and values of the record under the mouse, in
// both chart windows.

#include "chart/chart_setup.h"
#include "chart/chart_view.h"
#include "chart_qcp/qcp_chart_view.h"
#include "chart_qcp/qcp_value_readout.h"
#include "main_window.h"
#include "range_window.h"
#include "records/text_number.h"
#include "test_support.h"
#include "widgets/qt_colour.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Value of series s in record k: every record and series differ.
double recordValue(int s, int k)
{
    return (s < 3 ? 20.0 : 40.0) + 3.0 * s + (k % 40) * 0.25;
}

QByteArray recordLines(int count)
{
    QByteArray bytes;
    for (int k = 0; k < count; ++k) {
        bytes += QByteArray::number(k + 1) + "\t2024/05/01\t" +
                 QTime(0, 0).addSecs(60 * k).toString(QStringLiteral("HH:mm:ss")).toLatin1();
        for (int s = 0; s < 6; ++s)
            bytes += "\t" + numberToText(recordValue(s, k)).toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

struct LoadedMainWindow {
    explicit LoadedMainWindow(int count)
    {
        writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
        writeTestFile(QDir(data.path()).filePath("run.DAT"), recordLines(count));
        window = std::make_unique<MainWindow>(t.context);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            QTest::qFail("main window not shown", __FILE__, __LINE__);
        QVERIFY(waitForList(*window));
        child<QListWidget>(*window, "fileList")->setCurrentRow(0);
        if (!waitForLoad(*window))
            QTest::qFail("the file never loaded", __FILE__, __LINE__);
        QTest::qWait(100);
    }
    TestContext t;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
};

QCustomPlot* plotOf(ChartView& chart)
{
    return static_cast<QcpChartView&>(chart).plot();
}

QcpValueReadout* readoutOf(ChartView& chart)
{
    return plotOf(chart)->findChild<QcpValueReadout*>();
}

// The plot as the screen shows it.
QImage screenPixels(QWidget* plot)
{
    QTest::qWait(50);
    const QPoint origin = plot->mapToGlobal(QPoint(0, 0));
    return plot->screen()
        ->grabWindow(0, origin.x(), origin.y(), plot->width(), plot->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool holdsColour(const QImage& image, const QRect& area, const QColor& colour)
{
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Moves the mouse over record `near` at mid height of the plot area and
// checks what the readout shows, on screen and as text, for the record
// drawn nearest to the mouse (a pixel column can hold more than one).
void checkReadoutAt(ChartView& chart, int near)
{
    QCustomPlot* plot = plotOf(chart);
    const QRect area = plot->axisRect()->rect();
    const QPoint at(qRound(plot->xAxis->coordToPixel(near)), area.center().y());
    int point = near;
    for (int k = std::max(0, near - 3); k <= std::min(chart.pointCount() - 1, near + 3); ++k) {
        if (std::abs(plot->xAxis->coordToPixel(k) - at.x()) <
            std::abs(plot->xAxis->coordToPixel(point) - at.x()))
            point = k;
    }
    QTest::mouseMove(plot, at);
    QcpValueReadout* readout = readoutOf(chart);
    QTRY_COMPARE(readout->cursorPoint(), point);

    // The file's records are numbered from 1.
    QStringList wanted{chart.axisLabel(point), QStringLiteral("run.DAT  編號 %1").arg(point + 1)};
    for (int s = 0; s < 6; ++s) {
        if (chart.seriesVisible(s))
            wanted.append(QStringLiteral("%1  %2 %3")
                              .arg(chart.seriesName(s), numberToText(recordValue(s, point)),
                                   s < TempMV ? QStringLiteral("°C") : QStringLiteral("%")));
    }
    QCOMPARE(readout->lines(), wanted);

    const QRect box = readout->boxRect();
    QVERIFY(!box.contains(at));
    QVERIFY(box.right() < readout->cursorX() || box.left() > readout->cursorX());
    const QImage pixels = screenPixels(plot);
    for (int s = 0; s < 6; ++s) {
        QCOMPARE(holdsColour(pixels, box, toQColor(chart.seriesColor(s))), chart.seriesVisible(s));
    }
    QVERIFY(holdsColour(pixels, QRect(readout->cursorX(), area.top(), 1, area.height()),
                        QColor(60, 60, 60)));
}

} // namespace

class TestValueReadoutScreen : public QObject {
    Q_OBJECT
private slots:
    void showsTheRecordUnderTheMouse();
    void keysMoveByOneRecordAndLeavingHides();
    void oneRecord();
    void rangeWindow();
};

void TestValueReadoutScreen::showsTheRecordUnderTheMouse()
{
    LoadedMainWindow f(1440);
    ChartView& chart = f.window->chart();
    QCOMPARE(chart.pointCount(), 1440);
    checkReadoutAt(chart, 700);
    checkReadoutAt(chart, 3);    // box on the right of the line
    checkReadoutAt(chart, 1430); // box on the left of the line

    chart.setSeriesVisible(2, false);
    checkReadoutAt(chart, 300);
    chart.setSeriesVisible(2, true);

    // Zoomed in, the record under the mouse is that of the zoomed axis.
    chart.setXRange(100, 120);
    chart.refreshChart();
    checkReadoutAt(chart, 111);
}

void TestValueReadoutScreen::keysMoveByOneRecordAndLeavingHides()
{
    LoadedMainWindow f(1440);
    ChartView& chart = f.window->chart();
    checkReadoutAt(chart, 500);
    const int start = readoutOf(chart)->cursorPoint();
    QCustomPlot* plot = plotOf(chart);
    QVERIFY(plot->focusPolicy() & Qt::TabFocus);
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Right);
    QCOMPARE(readoutOf(chart)->cursorPoint(), start + 1);
    QTest::keyClick(plot, Qt::Key_Left);
    QTest::keyClick(plot, Qt::Key_Left);
    QCOMPARE(readoutOf(chart)->cursorPoint(), start - 1);
    QCOMPARE(readoutOf(chart)->lines().first(), chart.axisLabel(start - 1));

    // Over the axis labels, outside the plot area, no readout shows.
    QTest::mouseMove(plot, QPoint(plot->axisRect()->rect().center().x(), plot->height() - 3));
    QTRY_COMPARE(readoutOf(chart)->cursorPoint(), -1);
    QVERIFY(readoutOf(chart)->boxRect().isEmpty());
}

void TestValueReadoutScreen::oneRecord()
{
    LoadedMainWindow f(1);
    ChartView& chart = f.window->chart();
    QCOMPARE(chart.pointCount(), 1);
    checkReadoutAt(chart, 0);
}

void TestValueReadoutScreen::rangeWindow()
{
    LoadedMainWindow f(200);
    RangeWindow range(f.t.context, f.window->chart(), f.window->options());
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    QVERIFY(QTest::qWaitFor([&] { return !child<QTimer>(range, "reloadTimer")->isActive(); }));
    QTest::qWait(50);
    checkReadoutAt(range.chart(), 150);
}

QTEST_MAIN(TestValueReadoutScreen)
#include "test_value_readout_screen.moc"
