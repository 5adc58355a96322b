#pragma once

#include "records/column_exceptions.h"
#include "records/indexed_iterator.h"
#include "records/text_number.h"
#include "records/value_format.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

// A view of values held in any form: a value column's integer elements
// (those that did not fit kept beside them), or plain doubles. Reads give
// the double each element stands for. The viewed memory must outlive it.
class ValueSpan {
public:
    using Iterator = IndexedIterator<ValueSpan, double>;

    ValueSpan() = default;
    ValueSpan(std::span<const double> values) : data_(values.data()), size_(values.size()) {}
    template <typename Allocator>
    ValueSpan(const std::vector<double, Allocator>& values)
        : ValueSpan(std::span<const double>(values))
    {
    }
    // `size` elements of `format` from `data` on; element k's misfit, if
    // any, is misfits' element offset + k.
    ValueSpan(const void* data, ValueFormat format, size_t size,
              const ColumnExceptions<double>* misfits, qsizetype offset)
        : data_(data), size_(size), format_(format), misfits_(misfits), offset_(offset)
    {
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Where the elements lie, in whatever form.
    const void* data() const { return data_; }

    double operator[](size_t k) const
    {
        switch (format_.form) {
        case ValueForm::Int16:
            return valueOf(static_cast<const qint16*>(data_)[k], k);
        case ValueForm::Int32:
            return valueOf(static_cast<const qint32*>(data_)[k], k);
        case ValueForm::Double:
            break;
        }
        return static_cast<const double*>(data_)[k];
    }
    double back() const { return (*this)[size_ - 1]; }

    ValueSpan subspan(size_t offset, size_t count = std::dynamic_extent) const
    {
        const size_t length = count == std::dynamic_extent ? size_ - offset : count;
        return {static_cast<const std::byte*>(data_) + offset * format_.elementBytes(), format_,
                length, misfits_, offset_ + static_cast<qsizetype>(offset)};
    }

    // Writes values [from, from + count) to `out`.
    void decode(size_t from, size_t count, double* out) const;

    // The values themselves when they are held as doubles; null otherwise.
    const double* doubles() const
    {
        return format_.form == ValueForm::Double ? static_cast<const double*>(data_) : nullptr;
    }

    Iterator begin() const;
    Iterator end() const;

private:
    template <typename Raw> double valueOf(Raw raw, size_t k) const
    {
        if (raw == std::numeric_limits<Raw>::min())
            return *misfits_->find(offset_ + static_cast<qsizetype>(k));
        return static_cast<double>(raw) / kPowersOfTen[format_.decimals];
    }

    const void* data_ = nullptr;
    size_t size_ = 0;
    ValueFormat format_;
    const ColumnExceptions<double>* misfits_ = nullptr;
    qsizetype offset_ = 0;
};

inline ValueSpan::Iterator ValueSpan::begin() const
{
    return {*this, 0};
}
inline ValueSpan::Iterator ValueSpan::end() const
{
    return {*this, static_cast<std::ptrdiff_t>(size_)};
}
