// Figures of a record file followed while a recorder appends to it: the
// main window shows a copy of the benchmark's file, to which records are
// appended one at a time as a recorder writes them.
#include "bench_support.h"
#include "chart/chart_view.h"
#include "main_window.h"
#include "records/record_document.h"
#include "wiring/desktop_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {

// CPU time of the calling thread, in milliseconds.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Appends record `number` to the file, in one write, as a recorder does.
void appendRecord(const QString& path, qsizetype number)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        qFatal("cannot append to %s", qPrintable(path));
    const int second = static_cast<int>(number % 86400);
    file.write(QStringLiteral("%1\t2024/04/01\t%2:%3:%4\t25.5\t24.5\t%5\t60.0\t55.5\t40\r\n")
                   .arg(number)
                   .arg(second / 3600, 2, 10, QLatin1Char('0'))
                   .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                   .arg(second % 60, 2, 10, QLatin1Char('0'))
                   .arg(number % 100)
                   .toLatin1());
}

// Runs the event loop until the document holds `count` records and what
// that posted (the chart's replot and paint) is done; the loop sleeps
// while it waits, so that waiting costs no CPU time.
void showUntil(const RecordDocument& document, qsizetype count)
{
    QEventLoop loop;
    const auto check = [&] {
        if (document.records().size() >= count)
            loop.quit();
    };
    QObject::connect(&document, &RecordDocument::replaced, &loop, check);
    QObject::connect(&document, &RecordDocument::appended, &loop, check);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop,
                     [] { qFatal("the appended record was never shown"); });
    limit.start(60000);
    if (document.records().size() < count)
        loop.exec();
    QCoreApplication::processEvents();
}

// Runs the event loop, asleep while nothing happens, for `milliseconds`.
void runEventsFor(qint64 milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(milliseconds, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

void benchFollowing()
{
    const qsizetype count = benchRecordCount();
    QTemporaryDir programFolder;
    QTemporaryDir dataFolder;
    const QString path = QDir(dataFolder.path()).filePath(QStringLiteral("grow.DAT"));
    if (!QFile::copy(benchRecordFile(count), path))
        qFatal("cannot copy the record file");
    writeBenchFolderConfig(programFolder.path(), dataFolder.path());

    DesktopServices services(programFolder.path(), dataFolder.path());
    const AppContext& context = services.context();
    MainWindow window(context);
    window.show();
    auto* const fileList = window.findChild<QListWidget*>(QStringLiteral("fileList"));
    // The folder is listed beside the event loop.
    while (fileList->count() < 1)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    fileList->setCurrentRow(0);
    const RecordDocument& document = *context.document;
    showUntil(document, count);
    while (!window.isEnabled())
        runEventsFor(50);

    // A record at a time, each shown before the next: the GUI thread's own
    // CPU time from the record written to the chart painted, and the wall
    // time.
    qsizetype records = count;
    std::vector<double> guiTime, shownAfter;
    for (int i = 0; i < 15; ++i) {
        appendRecord(path, ++records);
        const double cpuBefore = threadCpuMilliseconds();
        QElapsedTimer wall;
        wall.start();
        showUntil(document, records);
        guiTime.push_back(threadCpuMilliseconds() - cpuBefore);
        shownAfter.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
    }
    reportFigure(QStringLiteral("following: GUI-thread time per appended record"),
                 spreadOf(guiTime), QStringLiteral("ms"));
    reportFigure(QStringLiteral("following: line end to chart shown"), spreadOf(shownAfter),
                 QStringLiteral("ms"));

    // A recorder's pace, a record a second: the whole process's CPU time
    // (every thread) over the seconds, as a share of one core.
    constexpr int kSeconds = 5;
    const double cpuBefore = processCpuMilliseconds();
    QElapsedTimer wall;
    wall.start();
    for (int second = 1; second <= kSeconds; ++second) {
        appendRecord(path, ++records);
        runEventsFor(second * 1000 - wall.elapsed());
    }
    const double share =
        (processCpuMilliseconds() - cpuBefore) / static_cast<double>(wall.elapsed());
    if (document.records().size() < records - 1)
        qFatal("the appended records were not shown");
    reportFigure(QStringLiteral("following: CPU share, 1 record/s"), 100.0 * share,
                 QStringLiteral("% of one core"));
}

const BenchGroup group("following", benchFollowing);

} // namespace
