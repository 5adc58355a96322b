#pragma once

#include <QtGlobal>
#include <cstddef>
#include <initializer_list>

// How a value column holds its elements: as 16- or 32-bit integers that
// are the values times 10^decimals, or as doubles.
enum class ValueForm : quint8 { Int16, Int32, Double };

struct ValueFormat {
    ValueForm form = ValueForm::Double;
    int decimals = 0; // 0..9; 0 for doubles

    bool operator==(const ValueFormat&) const = default;

    size_t elementBytes() const
    {
        return form == ValueForm::Int16 ? 2 : form == ValueForm::Int32 ? 4 : 8;
    }
    // The largest magnitude of an integer element; the type's minimum marks
    // an element whose value is kept beside the column.
    quint64 largestRaw() const { return form == ValueForm::Int16 ? 0x7FFF : 0x7FFFFFFF; }
};

// The largest decimal count an integer form takes.
inline constexpr int kMaxValueDecimals = 9;

// The smallest format that holds every element of formats `a` and `b`:
// the larger decimal count, and a range that takes the larger elements of
// either scaled to it.
inline ValueFormat widerFormat(ValueFormat a, ValueFormat b)
{
    if (a.form == ValueForm::Double || b.form == ValueForm::Double)
        return {};
    const int decimals = a.decimals > b.decimals ? a.decimals : b.decimals;
    quint64 largest = 0;
    for (const ValueFormat& format : {a, b}) {
        quint64 scaled = format.largestRaw();
        for (int k = format.decimals; k < decimals; ++k)
            scaled *= 10;
        largest = scaled > largest ? scaled : largest;
    }
    if (largest <= ValueFormat{ValueForm::Int16, 0}.largestRaw())
        return {ValueForm::Int16, decimals};
    if (largest <= ValueFormat{ValueForm::Int32, 0}.largestRaw())
        return {ValueForm::Int32, decimals};
    return {};
}
