#pragma once

#include "records/text_number.h"
#include "records/value_format.h"

#include <array>
#include <cmath>

// Turns values into the integer elements of a column's format: the raw
// integer whose quotient by 10^decimals is the very double textToNumber
// gives. Both are exact below 2^53 and the quotient is correctly rounded,
// so a plain number of fewer decimals scaled up to the format's divides to
// the same double as its own digits do.
class ValueEncoder {
public:
    explicit ValueEncoder(ValueFormat format) : format_(format)
    {
        if (format.form == ValueForm::Double)
            return;
        quint64 scale = 1;
        for (int fraction = format.decimals; fraction >= 0; --fraction, scale *= 10) {
            scales_[static_cast<size_t>(fraction)] = scale;
            limits_[static_cast<size_t>(fraction)] = format.largestRaw() / scale;
        }
    }

    ValueFormat format() const { return format_; }

    // The raw element of `value`; false when the format holds no element
    // that decodes to it bit for bit (-0, too many decimals, out of range,
    // NaN).
    bool encode(double value, qint64& raw) const
    {
        const double scale = kPowersOfTen[format_.decimals];
        const double rounded = std::nearbyint(value * scale);
        if (!(std::fabs(rounded) <= static_cast<double>(format_.largestRaw())) ||
            rounded / scale != value || (rounded == 0 && std::signbit(value)))
            return false;
        raw = static_cast<qint64>(rounded);
        return true;
    }

    // The raw element of the number `field` reads; false when there is
    // none, and then `value` is what it reads.
    bool encode(std::string_view field, qint64& raw, double& value) const
    {
        PlainNumber number;
        if (scanPlainNumber(field, number) && number.fractionDigits <= format_.decimals) {
            const auto fraction = static_cast<size_t>(number.fractionDigits);
            // "-0" reads -0, which no integer decodes to.
            if (number.digits <= limits_[fraction] && !(number.negative && number.digits == 0)) {
                const auto magnitude = static_cast<qint64>(number.digits * scales_[fraction]);
                raw = number.negative ? -magnitude : magnitude;
                return true;
            }
        }
        value = textToNumber(field);
        return encode(value, raw);
    }

private:
    ValueFormat format_;
    // By the field's fraction digits: what scales its digits to the
    // format's decimals, and the most digits that then stay in range.
    std::array<quint64, kMaxValueDecimals + 1> scales_{};
    std::array<quint64, kMaxValueDecimals + 1> limits_{};
};
