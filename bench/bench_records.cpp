#include "bench/bench_support.h"
#include "records/line_reader.h"
#include "records/record_file.h"

#include <QFileInfo>
#include <ctime>

namespace {

// Bytes the set holds in its arrays, unused room included.
qint64 capacityBytes(const RecordSet& records)
{
    qint64 bytes = records.timeLabel.memoryUsed();
    for (const auto& series : records.values)
        bytes += static_cast<qint64>(series.capacity() * sizeof(double));
    return bytes;
}

// CPU time of this thread: the machine is shared, and the wall-clock
// figures alone cannot tell a slow load from a busy machine.
double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void loadOrDie(const QString& path, RecordSet& records)
{
    if (ReadRecordFile(path, records) != RecordFileResult::Replaced)
        qFatal("cannot read %s", qPrintable(path));
}

void benchRecords()
{
    const qsizetype count = benchRecordCount();
    const QString path = benchRecordFile(count);
    const double megabytes = static_cast<double>(QFileInfo(path).size()) / 1e6;

    // Memory first, while the heap holds nothing of earlier loads.
    {
        const qint64 before = residentBytes();
        RecordSet records;
        loadOrDie(path, records);
        const qint64 growth = residentBytes() - before;
        reportFigure(QStringLiteral("record set memory"), static_cast<double>(growth) / count,
                     QStringLiteral("bytes/record"));
        reportFigure(QStringLiteral("record set capacity"),
                     static_cast<double>(capacityBytes(records)) / count,
                     QStringLiteral("bytes/record"));
    }

    // The lines alone, to tell reading from taking lines apart.
    const double lineMs = medianMilliseconds(5, [&path] {
        LineReader reader;
        reader.open(path);
        std::string_view line;
        while (reader.next(line)) {
        }
    });
    reportFigure(QStringLiteral("line read throughput"), megabytes / (lineMs / 1000),
                 QStringLiteral("MB/s"));

    // A load as the program does it: the new set replaces the previous one.
    RecordSet records;
    const int runs = 5;
    const double cpuBefore = threadCpuMilliseconds();
    const double parseMs =
        medianMilliseconds(runs, [&path, &records] { loadOrDie(path, records); });
    const double cpuMs = (threadCpuMilliseconds() - cpuBefore) / runs;
    reportFigure(QStringLiteral("parse throughput"), megabytes / (parseMs / 1000),
                 QStringLiteral("MB/s"));
    reportFigure(QStringLiteral("parse rate"), static_cast<double>(count) / (parseMs / 1000),
                 QStringLiteral("records/s"));
    reportFigure(QStringLiteral("parse throughput on CPU time (mean)"), megabytes / (cpuMs / 1000),
                 QStringLiteral("MB/s"));
}

const BenchGroup group("record files", benchRecords);

} // namespace
