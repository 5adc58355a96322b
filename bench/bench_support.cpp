/*
 * Runs registered benchmark groups and gives them what they measure with: timing, memory and CPU
 * readings, printed figures and generated record files. BenchGroup constructors fill one list
 * during static initialisation, and runBenchGroups later walks it in the order of registration.
 * The record count is process-wide state read by the group header and by repeatsAtSize, so it has
 * to be set before the groups run. Record files are generated on first request and found again by
 * name in a folder that several processes can share.
 */
#include "bench_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

namespace {

std::vector<std::pair<const char*, std::function<void()>>>& groups()
{
    // Built on the first call, so a BenchGroup in another source file can register during static
    // initialisation, whichever file is initialised first.
    static std::vector<std::pair<const char*, std::function<void()>>> all;
    return all;
}

qsizetype g_recordCount = 1000000;

QString loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    // Keeps the first three space-separated fields: "0.52 0.58 0.59 1/389 12345" becomes "0.52
    // 0.58 0.59".
    return load.open(QIODevice::ReadOnly)
               ? QString::fromLatin1(load.readAll()).section(QLatin1Char(' '), 0, 2)
               : QStringLiteral("unknown");
}

} // namespace

BenchGroup::BenchGroup(const char* name, std::function<void()> run)
{
    // The name is kept as a pointer, so it must outlive the list, as a string literal does.
    groups().emplace_back(name, std::move(run));
}

QStringList benchGroupNames()
{
    QStringList names;
    for (const auto& group : groups())
        names.append(QString::fromLatin1(group.first));
    return names;
}

void runBenchGroups(const QStringList& only)
{
    for (const auto& [name, run] : groups()) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(name)))
            continue;
        // The machine may be shared: the load tells how far to trust the wall clock.
        std::printf("# %s, %lld records (load average %s)\n", name,
                    static_cast<long long>(g_recordCount), qPrintable(loadAverage()));
        // Output to a pipe or file is buffered; flushing puts the header out before a long run,
        // and keeps it if the group aborts in qFatal.
        std::fflush(stdout);
        run();
    }
}

Spread spreadOf(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    // With an even number of samples this takes the upper of the two middle ones, without
    // averaging: index 2 of 4.
    return {samples[samples.size() / 2], samples.front(), samples.back(),
            static_cast<int>(samples.size())};
}

Spread measureMilliseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return spreadOf(std::move(times));
}

void reportFigure(const QString& name, const Spread& spread, const QString& unit)
{
    std::printf("%s: %.3f %s (min %.3f, max %.3f, %d runs)\n", qPrintable(name), spread.median,
                qPrintable(unit), spread.min, spread.max, spread.runs);
    std::fflush(stdout);
}

void reportFigure(const QString& name, double value, const QString& unit)
{
    std::printf("%s: %.3f %s (one run)\n", qPrintable(name), value, qPrintable(unit));
    std::fflush(stdout);
}

