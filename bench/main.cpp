// Speed and memory figures of QM820_VEriz. Usage:
//   qm820_bench [--sizes N[,N...]] [group ...]
//   qm820_bench N [group ...]          (one size)
// Sizes are record counts (1000000 unless told otherwise); the groups
// (record files, chart, windows, spreadsheet export, folders) default to all. Each
// group runs once per size in a fresh process of its own.
// Prints one line per figure: the median of several runs with their least
// and greatest.
#include "bench_support.h"
#include "display_server.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Set in the group processes that the first one starts.
constexpr auto OneGroupOption = "--one";

// The group that times what the user waits for on a display: run offscreen,
// it runs on an Xvfb of the benchmark's own, as the offscreen platform
// leaves out the pixels' way to the screen.
constexpr auto WindowsGroup = "windows";

int runEachInItsOwnProcess(const QList<qsizetype>& sizes, QStringList groups)
{
    if (groups.isEmpty())
        groups = benchGroupNames();
    // One scratch folder for all, so that each record file is written once;
    // a folder named beforehand keeps them from run to run (100,000,000
    // records take 6 GB and minutes to write).
    QTemporaryDir scratch;
    if (qEnvironmentVariableIsEmpty(BenchFolderVariable))
        qputenv(BenchFolderVariable, scratch.path().toLocal8Bit());
    DisplayServer display;
    const bool onDisplay = QGuiApplication::platformName() == QLatin1String("xcb");
    for (const qsizetype size : sizes) {
        for (const QString& group : groups) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            if (group == QLatin1String(WindowsGroup) && !onDisplay) {
                if (display.start())
                    child.setProcessEnvironment(display.environment());
                else
                    std::fprintf(stderr, "no Xvfb: the windows group runs offscreen\n");
            }
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(OneGroupOption), QString::number(size), group});
            if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                std::fprintf(stderr, "group %s failed at %lld records\n", qPrintable(group),
                             static_cast<long long>(size));
                return 1;
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == QLatin1String(OneGroupOption) && args.size() == 3) {
        setBenchRecordCount(args[1].toLongLong());
        runBenchGroups({args[2]});
        return 0;
    }

    QList<qsizetype> sizes{1000000};
    if (args.size() >= 2 && args.first() == QLatin1String("--sizes")) {
        sizes.clear();
        for (const QString& size : args[1].split(QLatin1Char(',')))
            sizes.append(size.toLongLong());
        args = args.mid(2);
    } else if (!args.isEmpty() && args.first().toLongLong() > 0) {
        sizes = {args.takeFirst().toLongLong()};
    }
    for (const qsizetype size : sizes) {
        if (size <= 0) {
            std::fprintf(stderr, "sizes are record counts above 0\n");
            return 2;
        }
    }
    return runEachInItsOwnProcess(sizes, args);
}
