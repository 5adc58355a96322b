#pragma once

#include "records/value_format.h"

#include <QtGlobal>
#include <array>
#include <string_view>

// Looks at sample values of a column to choose its format: the smallest
// that holds nearly all of them with room to spare for the values still
// to come, doubles when too many would be left out. The few it leaves out
// (a value of many decimals, one far out of range, a text of no plain
// form) are kept beside the column.
class ValueSurvey {
public:
    // A field's text, as the reader reads it.
    void take(std::string_view field);
    void take(double value);

    ValueFormat format() const;

private:
    // Up to this many decimals an integer form is worth it; beyond, few
    // values remain in its range.
    static constexpr int kMostDecimals = 6;

    void count(int decimals, double magnitude);

    qsizetype count_ = 0;
    qsizetype irregular_ = 0; // texts of no plain form, values of no decimal form
    // Values by their decimals (the last: more than kMostDecimals), and by
    // the digits of their whole part.
    std::array<qsizetype, kMostDecimals + 2> decimals_{};
    std::array<qsizetype, 17> wholeDigits_{};
};