namespace {

// Records [first, last) as lines, record i on day dayOf(i) of March 2024,
// one record a second from midnight.
QByteArray benchLines(qsizetype first, qsizetype last, const std::function<int(qsizetype)>& dayOf)
{
    QByteArray lines;
    lines.reserve((last - first) * 64);
    // snprintf's return value is used as the line's length below, so a longer format must still
    // fit this buffer.
    char line[128];
    for (qsizetype i = first; i < last; ++i) {
        // The time of day wraps at midnight: record index 90061 gives second 3661, written
        // 01:01:01.
        const int second = static_cast<int>(i % 86400);
        const int length = std::snprintf(
            line, sizeof line,
            "%lld\t2024/03/%02d\t%02d:%02d:%02d\t%.1f\t%.1f\t%d\t%.1f\t%.1f\t%d\r\n",
            static_cast<long long>(i + 1), dayOf(i), second / 3600, second / 60 % 60, second % 60,
            25.0 + static_cast<double>(i % 50) / 10.0, 24.5 + static_cast<double>(i % 37) / 10.0,
            static_cast<int>(i % 100), 60.0, 55.0 + static_cast<double>(i % 91) / 10.0,
            static_cast<int>(i % 73));
        lines.append(line, length);
    }
    return lines;
}

// Writes `records` lines to `path`, whole or not at all (a run stopped
// halfway leaves no short file behind). The lines are formatted in blocks
// on all cores and written in order: 100,000,000 records take about a
// minute so, against many minutes on one thread.
void writeBenchRecords(const QString& path, qsizetype records,
                       const std::function<int(qsizetype)>& dayOf)
{
    // Opening for writing truncates, so a .part file left by a stopped run is simply overwritten.
    QFile file(path + QStringLiteral(".part"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    constexpr qsizetype BlockRecords = 1 << 18;
    const auto threads = static_cast<qsizetype>(std::max(1, QThread::idealThreadCount()));
    std::vector<QByteArray> blocks(static_cast<size_t>(threads));
    // Each round formats one block per thread, then writes them, so memory is bounded by the
    // thread count, not the file size. With 4 threads, 1,000,000 records take one round: three
    // blocks of 262,144 and one of 213,568.
    for (qsizetype start = 0; start < records; start += threads * BlockRecords) {
        std::vector<std::thread> formatters;
        for (qsizetype t = 0; t < threads; ++t) {
            // Clamping both ends gives threads past the end an empty range. Their blocks become
            // empty too, replacing the previous round's lines, which would otherwise be written
            // twice.
            const qsizetype first = std::min(records, start + t * BlockRecords);
            const qsizetype last = std::min(records, first + BlockRecords);
            // Each thread assigns its own element of blocks, so no lock is needed, but dayOf is
            // called from several threads at once and must allow that. The loop's values are
            // captured by copy because they change while the threads run.
            formatters.emplace_back([&blocks, t, first, last, &dayOf] {
                blocks[static_cast<size_t>(t)] = benchLines(first, last, dayOf);
            });
        }
        for (auto& formatter : formatters)
            formatter.join();
        for (const QByteArray& block : blocks) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
        }
    }
    // Brings out errors of buffered writes before the file gets its final name.
    if (!file.flush())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    // QFile::rename does not overwrite an existing file, so callers check that path is absent
    // first.
    if (!file.rename(path))
        qFatal("cannot write %s", qPrintable(path));
}

QString benchFolder()
{
    return qEnvironmentVariable(BenchFolderVariable, QDir::tempPath());
}

} // namespace

QString benchRecordFile(qsizetype records)
{
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("bench_%1.DAT").arg(records));
    // A file is reused by its name alone, so a kept folder still serves old lines after a change
    // to benchLines. Days advance every 86,400 records and return to 1 after 28, at record index
    // 2,419,200, which keeps each date valid.
    if (!QFile::exists(path))
        writeBenchRecords(path, records,
                          [](qsizetype i) { return static_cast<int>(1 + (i / 86400) % 28); });
    return path;
}

QString benchDailyFile(int day)
{
    const QString path =
        QDir(benchFolder())
            .filePath(QStringLiteral("bench_day_%1.DAT").arg(day, 2, 10, QChar(u'0')));
    if (!QFile::exists(path))
        writeBenchRecords(path, 86400, [day](qsizetype) { return day; });
    return path;
}

void reportResidentGrowth(const QString& what, const std::function<void()>& step)
{
    const int repeats = repeatsAtSize(20);
    // The baseline is taken without a warm-up, so what the first step allocates and keeps counts
    // as growth unless the caller ran the step before.
    const qint64 settled = residentBytes();
    for (int i = 0; i < repeats; ++i)
        step();
    const qint64 after = residentBytes();
    reportFigure(QStringLiteral("resident growth over %1 repeated %2 (%3 MB before, %4 MB after)")
                     .arg(repeats)
                     .arg(what)
                     .arg(static_cast<double>(settled) / 1e6, 0, 'f', 1)
                     .arg(static_cast<double>(after) / 1e6, 0, 'f', 1),
                 static_cast<double>(after - settled) / 1e6, QStringLiteral("MB"));
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The second field is resident memory in pages, counted here as 4096 bytes each: 1200 pages
    // give 4,915,200 bytes.
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // VmHWM is the kernel's high-water mark of resident memory, given in units of 1024 bytes.
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : 0;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here sets VmHWM back to the current resident size. If the file cannot be
    // opened, the old peak stays.
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double processCpuMilliseconds()
{
    // Time of threads running in parallel adds up, so the result can exceed the elapsed time.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

qsizetype benchRecordCount()
{
    return g_recordCount;
}

void setBenchRecordCount(qsizetype count)
{
    g_recordCount = count;
}

int repeatsAtSize(int usual)
{
    constexpr qsizetype kUsualUpTo = 10000000;
    if (g_recordCount <= kUsualUpTo)
        return usual;
    // For 20 usual runs, 40,000,000 records give 5, and 100,000,000 give 2, which the next line
    // raises to 3. A usual count below 3 is kept, not raised.
    const auto fewer = static_cast<int>(usual * kUsualUpTo / g_recordCount);
    return std::max(fewer, std::min(usual, 3));
}

void writeBenchFolderConfig(const QString& programFolder, const QString& dataFolder)
{
    QFile folderCfg(QDir(programFolder).filePath(QStringLiteral("Folder.CFG")));
    if (!folderCfg.open(QIODevice::WriteOnly))
        qFatal("cannot write Folder.CFG");
    // The file is closed as folderCfg goes out of scope, so its content is complete once this
    // returns.
    folderCfg.write(dataFolder.toLocal8Bit() + "\r\n");
}
