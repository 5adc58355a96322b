#pragma once

#include <QtGlobal>
#include <cstddef>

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
