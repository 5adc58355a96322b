#pragma once

#include <QtGlobal>
#include <limits>
#include <string_view>
#include <vector>

// The record number of each record (the first field, as the recorder wrote
// it), kept as runs that count up by one: a file numbered 1, 2, 3, ...
// costs one run whatever its length, a set of joined files one run per
// file, and only numbers that jump cost a run each.
class RecordNumbers {
public:
    // The mark of a record whose first field is no whole number.
    static constexpr qint64 kNoNumber = std::numeric_limits<qint64>::min();

    // The number of the first field: digits with an optional sign, blanks
    // around them allowed; kNoNumber for anything else.
    static qint64 numberOf(std::string_view field);

    qsizetype size() const { return size_; }
    void clear()
    {
        runs_.clear();
        size_ = 0;
    }
    // Numbers the record after the last.
    void append(qint64 number);
    // Numbers the records of `more` after these.
    void appendNumbers(const RecordNumbers& more);
    // The number of record `record`, which must be below size().
    qint64 at(qsizetype record) const;
    // Runs held: what the numbers cost.
    qsizetype runCount() const { return static_cast<qsizetype>(runs_.size()); }

private:
    struct Run {
        qsizetype first; // record
        qint64 number;   // of that record; kNoNumber for a run of records without one
    };
    // Whether `number` continues the last run at record size_.
    bool continuesLastRun(qint64 number) const;

    std::vector<Run> runs_;
    qsizetype size_ = 0;
};
