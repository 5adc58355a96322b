#pragma once

#include "records/record_set.h"

#include <QString>
#include <atomic>
#include <functional>

class QFile;

enum class RecordFileResult {
    Replaced,   // the file held records; they now fill the set
    NoRecords,  // read to its end without a record line; the set is as it was
    Unreadable, // could not be opened or read to its end; the set is as it was
    Cancelled,  // stopped on request before its end; the set is as it was
};

// What a caller on another thread sees of a read under way, and how it
// stops it. Both may be left empty.
struct ReadWatch {
    // Set to true: the read stops at its next block, as Cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // Told how many of `total` bytes of reading are done; called from the
    // reading threads, possibly from two at once.
    std::function<void(qint64 done, qint64 total)> progress;
};

// Bytes of the file a reading thread takes at a time into a buffer of its
// own: few enough to stay in the core's cache while they are taken apart.
// Copying them from the system's file cache costs less than mapping the
// file: the first touch of each mapped page is dear (on virtual machines
// most of all), and a copy into the same small buffer touches no new page.
constexpr qsizetype RecordFileBlockBytes = qsizetype(256) << 10;

// Reads the record file at `path`: one record per line, fields separated by
// TABs (number, date, time, then the six series in series order). A line
// without a TAB is no record. The time label is the date, a blank and the
// time, or empty when the line has no time field; a missing or unreadable
// value is 0; fields after the ninth are ignored.
// `records` is replaced as a whole only when the file held at least one
// record, and otherwise left exactly as it was; the new records are read
// aside, so that for a while both are held.
// The file is read in `pieces` stretches side by side (0: one per
// processor core, fewer for a small file). Only regular files are read
// (see openRegularFile); others are Unreadable.
RecordFileResult readRecordFile(const QString& path, RecordSet& records, int pieces = 0,
                                const ReadWatch& watch = {});

// The same reading of a regular file already open, of `size` bytes: bytes
// added later are not read, and a file cut short meanwhile is Unreadable.
RecordFileResult readOpenRecordFile(QFile& file, qint64 size, RecordSet& records, int pieces = 0,
                                    const ReadWatch& watch = {});
