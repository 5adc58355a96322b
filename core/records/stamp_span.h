#pragma once

#include "records/column_exceptions.h"
#include "records/indexed_iterator.h"
#include "records/time_stamp.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

// A record's time stamp held in 32 bits: seconds from a base of the file's
// own, or one of two marks.
using NarrowStamp = std::int32_t;
// kNoTime.
constexpr NarrowStamp kNarrowNoTime = std::numeric_limits<NarrowStamp>::min();
// A stamp too far from the base, held in the column's exceptions instead.
constexpr NarrowStamp kNarrowFar = kNarrowNoTime + 1;

// Where a view's stamps lie, and how element i of it is read.
struct StampSource {
    const TimeStamp* wide = nullptr;
    const NarrowStamp* narrow = nullptr;
    TimeStamp base = 0;
    const ColumnExceptions<TimeStamp>* far = nullptr; // indexed from `first` back
    qsizetype first = 0;

    TimeStamp operator[](size_t i) const
    {
        if (wide)
            return wide[i];
        const NarrowStamp n = narrow[i];
        if (n > kNarrowFar)
            return base + n;
        if (n == kNarrowNoTime)
            return kNoTime;
        return *far->find(first + static_cast<qsizetype>(i));
    }
    StampSource from(size_t offset) const
    {
        StampSource part = *this;
        if (wide) {
            part.wide = wide + offset;
        } else {
            part.narrow = narrow + offset;
            part.first = first + static_cast<qsizetype>(offset);
        }
        return part;
    }
};

// A read-only view of time stamps, one per record: either plain stamps or
// a compact column's narrow ones with their base and exceptions. Reads as a
// std::span<const TimeStamp> does, by value.
class StampSpan {
public:
    StampSpan() = default;
    StampSpan(std::span<const TimeStamp> wide) : size_(wide.size()) { source_.wide = wide.data(); }
    template <typename Allocator>
    StampSpan(const std::vector<TimeStamp, Allocator>& wide)
        : StampSpan(std::span<const TimeStamp>(wide))
    {
    }
    // Stamps of the column's elements [first, first + size): its narrow
    // ones from `narrow` on, `far` indexed from the column's start.
    StampSpan(const NarrowStamp* narrow, size_t size, TimeStamp base,
              const ColumnExceptions<TimeStamp>* far, qsizetype first)
        : source_{nullptr, narrow, base, far, first}, size_(size)
    {
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TimeStamp operator[](size_t i) const { return source_[i]; }
    TimeStamp front() const { return source_[0]; }
    TimeStamp back() const { return source_[size_ - 1]; }

    StampSpan subspan(size_t offset, size_t count = std::dynamic_extent) const
    {
        StampSpan part;
        part.source_ = source_.from(offset);
        part.size_ = count == std::dynamic_extent ? size_ - offset : count;
        return part;
    }

    using Iterator = IndexedIterator<StampSpan, TimeStamp>;
    Iterator begin() const;
    Iterator end() const;

private:
    StampSource source_;
    size_t size_ = 0;
};

inline StampSpan::Iterator StampSpan::begin() const
{
    return {*this, 0};
}
inline StampSpan::Iterator StampSpan::end() const
{
    return {*this, static_cast<std::ptrdiff_t>(size_)};
}
