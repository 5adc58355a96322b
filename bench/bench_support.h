#pragma once

#include <QString>
#include <functional>
#include <vector>

// The benchmark's shared tools. Each bench_*.cpp registers one group of
// figures with a static BenchGroup; main() runs them all in order.
struct BenchGroup {
    BenchGroup(const char* name, std::function<void()> run);
};

// Median of several runs of `work`, in milliseconds.
double medianMilliseconds(int runs, const std::function<void()>& work);

// Prints one figure as "name: value unit".
void reportFigure(const QString& name, double value, const QString& unit);

// Writes a record file of `records` lines (about 60 bytes each) into the
// benchmark's scratch folder and returns its path; the same size is
// written once and reused.
QString benchRecordFile(qsizetype records);

// Resident memory of this process in bytes.
qint64 residentBytes();

// Record count for the big figures (1,000,000 unless told otherwise).
qsizetype benchRecordCount();
