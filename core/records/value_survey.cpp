/*
 * Tallies sample values by their decimals and by the digits of their whole part, then picks the
 * narrowest integer format that leaves few enough out, or doubles. Texts and doubles feed the same
 * tallies, which format() reads without changing them, so sampling may go on after it.
 */
#include "records/value_survey.h"

#include "records/text_number.h"

#include <algorithm>
#include <cmath>
#include <numeric>

void ValueSurvey::count(int decimals, double magnitude)
{
    ++decimals_[static_cast<size_t>(std::min(decimals, kMostDecimals + 1))];
    size_t digits = 0;
    // 0.5 has 0 digits, 1 has 1 and 250 has 3; the last slot takes whatever is larger.
    for (double whole = 1.0; digits + 1 < wholeDigits_.size() && magnitude >= whole; whole *= 10)
        ++digits;
    ++wholeDigits_[digits];
}

void ValueSurvey::take(std::string_view field)
{
    ++count_;
    if (field.empty()) { // a field the line lacks reads 0
        count(0, 0.0);
        return;
    }
    PlainNumber number;
    if (!scanPlainNumber(field, number) || (number.negative && number.digits == 0)) {
        ++irregular_;
        return;
    }
    count(number.fractionDigits,
          static_cast<double>(number.digits) / kPowersOfTen[number.fractionDigits]);
}

void ValueSurvey::take(double value)
{
    ++count_;
    const double magnitude = std::fabs(value);
    // Written as a negation so that NaN counts as irregular too.
    if (!(magnitude < 1e15) || (value == 0 && std::signbit(value))) {
        ++irregular_;
        return;
    }
    int decimals = 0;
    // Finds the fewest decimals that give back the very same double: 21.5 stops at 1, while 0.1 +
    // 0.2 runs to 7, the slot for too many.
    while (decimals <= kMostDecimals &&
           std::nearbyint(value * kPowersOfTen[decimals]) / kPowersOfTen[decimals] != value)
        ++decimals;
    count(decimals, magnitude);
}

ValueFormat ValueSurvey::format() const
{
    // A value in 64 may be left out by the decimals and one by the range;
    // a sixteenth in all is still cheaper kept beside the column.
    const qsizetype few = count_ / 64;
    const auto beyond = [](const auto& counts, size_t first) {
        return first >= counts.size()
                   ? qsizetype(0)
                   : std::accumulate(counts.begin() + static_cast<std::ptrdiff_t>(first),
                                     counts.end(), qsizetype(0));
    };
    int decimals = 0;
    while (decimals <= kMostDecimals && beyond(decimals_, static_cast<size_t>(decimals) + 1) > few)
        ++decimals;
    if (count_ == 0 || decimals > kMostDecimals)
        return {};
    const qsizetype tooPrecise = beyond(decimals_, static_cast<size_t>(decimals) + 1);
    // Digits of the integer elements below half the range: 10^4 < 2^14,
    // 10^9 < 2^30.
    for (const auto& [form, digits] : {std::pair{ValueForm::Int16, 4}, {ValueForm::Int32, 9}}) {
        // With 1 decimal, 16 bits leave 4 - 1 = 3 whole digits, so values from 1000 on are too
        // large. With more decimals than digits the index is meaningless, and the next test
        // rejects the form.
        const qsizetype tooLarge = beyond(wholeDigits_, static_cast<size_t>(digits - decimals) + 1);
        if (digits >= decimals && tooLarge <= few &&
            irregular_ + tooPrecise + tooLarge <= count_ / 16)
            return {form, decimals};
    }
    return {};
}
