// Figures of the windows as the user meets them: a file selected in the
// list until its chart has replotted and painted, the memory that holds,
// a wheel zoom, the range dialog opening, and a range re-plotted.
#include "bench_support.h"
#include "chart/chart_view.h"
#include "main_window.h"
#include "range_dialog.h"
#include "range_window.h"
#include "wiring/desktop_services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <qcustomplot.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Resident memory once it stops falling: the loader's thread frees the
// records a selection replaced after the new ones are shown, and memory
// held "with the file shown" is what stays after that.
qint64 residentOnceSettled()
{
    QElapsedTimer timer;
    timer.start();
    qint64 resident = residentBytes();
    while (timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
        const qint64 now = residentBytes();
        if (now >= resident)
            return now;
        resident = now;
    }
    return resident;
}

// ---- The windows' controls, reached only here, so that a change in how
// the windows expose them changes these lines alone. ----

// A control found by its object name, or else the only one of its kind.
template <typename Control> Control* control(QObject& window, const char* name)
{
    if (auto* named = window.findChild<Control*>(QString::fromLatin1(name)))
        return named;
    return window.findChild<Control*>();
}

// Selects a row and returns once its file is loaded: the window reads it
// beside its event loop and is enabled again at the end.
void selectFile(MainWindow& window, int row)
{
    control<QListWidget>(window, "fileList")->setCurrentRow(row);
    while (!window.isEnabled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QCustomPlot* plotOf(ChartView& chart)
{
    return qobject_cast<QCustomPlot*>(chart.widget());
}

void plotRange(RangeWindow& range, qsizetype first, qsizetype last)
{
    range.setRange(RecordRange{first, last});
    range.loadRange();
}

void openRangeDialog(const AppContext& context, RangeWindow& range)
{
    RangeDialog dialog(context, range.range(), {}, &range);
    dialog.show();
    dialog.repaint();
}

// One notch of the wheel over the middle of the plot: in when `in`, else out.
void turnWheel(QCustomPlot* plot, bool in)
{
    const QPointF middle(plot->width() / 2.0, plot->height() / 2.0);
    QWheelEvent wheel(middle, plot->mapToGlobal(middle), QPoint(), QPoint(0, in ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plot, &wheel);
}

// ---- end of the window controls ----

// Qt's connection to the X server, or null without one (offscreen answers
// the X11 interface too, with no connection).
xcb_connection_t* xServer()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Returns once the display server holds every request sent so far, the
// window's last pixels among them: a round trip on X. Without a display
// server (offscreen) the flush itself is the end.
void waitForDisplayServer()
{
    if (xcb_connection_t* connection = xServer())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Milliseconds from `action` until the chart has replotted and the window
// holding it is painted, flushed and, on X, taken by the server. The chart
// queues its replots, so the event loop runs until one has run and no
// further one follows. The window paints in that loop what changed (after a
// load all of it, as it was disabled meanwhile); a paint still pending runs
// here.
double millisecondsToPaint(QCustomPlot* plot, const std::function<void()>& action)
{
    int replots = 0;
    const auto counter =
        QObject::connect(plot, &QCustomPlot::afterReplot, plot, [&replots] { ++replots; });
    QElapsedTimer timer;
    timer.start();
    action();
    for (int seen = -1; replots == 0 || seen != replots;) {
        seen = replots;
        QCoreApplication::processEvents();
        if (timer.elapsed() > 600000)
            qFatal("the chart never replotted");
    }
    QCoreApplication::sendPostedEvents(plot->window(), QEvent::UpdateRequest);
    waitForDisplayServer();
    QObject::disconnect(counter);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The program waiting for the user: its event loop runs what the last
// selection left for later (timers, queued calls, memory freed aside), as
// between a person's clicks, so that the next selection does not pay for it.
void idle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void benchWindows()
{
    const qsizetype count = benchRecordCount();
    const QString recordFile = benchRecordFile(count);
    const auto perRecord = [count](qint64 bytes) {
        return static_cast<double>(bytes) / static_cast<double>(count);
    };
    QTemporaryDir programFolder;
    QTemporaryDir dataFolder;
    // Row 0, which the list may select by itself when shown, holds no
    // records: the window starts empty. Rows 1 to 3 are names of the same
    // file, taken in turn so that every selection loads anew.
    QFile empty(QDir(dataFolder.path()).filePath(QStringLiteral("0_empty.DAT")));
    if (!empty.open(QIODevice::WriteOnly))
        qFatal("cannot write the empty record file");
    empty.close();
    for (const char* name : {"a.DAT", "b.DAT", "c.DAT"})
        QFile::link(recordFile, QDir(dataFolder.path()).filePath(QString::fromLatin1(name)));
    writeBenchFolderConfig(programFolder.path(), dataFolder.path());

    DesktopServices services(programFolder.path(), dataFolder.path());
    const AppContext& context = services.context();
    MainWindow window(context);
    window.show();
    QCustomPlot* plot = plotOf(window.chart());
    // The folder is listed beside the event loop.
    while (control<QListWidget>(window, "fileList")->count() < 4)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    millisecondsToPaint(plot, [&window] { selectFile(window, 0); });
    const qint64 emptyStart = residentBytes();

    int row = 1;
    const auto selectNext = [&] {
        resetPeakResident();
        const double ms = millisecondsToPaint(plot, [&] { selectFile(window, row); });
        row = row % 3 + 1;
        return ms;
    };
    // The first load of the process also pays for fresh memory.
    const QString painted =
        xServer() ? QStringLiteral("selection to whole window painted on the X server")
                  : QStringLiteral("selection to whole window painted");
    reportFigure(painted + QStringLiteral(", first in the process"), selectNext(),
                 QStringLiteral("ms"));
    reportFigure(QStringLiteral("memory held per record after the first selection"),
                 perRecord(residentBytes() - emptyStart), QStringLiteral("bytes/record"));

    std::vector<double> times, peaks, held;
    for (int i = 0; i < repeatsAtSize(7); ++i) {
        times.push_back(selectNext());
        peaks.push_back(perRecord(peakResidentBytes() - emptyStart));
        held.push_back(perRecord(residentOnceSettled() - emptyStart));
    }
    reportFigure(painted, spreadOf(times), QStringLiteral("ms"));
    reportFigure(QStringLiteral("memory held per record with the file shown"), spreadOf(held),
                 QStringLiteral("bytes/record"));
    reportFigure(QStringLiteral("memory peak per record during a selection"), spreadOf(peaks),
                 QStringLiteral("bytes/record"));

    reportResidentGrowth(QStringLiteral("selections"), [&] { selectNext(); });

    // Selections as a person makes them, seconds apart, the window idle
    // meanwhile: memory given back to the system may cost more to take again
    // than memory freed a moment before (a virtual machine may hand it on to
    // its host).
    std::vector<double> afterIdle;
    for (int i = 0; i < repeatsAtSize(5); ++i) {
        idle(3000);
        afterIdle.push_back(selectNext());
    }
    reportFigure(painted + QStringLiteral(", 3 s after the last"), spreadOf(afterIdle),
                 QStringLiteral("ms"));

    // In and out again, so that every turn draws the whole file or half of it.
    std::vector<double> zooms;
    for (int i = 0; i < 10; ++i)
        zooms.push_back(millisecondsToPaint(plot, [plot, i] { turnWheel(plot, i % 2 == 0); }));
    reportFigure(QStringLiteral("chart repaint after a wheel zoom, whole window"), spreadOf(zooms),
                 QStringLiteral("ms"));

    RangeWindow range(context, window.chart(), window.options(), &window);
    range.show();
    QCoreApplication::processEvents();
    reportFigure(QStringLiteral("range dialog open with first rows shown"),
                 measureMilliseconds(5, [&] { openRangeDialog(context, range); }),
                 QStringLiteral("ms"));

    QCustomPlot* rangePlot = plotOf(range.chart());
    std::vector<double> replots;
    for (int i = 0; i < 5; ++i)
        replots.push_back(millisecondsToPaint(rangePlot, [&] { plotRange(range, 0, count - 1); }));
    reportFigure(QStringLiteral("range of all records re-plotted"), spreadOf(replots),
                 QStringLiteral("ms"));
}

const BenchGroup group("windows", benchWindows);

} // namespace
