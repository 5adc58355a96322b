#pragma once

#include "records/column_exceptions.h"
#include "records/stamp_span.h"
#include "records/uncleared_allocator.h"

#include <vector>

// Narrow stamps of a column; resize() leaves new ones unset.
using NarrowStamps = std::vector<NarrowStamp, UnclearedAllocator<NarrowStamp>>;

// The time stamps of a record set in four bytes each: seconds from a base,
// chosen once the first stamp is known, with the few stamps more than some
// 68 years from it kept exactly beside them.
class CompactStamps {
public:
    CompactStamps() = default;
    // The column of `narrow` stamps from `base`, those marked far in `far`.
    CompactStamps(TimeStamp base, NarrowStamps&& narrow, ColumnExceptions<TimeStamp>&& far)
        : base_(base), hasBase_(true), narrow_(std::move(narrow)), far_(std::move(far))
    {
    }

    // The narrow form of `stamp` from `base`; kNarrowFar when it lies too far.
    static NarrowStamp narrowed(TimeStamp stamp, TimeStamp base)
    {
        if (stamp == kNoTime)
            return kNarrowNoTime;
        // Stamps come from dates of four-digit years, so this cannot overflow.
        const TimeStamp offset = stamp - base;
        return offset > kNarrowFar && offset <= std::numeric_limits<NarrowStamp>::max()
                   ? static_cast<NarrowStamp>(offset)
                   : kNarrowFar;
    }

    size_t size() const { return narrow_.size(); }
    bool empty() const { return narrow_.empty(); }
    size_t capacity() const { return narrow_.capacity(); }
    TimeStamp operator[](size_t i) const { return view()[i]; }
    StampSpan view() const { return {narrow_.data(), narrow_.size(), base_, &far_, 0}; }
    operator StampSpan() const { return view(); }
    StampSpan::Iterator begin() const { return view().begin(); }
    StampSpan::Iterator end() const { return view().end(); }

    void reserve(size_t count) { narrow_.reserve(count); }
    void push_back(TimeStamp stamp);
    // Appends the stamps of `more`, told from this column's base.
    void append(const CompactStamps& more);

    qsizetype memoryUsed() const
    {
        return static_cast<qsizetype>(narrow_.capacity()) * qsizetype(sizeof(NarrowStamp)) +
               far_.memoryUsed();
    }

    friend bool operator==(const CompactStamps& a, const CompactStamps& b);

private:
    TimeStamp base_ = 0;
    bool hasBase_ = false; // set by the first stamp that is not kNoTime
    NarrowStamps narrow_;
    ColumnExceptions<TimeStamp> far_;
};
