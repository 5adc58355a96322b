// Figures of a big data folder: how long the main window takes to list a
// folder of 100,000 record files, how long its event loop stalls
// meanwhile, and what following that folder costs while nothing changes.
#include "bench_support.h"
#include "main_window.h"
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

namespace {

constexpr int kFiles = 100000;

// The folder, written once into the scratch folder and reused.
QString bigFolder()
{
    const QString folder = QDir(qEnvironmentVariable(BenchFolderVariable, QDir::tempPath()))
                               .filePath(QStringLiteral("folder_%1").arg(kFiles));
    const QDir dir(folder);
    if (dir.exists(QStringLiteral("done")))
        return folder;
    QDir().mkpath(folder);
    for (int i = 0; i < kFiles; ++i) {
        QFile file(dir.filePath(QStringLiteral("r%1.DAT").arg(i, 6, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write("1\t2024/03/01\t08:00:00\t25.0\t24.5\t0\t60.0\t55.0\t0\r\n");
    }
    QFile(dir.filePath(QStringLiteral("done"))).open(QIODevice::WriteOnly);
    return folder;
}

void benchFolders()
{
    const QString folder = bigFolder();
    QTemporaryDir programFolder;
    writeBenchFolderConfig(programFolder.path(), folder);
    DesktopServices services(programFolder.path(), folder);

    std::vector<double> listed, stalls;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        MainWindow window(services.context());
        window.show();
        // From here a timer that should fire every 10 ms tells how long the
        // event loop was away.
        qint64 lastTick = clock.elapsed();
        qint64 longestStall = 0;
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
            longestStall = std::max(longestStall, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });
        ticks.start();
        const auto* list = window.findChild<QListWidget*>(QStringLiteral("fileList"));
        while (list->count() < kFiles)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        listed.push_back(static_cast<double>(clock.elapsed()));
        stalls.push_back(static_cast<double>(std::max(longestStall, clock.elapsed() - lastTick)));
        ticks.stop();
        if (run > 0)
            continue;
        // Idle: the window shown, the list full, nothing changing. The
        // first seconds may list the folder once more, as it changed just
        // before it was listed (within its change time's tick).
        for (const QString& when : {QStringLiteral("first 5 s"), QStringLiteral("next 5 s")}) {
            const double cpuBefore = processCpuMilliseconds();
            QElapsedTimer idle;
            idle.start();
            QEventLoop loop;
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
            const double share = 100.0 * (processCpuMilliseconds() - cpuBefore) /
                                 static_cast<double>(idle.elapsed());
            reportFigure(QStringLiteral("folder of 100,000 files: CPU while idle (%1)").arg(when),
                         share, QStringLiteral("% of a core"));
        }
    }
    reportFigure(QStringLiteral("folder of 100,000 files: listed (window made to list shown)"),
                 spreadOf(listed), QStringLiteral("ms"));
    reportFigure(QStringLiteral("folder of 100,000 files: longest event-loop stall while listing"),
                 spreadOf(stalls), QStringLiteral("ms"));
}

const BenchGroup group("folders", benchFolders);

} // namespace
