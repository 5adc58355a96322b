#pragma once

#include "records/column_exceptions.h"
#include "records/time_stamp.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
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

// Steps through the stamps of a StampSpan, for the standard algorithms.
class StampIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = TimeStamp;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = TimeStamp;

    StampIterator() = default;
    StampIterator(const StampSource& source, std::ptrdiff_t at) : source_(source), at_(at) {}

    TimeStamp operator*() const { return source_[static_cast<size_t>(at_)]; }
    TimeStamp operator[](std::ptrdiff_t n) const { return source_[static_cast<size_t>(at_ + n)]; }

    StampIterator& operator++()
    {
        ++at_;
        return *this;
    }
    StampIterator operator++(int)
    {
        StampIterator was = *this;
        ++at_;
        return was;
    }
    StampIterator& operator--()
    {
        --at_;
        return *this;
    }
    StampIterator operator--(int)
    {
        StampIterator was = *this;
        --at_;
        return was;
    }
    StampIterator& operator+=(std::ptrdiff_t n)
    {
        at_ += n;
        return *this;
    }
    StampIterator& operator-=(std::ptrdiff_t n)
    {
        at_ -= n;
        return *this;
    }
    friend StampIterator operator+(StampIterator it, std::ptrdiff_t n) { return it += n; }
    friend StampIterator operator+(std::ptrdiff_t n, StampIterator it) { return it += n; }
    friend StampIterator operator-(StampIterator it, std::ptrdiff_t n) { return it -= n; }
    friend std::ptrdiff_t operator-(const StampIterator& a, const StampIterator& b)
    {
        return a.at_ - b.at_;
    }
    friend bool operator==(const StampIterator& a, const StampIterator& b)
    {
        return a.at_ == b.at_;
    }
    friend auto operator<=>(const StampIterator& a, const StampIterator& b)
    {
        return a.at_ <=> b.at_;
    }

private:
    StampSource source_;
    std::ptrdiff_t at_ = 0;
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

    StampIterator begin() const { return {source_, 0}; }
    StampIterator end() const { return {source_, static_cast<std::ptrdiff_t>(size_)}; }

private:
    StampSource source_;
    size_t size_ = 0;
};
