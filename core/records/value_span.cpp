#include "records/value_span.h"

#include <cstring>

namespace {

template <typename Raw>
void decodeRaw(const Raw* raw, size_t count, int decimals, const ColumnExceptions<double>* misfits,
               qsizetype offset, double* out)
{
    // One division each, which the compiler does several at a time.
    const double scale = kPowersOfTen[decimals];
    for (size_t k = 0; k < count; ++k)
        out[k] = static_cast<double>(raw[k]) / scale;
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
