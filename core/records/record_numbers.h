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
    // The same with the number of its first field (see numberOf). Inline
    // for the usual field, plain digits that go on from the last record.
    void appendField(std::string_view field)
    {
        if (!continuesLastRunInDigits(field))
            append(numberOf(field));
        else
            ++size_;
    }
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
    // Whether `field` is plain digits whose number does; false for any
    // other field, which numberOf() then reads.
    bool continuesLastRunInDigits(std::string_view field) const
    {
        if (runs_.empty() || field.empty() || field.size() > kMaxDigits)
            return false;
        const Run& last = runs_.back();
        if (last.number == kNoNumber)
            return false;
        qint64 number = 0;
        for (const char c : field) {
            const auto digit = static_cast<unsigned char>(c - '0');
            if (digit > 9)
                return false;
            number = number * 10 + digit;
        }
        return number == last.number + (size_ - last.first);
    }

    // More digits could overflow.
    static constexpr size_t kMaxDigits = 18;

    std::vector<Run> runs_;
    qsizetype size_ = 0;
};
