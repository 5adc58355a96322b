#pragma once

#include "records/column_exceptions.h"
#include "records/uncleared_allocator.h"
#include "records/value_encoder.h"
#include "records/value_format.h"
#include "records/value_span.h"

#include <cstddef>
#include <vector>

// The values of one series in the compact form its file allows: integers
// of the format's decimals, each the value times 10^decimals, or doubles.
// A value the form cannot hold exactly is kept beside the column, its
// element marked by the type's minimum, so every value reads back bit for
// bit as it was put. resize() leaves new elements unset.
class ValueColumn {
public:
    ValueColumn() = default;
    explicit ValueColumn(ValueFormat format) : format_(format) {}

    ValueFormat format() const { return format_; }
    qsizetype size() const { return static_cast<qsizetype>(bytes_.size() / elementBytes()); }
    bool empty() const { return bytes_.empty(); }
    qsizetype capacity() const
    {
        return static_cast<qsizetype>(bytes_.capacity() / elementBytes());
    }
    size_t elementBytes() const { return format_.elementBytes(); }

    ValueSpan span() const
    {
        return {bytes_.data(), format_, static_cast<size_t>(size()), &misfits_, 0};
    }
    operator ValueSpan() const { return span(); }
    const void* data() const { return bytes_.data(); }
    double operator[](qsizetype k) const { return span()[static_cast<size_t>(k)]; }
    double back() const { return span().back(); }
    ValueSpan::Iterator begin() const { return span().begin(); }
    ValueSpan::Iterator end() const { return span().end(); }

    void reserve(qsizetype count) { bytes_.reserve(static_cast<size_t>(count) * elementBytes()); }
    void resize(qsizetype count);
    void swap(ValueColumn& other) noexcept;

    void push_back(double value);
    // Appends `more`, each value put in this column's form.
    void append(ValueSpan more);
    void append(const ValueColumn& more);

    // Whether appending `more` keeps the values kept beside the column few.
    bool holdsWell(const ValueColumn& more) const;
    // Puts every value, these and those of `more`, in a form that holds them
    // all, with room for `room` values.
    void widenFor(const ValueColumn& more, qsizetype room);

    // Element k's bytes, for the reader that fills the column in place.
    std::byte* elementAt(qsizetype k)
    {
        return bytes_.data() + static_cast<size_t>(k) * elementBytes();
    }
    ColumnExceptions<double>& misfits() { return misfits_; }
    const ColumnExceptions<double>& misfits() const { return misfits_; }

    qsizetype memoryUsed() const
    {
        return static_cast<qsizetype>(bytes_.capacity()) + misfits_.memoryUsed();
    }

    // Equal values, element by element (as doubles compare).
    friend bool operator==(const ValueColumn& a, const ValueColumn& b);

private:
    // Writes element k; a value without a raw element is kept beside.
    void put(qsizetype k, const ValueEncoder& encoder, double value);

    ValueFormat format_;
    std::vector<std::byte, UnclearedAllocator<std::byte>> bytes_;
    ColumnExceptions<double> misfits_;
};

// The reader moves the elements of any column by their bytes.
inline std::byte* elementAt(ValueColumn& column, qsizetype k)
{
    return column.elementAt(k);
}
inline size_t elementBytes(const ValueColumn& column)
{
    return column.elementBytes();
}
inline ValueColumn emptyLike(const ValueColumn& column)
{
    return ValueColumn(column.format());
}
