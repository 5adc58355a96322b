#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The benchmark's shared tools. Each bench_*.cpp registers one group of
// figures with a static BenchGroup; each group runs in a process of its
// own, so that no group's memory figures see what another left behind.
struct BenchGroup {
    BenchGroup(const char* name, std::function<void()> run);
};
QStringList benchGroupNames();
void runBenchGroups(const QStringList& only);

// Median, least and greatest of several measurements.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
    int runs = 0;
};
Spread spreadOf(std::vector<double> samples);

// Milliseconds of each of several runs of `work`.
Spread measureMilliseconds(int runs, const std::function<void()>& work);

// Prints one figure as "name: median unit (min .. max, n runs)"; a single
// measurement as "name: value unit (one run)".
void reportFigure(const QString& name, const Spread& spread, const QString& unit);
void reportFigure(const QString& name, double value, const QString& unit);

// Writes a record file of `records` lines (about 58 bytes each) into the
// benchmark's scratch folder and returns its path; the same size is
// written once and reused, by every group's process.
QString benchRecordFile(qsizetype records);
// The same for a daily file of 86,400 records, one a second from midnight
// on day `day` (1 to 31) of March 2024, numbered from 1.
QString benchDailyFile(int day);
// The scratch folder the group processes share, named by this variable.
inline constexpr const char* BenchFolderVariable = "QM820_BENCH_FOLDER";

// Writes the Folder.CFG that points a main window made over
// `programFolder` at `dataFolder`.
void writeBenchFolderConfig(const QString& programFolder, const QString& dataFolder);

// Resident memory of this process in bytes, the highest since the last
// reset, and a reset of that highest to what is resident now.
qint64 residentBytes();
qint64 peakResidentBytes();
void resetPeakResident();

// Reports how far resident memory grows over repeated runs of `step` (20,
// fewer above 10,000,000 records), as "resident growth over N repeated
// <what>", with the sizes before and after.
void reportResidentGrowth(const QString& what, const std::function<void()>& step);

// CPU time of all threads of this process, in milliseconds.
double processCpuMilliseconds();

// Record count for the big figures.
qsizetype benchRecordCount();
void setBenchRecordCount(qsizetype count);
// How often to repeat a measurement done `usual` times up to 10,000,000
// records: as often up to there, above that so much less often that a run
// over the file takes about as long in all, but at least 3 times, so that
// 100,000,000 records take minutes, not an hour.
int repeatsAtSize(int usual);
