#pragma once

#include "records/value_format.h"

#include <QtGlobal>
#include <string_view>

// Looks at sample values of a column to choose its format: the smallest
// that holds them all with room to spare for the values still to come,
// doubles when they need many decimals or many of them are no plain
// decimal numbers.
class ValueSurvey {
public:
    // A field's text, as the reader reads it.
    void take(std::string_view field);
    void take(double value);

    ValueFormat format() const;

private:
    qsizetype count_ = 0;
    qsizetype irregular_ = 0; // texts of no plain form, values of no decimal form
    int decimals_ = 0;
    double largest_ = 0.0; // magnitude
};
