// The chart windows on a screen smaller than they are, as a scale factor of
// 1.5 makes a 1920 x 1080 screen: each stays on the screen and scrolls to
// every control that takes the focus. The main window (735 pixels high)
// must scroll; the range window (705) just fits under the offscreen frame.

#include "chart/chart_view.h"
#include "chart_option_panel.h"
#include "main_window.h"
#include "range_window.h"
#include "test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The window is wholly inside the screen's available area, and every
// control that Tab reaches is scrolled into view when it takes the focus.
void checkReachable(QWidget& window)
{
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("window %1 x %2 at %3, %4")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())));
    const auto* area = window.findChild<QScrollArea*>();
    QVERIFY(area);

    int reached = 0;
    for (QWidget* control = window.nextInFocusChain(); control != &window;
         control = control->nextInFocusChain()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(&window) ||
            !control->isEnabled() || !area->widget()->isAncestorOf(control))
            continue;
        control->setFocus(Qt::TabFocusReason);
        QVERIFY2(!control->visibleRegion().isEmpty(), qPrintable(control->objectName()));
        const QRect onWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        QVERIFY2(window.rect().intersects(onWindow), qPrintable(control->objectName()));
        ++reached;
    }
    QVERIFY(reached > 10);
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void screenIsScaled();
    void mainWindowFitsAndScrolls();
    void rangeWindowFitsAndScrolls();
};

void TestHighDpi::screenIsScaled()
{
    // What the test environment promises; the other cases rely on it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 1.5);
    QCOMPARE(screen->availableGeometry().size(), QSize(1280, 720));
}

void TestHighDpi::mainWindowFitsAndScrolls()
{
    TestContext t;
    QTemporaryDir data;
    writeTestFile(t.programFile("Folder.CFG"), data.path().toLocal8Bit() + "\r\n");
    writeTestFile(QDir(data.path()).filePath("run.DAT"), "1\tA\tB\t1\t2\t3\t4\t5\t6\r\n");
    MainWindow window(t.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForList(window));
    child<QListWidget>(window, "fileList")->setCurrentRow(0); // enables the range button
    QVERIFY(waitForLoad(window));
    window.options().controls().yRangeBox->click(); // shows the fields at the chart's foot
    // As wide as it was; as high as the screen allows, with a scroll bar.
    QVERIFY(window.height() < 735);
    QVERIFY(window.width() >= 1016);
    QVERIFY(window.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
    checkReachable(window);
}

void TestHighDpi::rangeWindowFitsAndScrolls()
{
    TestContext t;
    RecordSet one;
    one.timeLabel.append(QStringLiteral("A B"));
    for (auto& series : one.values)
        series.push_back(1);
    t.document.replace(one, QStringLiteral("one.DAT"));
    MainWindow main(t.context);
    RangeWindow range(t.context, main.chart(), main.options(), &main);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    range.options().controls().yRangeBox->click();
    checkReachable(range);
}

QTEST_MAIN(TestHighDpi)
#include "test_high_dpi.moc"
