/*
 * Reads several record files one after another, merges their records into one set in time order
 * and keeps a table telling which stretch of records came from which file. joinRecordFiles reads
 * each file into a set of its own, sorts these by first time stamp, then has them appended one by
 * one while the table is filled. The lookups rely on that table ascending by first record: fileOf
 * searches it by halves, and the text functions turn record indexes into file names through it.
 */
#include "records/record_join.h"

#include "records/file_name.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <new>

namespace {

// A file read, and the first of its time stamps.
struct ReadFile {
    QString path;
    qint64 bytes = 0;
    RecordSet records;
    // The sort key; stays kNoTime when no record of the file has a time stamp.
    TimeStamp firstTime = kNoTime;
    // Kept for each file, because which one comes last in time is known only after the sort.
    ReadExtent extent;
};

TimeStamp firstTimeOf(const RecordSet& records)
{
    // Records without a time are passed over, so a file whose first lines lack one is still placed
    // by its first stamp.
    const auto found = std::find_if(records.timeStamps.begin(), records.timeStamps.end(),
                                    [](TimeStamp stamp) { return stamp != kNoTime; });
    return found == records.timeStamps.end() ? kNoTime : *found;
}

// Puts the files in time order (see joinRecordFiles).
void sortByTime(std::vector<ReadFile>& read)
{
    std::stable_sort(read.begin(), read.end(), [](const ReadFile& a, const ReadFile& b) {
        // Files without a time go last whatever the value of kNoTime. Two of them compare as
        // equal, so the stable sort keeps them in path order.
        if (a.firstTime == kNoTime || b.firstTime == kNoTime)
            return a.firstTime != kNoTime && b.firstTime == kNoTime;
        return a.firstTime < b.firstTime;
    });
}

// The records of all files, in their order, into one set.
RecordSet concatenate(std::vector<ReadFile>& read, const GapRule& rule, JoinedFiles& files)
{
    // Summed first so that the room for all files is reserved once, before any records are
    // appended.
    qsizetype total = 0;
    qsizetype keptLabels = 0;
    qsizetype labelBytes = 0;
    for (const ReadFile& file : read) {
        total += file.records.size();
        keptLabels += file.records.timeLabel.keptCount();
        labelBytes += file.records.timeLabel.memoryUsed();
    }
    RecordSet joined;
    for (size_t s = 0; s < SeriesCount; ++s) {
        // The format is settled over all files before the column is made. `read` must not be empty
        // here; joinRecordFiles returns earlier when it is.
        ValueFormat format = read.front().records.values[s].format();
        for (const ReadFile& file : read)
            format = widerFormat(format, file.records.values[s].format());
        joined.values[s] = ValueColumn(format);
        joined.values[s].reserve(total);
    }
    joined.timeStamps.reserve(static_cast<size_t>(total));
    joined.timeLabel.reserveKept(keptLabels, labelBytes);
    for (ReadFile& file : read) {
        // joined.size() is taken before the append, so it is the index of this file's first
        // record: files of 100 and 50 records start at 0 and 100.
        files.files.push_back({file.path, displayFileName(QFileInfo(file.path).fileName()),
                               joined.size(), file.records.size(), file.bytes});
        joined.append(file.records, rule);
        file.records = RecordSet(); // each file's own copy goes as soon as it is taken
    }
    // Measured against the usual step of all files, not only of the first.
    joined.findGaps(rule);
    return joined;
}

} // namespace

JoinedFiles JoinedFiles::single(const QString& path, qsizetype count)
{
    JoinedFiles joined;
    joined.files.push_back(
        {path, displayFileName(QFileInfo(path).fileName()), 0, count, QFileInfo(path).size()});
    return joined;
}

qsizetype JoinedFiles::fileOf(qsizetype record) const
{
    // Finds the first file that starts after the record; the one before it is the only candidate.
    // With files at 0 and 100 of 100 and 50 records, record 99 gives 0, and record 150 lies past
    // the end and gives -1.
    const auto after = std::upper_bound(
        files.begin(), files.end(), record,
        [](qsizetype at, const JoinedFile& file) { return at < file.firstRecord; });
    if (after == files.begin())
        return -1;
    const auto& file = *(after - 1);
    return record < file.firstRecord + file.count ? (after - 1) - files.begin() : -1;
}

