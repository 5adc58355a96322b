#pragma once

#include "records/record_file.h"

#include <QString>
#include <QStringList>
#include <vector>

// One file of the records shown, and where its records lie among them.
struct JoinedFile {
    QString path;
    QString name; // the file's name as a person reads it
    qsizetype firstRecord = 0;
    qsizetype count = 0;
    qint64 bytes = 0; // the file's size when read

    friend bool operator==(const JoinedFile&, const JoinedFile&) = default;
};

// The files the records shown were read from, in record order: one for a
// file read alone, several for files joined. Any record maps back to its
// file, and its record number is that of the record set (RecordNumbers).
struct JoinedFiles {
    std::vector<JoinedFile> files;

    // The file of `path` read alone, with `count` records.
    static JoinedFiles single(const QString& path, qsizetype count);

    bool isEmpty() const { return files.empty(); }
    bool isJoin() const { return files.size() > 1; }
    // The file that holds record `record`; -1 when none does.
    qsizetype fileOf(qsizetype record) const;
    // The paths in record order.
    QStringList paths() const;
    // The last file's records were followed by `more` records.
    void grow(qsizetype more);

    friend bool operator==(const JoinedFiles&, const JoinedFiles&) = default;
};

// Names the file and the record number of record `record`, "day1.DAT  No. 12"
// (translated); the number left out where the record has none.
QString recordOriginText(const JoinedFiles& files, const RecordNumbers& numbers, qsizetype record);

// The names of the files that hold records first..last: up to three by
// name, more as the first and the last with their count; empty for none.
QString fileNamesText(const JoinedFiles& files, qsizetype first, qsizetype last);

// How a join of files ended: `result` as for one file; for a file that
// failed (Unreadable, WrongEncoding, OutOfMemory), `failedPath` names it;
// it is empty when the joined records found no room in memory.
struct JoinOutcome {
    RecordFileResult result = RecordFileResult::Replaced;
    QString failedPath;
};

// Reads the record files `paths` into one record set, the files in time
// order: ordered by the first time stamp of each, the earlier first (files
// of one time keep the order of `paths`); files without any time stamp
// cannot be placed in time and follow the others in the order of `paths`.
// A file without a record line is left out; none with one: NoRecords. A
// file that fails fails the join. The gaps are found over the joined
// records with `rule`, so the step from one file to the next is a gap
// where the rule says it is one. `records` and `files` are replaced only
// when the join succeeds (Replaced). Progress is told over all files;
// watch.extent is told where the last file in time order was read to.
JoinOutcome joinRecordFiles(const QStringList& paths, RecordSet& records, JoinedFiles& files,
                            const GapRule& rule = {}, const ReadWatch& watch = {});
