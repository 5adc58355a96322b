#include "records/value_span.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr int kInt16Values = 1 << 16;
constexpr int kInt16Lowest = std::numeric_limits<qint16>::min();

// The double of each 16-bit element with `decimals` decimals, from the
// lowest element on: the very double its division gives, looked up for
// less than the division costs. Made once per decimal count, on whichever
// thread needs it first (half a megabyte each).
const double* int16Doubles(int decimals)
{
    static std::array<std::once_flag, kMaxValueDecimals + 1> made;
    static std::array<std::vector<double>, kMaxValueDecimals + 1> tables;
    const auto index = static_cast<size_t>(decimals);
    std::call_once(made[index], [index] {
        std::vector<double>& table = tables[index];
        table.reserve(kInt16Values);
        for (int k = 0; k < kInt16Values; ++k)
            table.push_back(static_cast<double>(k + kInt16Lowest) / kPowersOfTen[index]);
    });
    return tables[index].data();
}

// Whether every element lies in the 16-bit range.
template <typename Raw> bool fitsInt16(const Raw* raw, size_t count)
{
    if constexpr (sizeof(Raw) == sizeof(qint16)) {
        return true;
    } else {
        Raw low = 0;
        Raw high = 0;
        for (size_t k = 0; k < count; ++k) {
            low = std::min(low, raw[k]);
            high = std::max(high, raw[k]);
        }
        return low >= kInt16Lowest && high <= std::numeric_limits<qint16>::max();
    }
}

template <typename Raw>
void decodeRaw(const Raw* raw, size_t count, int decimals, const ColumnExceptions<double>* misfits,
               qsizetype offset, double* out)
{
    if (fitsInt16(raw, count)) {
        const double* const doubles = int16Doubles(decimals);
        for (size_t k = 0; k < count; ++k)
            out[k] = doubles[static_cast<size_t>(int(raw[k]) - kInt16Lowest)];
    } else {
        // One division each, which the compiler does several at a time.
        const double scale = kPowersOfTen[decimals];
        for (size_t k = 0; k < count; ++k)
            out[k] = static_cast<double>(raw[k]) / scale;
    }
    if (!misfits || misfits->isEmpty())
        return;
    for (size_t k = 0; k < count; ++k) {
        if (raw[k] == std::numeric_limits<Raw>::min())
            out[k] = *misfits->find(offset + static_cast<qsizetype>(k));
    }
}

} // namespace

void ValueSpan::decode(size_t from, size_t count, double* out) const
{
    const qsizetype offset = offset_ + static_cast<qsizetype>(from);
    switch (format_.form) {
    case ValueForm::Int16:
        decodeRaw(static_cast<const qint16*>(data_) + from, count, format_.decimals, misfits_,
                  offset, out);
        return;
    case ValueForm::Int32:
        decodeRaw(static_cast<const qint32*>(data_) + from, count, format_.decimals, misfits_,
                  offset, out);
        return;
    case ValueForm::Double:
        break;
    }
    if (count > 0)
        std::memcpy(out, static_cast<const double*>(data_) + from, count * sizeof(double));
}
