#include "records/value_survey.h"

#include "records/text_number.h"

#include <algorithm>
#include <cmath>

namespace {

// Up to this many decimals an integer form is worth it; beyond, few
// values remain in its range.
constexpr int kMostDecimals = 6;

} // namespace

void ValueSurvey::take(std::string_view field)
{
    ++count_;
    PlainNumber number;
    if (!scanPlainNumber(field, number) || (number.negative && number.digits == 0)) {
        ++irregular_;
        return;
    }
    decimals_ = std::max(decimals_, number.fractionDigits);
    largest_ = std::max(largest_,
                        static_cast<double>(number.digits) / kPowersOfTen[number.fractionDigits]);
}

void ValueSurvey::take(double value)
{
    ++count_;
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15) || (value == 0 && std::signbit(value))) {
        ++irregular_;
        return;
    }
    for (int decimals = 0; decimals <= kMostDecimals; ++decimals) {
        const double scale = kPowersOfTen[decimals];
        if (std::nearbyint(value * scale) / scale == value) {
            decimals_ = std::max(decimals_, decimals);
            largest_ = std::max(largest_, magnitude);
            return;
        }
    }
    ++irregular_;
}

ValueFormat ValueSurvey::format() const
{
    // A sixteenth of odd values is still cheaper kept beside the column.
    if (count_ == 0 || irregular_ > count_ / 16 || decimals_ > kMostDecimals)
        return {};
    // Half the range is left for larger values later in the file.
    const double scaled = largest_ * kPowersOfTen[decimals_];
    if (scaled <= 0x3FFF)
        return {ValueForm::Int16, decimals_};
    if (scaled <= 0x3FFFFFFF)
        return {ValueForm::Int32, decimals_};
    return {};
}