QStringList JoinedFiles::paths() const
{
    QStringList paths;
    for (const JoinedFile& file : files)
        paths.append(file.path);
    return paths;
}

void JoinedFiles::grow(qsizetype more)
{
    // Only the last file can grow without shifting the first record of another.
    if (!files.empty())
        files.back().count += more;
}

QString recordOriginText(const JoinedFiles& files, const RecordNumbers& numbers, qsizetype record)
{
    const qsizetype file = files.fileOf(record);
    if (file < 0)
        return {};
    const QString& name = files.files[static_cast<size_t>(file)].name;
    // The size is checked first because at() takes only records below it.
    const qint64 number = record < numbers.size() ? numbers.at(record) : RecordNumbers::kNoNumber;
    if (number == RecordNumbers::kNoNumber)
        return name;
    return QCoreApplication::translate("RecordOrigin", "%1  編號 %2").arg(name).arg(number);
}

QString fileNamesText(const JoinedFiles& files, qsizetype first, qsizetype last)
{
    const qsizetype from = files.fileOf(first);
    const qsizetype to = files.fileOf(last);
    // The second test also catches a last record that no file holds, as its -1 is below `from`.
    if (from < 0 || to < from)
        return {};
    constexpr qsizetype kNamesListed = 3;
    const auto nameAt = [&files](qsizetype k) { return files.files[static_cast<size_t>(k)].name; };
    // Files 0 to 2 differ by 2 and are all named; files 0 to 3 differ by 3 and are shortened, with
    // a count of 4.
    if (to - from >= kNamesListed)
        return QCoreApplication::translate("RecordOrigin", "%1 – %2 (%3 個檔案)")
            .arg(nameAt(from), nameAt(to))
            .arg(to - from + 1);
    QStringList names;
    for (qsizetype k = from; k <= to; ++k)
        names.append(nameAt(k));
    return names.join(QStringLiteral(", "));
}

JoinOutcome joinRecordFiles(const QStringList& paths, RecordSet& records, JoinedFiles& files,
                            const GapRule& rule, const ReadWatch& watch)
{
    // Sizes are taken before any reading, so that the first progress report already has the full
    // total.
    std::vector<qint64> sizes;
    qint64 totalBytes = 0;
    for (const QString& path : paths) {
        sizes.push_back(QFileInfo(path).size());
        totalBytes += sizes.back();
    }
    std::vector<ReadFile> read;
    qint64 bytesBefore = 0;
    for (qsizetype k = 0; k < paths.size(); ++k) {
        ReadFile file{paths[k], sizes[k], {}, kNoTime, {}};
        ReadWatch fileWatch = watch;
        fileWatch.extent = &file.extent;
        if (watch.progress) {
            fileWatch.progress = [&watch, bytesBefore, totalBytes, size = sizes[k]](qint64 done,
                                                                                    qint64 total) {
                // The reader's progress is scaled to the file's size: with files of 100 and 300
                // bytes, the second half read reports 100 + 150 of 400.
                const double share =
                    total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
                watch.progress(bytesBefore + static_cast<qint64>(share * static_cast<double>(size)),
                               totalBytes);
            };
        }
        const RecordFileResult result = readRecordFile(paths[k], file.records, 0, fileWatch);
        // Added before the result is looked at, so a file without records still moves the progress
        // on.
        bytesBefore += sizes[k];
        if (result == RecordFileResult::NoRecords)
            continue;
        // A cancelled read is no file's fault, so it names no path.
        if (result != RecordFileResult::Replaced)
            return {result, result == RecordFileResult::Cancelled ? QString() : paths[k]};
        file.firstTime = firstTimeOf(file.records);
        read.push_back(std::move(file));
    }
    if (read.empty())
        return {RecordFileResult::NoRecords, {}};
    sortByTime(read);
    if (watch.extent)
        *watch.extent = read.back().extent;
    try {
        // Built aside, so that running out of memory while joining leaves the caller's records and
        // table as they were.
        JoinedFiles joinedFiles;
        RecordSet joined = concatenate(read, rule, joinedFiles);
        records = std::move(joined);
        files = std::move(joinedFiles);
    } catch (const std::bad_alloc&) {
        return {RecordFileResult::OutOfMemory, {}}; // no one file's fault
    }
    return {};
}
