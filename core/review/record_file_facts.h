#pragma once

#include "records/record_set.h"

#include <QString>
#include <optional>

// What a report tells of one record file, so that a reader can check that
// it was made from the very file in hand: its name, size and SHA-256, and
// what its records hold in time.
struct RecordFileFacts {
    QString name; // without its folder
    qint64 size = 0;
    QString sha256; // 64 lowercase hex digits
    qsizetype records = 0;
    QString firstTime; // labels of the first and the last record with a time
    QString lastTime;
    qint64 usualStep = 0;     // seconds
    GapTotals gaps;           // gaps in the recording and steps back in time
    qsizetype duplicates = 0; // records with the same time as the record before
};

// The size and SHA-256 of the file's bytes; none when it cannot be read.
struct FileDigest {
    qint64 size = 0;
    QString sha256;
};
std::optional<FileDigest> fileDigestOf(const QString& path);

// The facts of `records` [first, end) of a record set whose gaps are
// found, for the file of that digest: the records of one file, alone or
// among others joined.
RecordFileFacts recordFileFactsOf(const QString& name, const FileDigest& digest,
                                  const RecordSet& records, qsizetype first, qsizetype end);
