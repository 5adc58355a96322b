#pragma once

#include "records/record_set.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <string_view>

class QFile;

enum class RecordFileResult {
    Replaced,      // the file held records; they now fill the set
    NoRecords,     // read to its end without a record line; the set is as it was
    Unreadable,    // could not be opened or read to its end; the set is as it was
    Cancelled,     // stopped on request before its end; the set is as it was
    WrongEncoding, // UTF-16 text (see looksLikeUtf16), not read; the set is as it was
    OutOfMemory,   // no room in memory for the records read; the set is as it was
};

// How far a read went, so that a followed file is read on from there.
struct ReadExtent {
    qint64 size = 0;           // the file's bytes when read
    qint64 wholeLinesEnd = 0;  // just past the last line end read (its CR, and LF if any)
    bool openLastLine = false; // a record was read from a last line without its end
};

// What a caller on another thread sees of a read under way, how it stops
// it, and how far a growing file is read. All may be left as they are.
struct ReadWatch {
    // Set to true: the read stops at its next block, as Cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // Told how many of `total` bytes of reading are done; called from the
    // reading threads, possibly from two at once.
    std::function<void(qint64 done, qint64 total)> progress;
    // For a file that is followed while the recorder writes it: reading
    // stops after the last line end, so that a last line without one, most
    // likely half-written, is not taken for a record. Off, a last line
    // counts even without its end.
    bool wholeLinesOnly = false;
    // Reading starts at this offset, the start of a line: the records
    // appended to a followed file since it was read up to here.
    qint64 from = 0;
    // Told where the reading ended, when set (see ReadExtent).
    ReadExtent* extent = nullptr;
    // The memory the new records may take, when known: a file whose
    // records, as its first block foretells them, take more is not read
    // (OutOfMemory). `memoryNeed`, when set, is told that foretelling.
    std::optional<quint64> memoryRoom;
    quint64* memoryNeed = nullptr;
};

// Bytes at the start of a file that tell whether it is UTF-16 text.
constexpr qsizetype EncodingProbeBytes = 512;

// Whether the first bytes of a file (up to EncodingProbeBytes of them) are
// UTF-16 text: a byte-order mark (FF FE or FE FF) at the start; or, in
// every pair of bytes (two at least), a NUL in the same place and none in
// the other, as ASCII text in UTF-16 has them. A stray NUL, or text in a
// single-byte or multibyte encoding such as Big5, is no UTF-16.
bool looksLikeUtf16(std::string_view start);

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
// processor core it may run on, fewer for a small file). Only regular files are read
// (see openRegularFile); others are Unreadable. UTF-16 text is not read
// (WrongEncoding): read byte by byte, its records would hold nothing but 0.
RecordFileResult readRecordFile(const QString& path, RecordSet& records, int pieces = 0,
                                const ReadWatch& watch = {});

// The same reading of a regular file already open, of `size` bytes: bytes
// added later are not read, and a file cut short meanwhile is Unreadable.
RecordFileResult readOpenRecordFile(QFile& file, qint64 size, RecordSet& records, int pieces = 0,
                                    const ReadWatch& watch = {});

// The same reading of `bytes` in memory, as if they were a file's whole
// content, taken `blockBytes` at a time where a file's are taken
// RecordFileBlockBytes at a time.
RecordFileResult readRecordBytes(std::string_view bytes, RecordSet& records, int pieces = 0,
                                 const ReadWatch& watch = {},
                                 qsizetype blockBytes = RecordFileBlockBytes);
