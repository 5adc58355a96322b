/*
 * Grows, joins and converts a column whose bytes hold 16-bit or 32-bit integers or doubles, with
 * the values an integer form cannot hold kept beside it by element index. Single values and spans
 * pass through put(), which encodes one element at a time; a column of the same format is joined
 * by its bytes. A caller can ask holdsWell() before an append and, on a no, call widenFor() to
 * move the column to a newly surveyed format.
 */
#include "records/value_column.h"

#include "records/value_survey.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Values decoded at a time when they move between forms.
constexpr size_t kChunk = 256;

// Writes the element of `value` at `at`, the column's element `k`: its raw
// integer, or the mark of a misfit, the value then kept in `misfits`.
template <typename Raw>
void putRaw(std::byte* at, qsizetype k, const ValueEncoder& encoder, double value,
            ColumnExceptions<double>& misfits)
{
    qint64 raw = 0;
    // With 2 decimals 21.57 becomes 2157. The minimum is free to serve as the mark because
    // encode() stops at largestRaw(), 32767 for 16 bits.
    if (!encoder.encode(value, raw)) {
        raw = std::numeric_limits<Raw>::min();
        misfits.append(k, value);
    }
    const auto element = static_cast<Raw>(raw);
    std::memcpy(at, &element, sizeof element);
}

} // namespace

void ValueColumn::resize(qsizetype count)
{
    // Misfits past the new end go too, or a later element at the same index could find an old
    // value.
    misfits_.truncate(count);
    bytes_.resize(static_cast<size_t>(count) * elementBytes());
}

void ValueColumn::swap(ValueColumn& other) noexcept
{
    std::swap(format_, other.format_);
    bytes_.swap(other.bytes_);
    std::swap(misfits_, other.misfits_);
}

void ValueColumn::put(qsizetype k, const ValueEncoder& encoder, double value)
{
    std::byte* const at = elementAt(k);
    switch (format_.form) {
    case ValueForm::Double:
        std::memcpy(at, &value, sizeof value);
        return;
    case ValueForm::Int16:
        putRaw<qint16>(at, k, encoder, value, misfits_);
        return;
    case ValueForm::Int32:
        putRaw<qint32>(at, k, encoder, value, misfits_);
        return;
    }
}

void ValueColumn::push_back(double value)
{
    // Read before the bytes grow, so that it is the index of the new element.
    const qsizetype k = size();
    bytes_.resize(bytes_.size() + elementBytes());
    put(k, ValueEncoder(format_), value);
}

void ValueColumn::append(ValueSpan more)
{
    const qsizetype first = size();
    resize(first + static_cast<qsizetype>(more.size()));
    const ValueEncoder encoder(format_);
    double values[kChunk];
    for (size_t from = 0; from < more.size(); from += kChunk) {
        const size_t count = std::min(kChunk, more.size() - from);
        more.decode(from, count, values);
        for (size_t k = 0; k < count; ++k)
            put(first + static_cast<qsizetype>(from + k), encoder, values[k]);
    }
}

void ValueColumn::append(const ValueColumn& more)
{
    // Raw integers mean the same only under equal decimals and width; otherwise each value is
    // decoded and encoded anew.
    if (more.format_ != format_) {
        append(more.span());
        return;
    }
    const qsizetype first = size();
    bytes_.insert(bytes_.end(), more.bytes_.begin(), more.bytes_.end());
    // The marks came along with the bytes, so their values must follow under the new indexes:
    // element 3 of `more` is now first + 3.
    misfits_.appendShifted(more.misfits_, first);
}

bool ValueColumn::holdsWell(const ValueColumn& more) const
{
    // Counts the misfits the joined column would have. With 2560 values in all, up to 10 + 64 = 74
    // are accepted.
    qsizetype misfits = misfits_.size();
    if (more.format_ == format_ || format_.form == ValueForm::Double) {
        misfits += more.format_ == format_ ? more.misfits_.size() : 0;
    } else {
        const ValueEncoder encoder(format_);
        qint64 raw = 0;
        for (const double value : more)
            misfits += encoder.encode(value, raw) ? 0 : 1;
    }
    // A few odd values in a thousand cost less than a wider form.
    return misfits <= (size() + more.size()) / 256 + 64;
}

// Both columns are surveyed, but just this one's values are moved; those of `more` shape the
// format and remain to be appended.
void ValueColumn::widenFor(const ValueColumn& more, qsizetype room)
{
    ValueSurvey survey;
    for (const double value : *this)
        survey.take(value);
    for (const double value : more)
        survey.take(value);
    ValueColumn wider(survey.format());
    wider.reserve(room);
    wider.append(span());
    swap(wider);
}

bool operator==(const ValueColumn& a, const ValueColumn& b)
{
    // The sizes go first because std::equal reads as many elements of b as a has. Formats may
    // differ; NaN equals nothing, and 0 equals -0.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
