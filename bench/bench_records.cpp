#include "bench_support.h"
#include "loading/record_loader.h"
#include "records/line_reader.h"
#include "records/record_document.h"
#include "records/record_file.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <utility>

namespace {

void loadOrDie(const QString& path, RecordSet& records, int pieces)
{
    if (readRecordFile(path, records, pieces) != RecordFileResult::Replaced)
        qFatal("cannot read %s", qPrintable(path));
}

// Reports the throughput of each run of `work` over a file of `megabytes`,
// on the wall clock and on the CPU time of all threads: the machine is
// shared, and the wall clock alone cannot tell a slow load from a busy
// machine. `afterEach`, when given, runs after each run, untimed.
void reportThroughput(const QString& name, double megabytes, int runs,
                      const std::function<void()>& work,
                      const std::function<void()>& afterEach = {})
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpuBefore = processCpuMilliseconds();
        timer.start();
        work();
        wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(processCpuMilliseconds() - cpuBefore);
        if (afterEach)
            afterEach();
    }
    const auto rate = [megabytes](const Spread& time) {
        return Spread{megabytes / (time.median / 1000), megabytes / (time.max / 1000),
                      megabytes / (time.min / 1000), time.runs};
    };
    reportFigure(name, rate(spreadOf(wall)), QStringLiteral("MB/s"));
    reportFigure(name + QStringLiteral(" on CPU time"), rate(spreadOf(cpu)),
                 QStringLiteral("MB/s"));
}

// Loads `path` as a pick in the main window does and returns once the
// document holds its records.
void loadAsPicked(RecordLoader& loader, const QString& path)
{
    QEventLoop loop;
    const auto done = QObject::connect(&loader, &RecordLoader::finished, &loop, &QEventLoop::quit);
    const auto failed = QObject::connect(&loader, &RecordLoader::failed, &loop, [&path] {
        qFatal("the loader could not read %s", qPrintable(path));
    });
    loader.start(path);
    loop.exec();
    QObject::disconnect(done);
    QObject::disconnect(failed);
}

// Waits until resident memory is below `bound`, for the set that the
// loader frees on its own thread after the new one is shown.
void waitForResidentBelow(qint64 bound)
{
    QElapsedTimer timer;
    timer.start();
    while (residentBytes() > bound && timer.elapsed() < 60000)
        QThread::msleep(10);
}

// The peak of the program's own way of replacing the records shown: the
// loader reads the new file beside the shown set, the document swaps them,
// and the loader's thread frees the old set afterwards.
void benchReplacementPeak(const QString& path, const std::function<double(qint64)>& perRecord)
{
    RecordDocument document;
    RecordLoader loader(document);
    const qint64 before = residentBytes();
    loadAsPicked(loader, path);
    const qint64 oneSet = residentBytes() - before;
    std::vector<double> peaks, ratios;
    for (int i = 0; i < 3; ++i) {
        resetPeakResident();
        loadAsPicked(loader, path);
        const qint64 peak = peakResidentBytes() - before;
        peaks.push_back(perRecord(peak));
        ratios.push_back(static_cast<double>(peak) / static_cast<double>(2 * oneSet));
        waitForResidentBelow(before + oneSet + oneSet / 10);
    }
    reportFigure(QStringLiteral("record set peak while a new file replaces the shown one"),
                 spreadOf(peaks), QStringLiteral("bytes/record"));
    reportFigure(
        QStringLiteral("record set peak while a new file replaces the shown one / two record sets"),
        spreadOf(ratios), QStringLiteral("x"));
}

void benchRecords()
{
    const qsizetype count = benchRecordCount();
    const QString path = benchRecordFile(count);
    const double megabytes = static_cast<double>(QFileInfo(path).size()) / 1e6;
    const auto perRecord = [count](qint64 bytes) {
        return static_cast<double>(bytes) / static_cast<double>(count);
    };

    // Memory first, in this fresh process: the first load over an empty
    // start, and its peak.
    RecordSet records;
    const qint64 before = residentBytes();
    resetPeakResident();
    loadOrDie(path, records, 0);
    reportFigure(QStringLiteral("record set memory, first load"),
                 perRecord(residentBytes() - before), QStringLiteral("bytes/record"));
    reportFigure(QStringLiteral("record set peak during first load"),
                 perRecord(peakResidentBytes() - before), QStringLiteral("bytes/record"));
    reportFigure(QStringLiteral("record set capacity"), perRecord(records.memoryUsed()),
                 QStringLiteral("bytes/record"));

    // Reads as the program's loader makes them: into a set of their own
    // while the records shown stay, which are let go of afterwards (the
    // loader's thread frees them once the new ones are shown), untimed.
    const int runs = repeatsAtSize(9);
    RecordSet fresh;
    const auto showFresh = [&records, &fresh] { records = std::exchange(fresh, RecordSet()); };
    reportThroughput(
        QStringLiteral("parse throughput, all cores"), megabytes, runs,
        [&] { loadOrDie(path, fresh, 0); }, showFresh);
    reportThroughput(
        QStringLiteral("parse throughput, one thread"), megabytes, runs,
        [&] { loadOrDie(path, fresh, 1); }, showFresh);
    // The line reader of the spreadsheet export and the settings files.
    reportThroughput(QStringLiteral("line read throughput, line reader"), megabytes,
                     repeatsAtSize(5), [&path] {
                         LineReader reader;
                         reader.open(path);
                         std::string_view line;
                         while (reader.next(line)) {
                         }
                     });

    // Each load reads into fresh memory and frees the set it replaces.
    loadOrDie(path, records, 0);
    reportResidentGrowth(QStringLiteral("loads"), [&] { loadOrDie(path, records, 0); });

    records = RecordSet();
    benchReplacementPeak(path, perRecord);
}

const BenchGroup group("record files", benchRecords);

} // namespace
