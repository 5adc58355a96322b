#pragma once

#include <QString>
#include <QStringView>
#include <concepts>
#include <string_view>

// The one rule by which the program reads a number from a text:
// - blanks, TABs and line feeds are ignored wherever they stand;
// - an optional sign, decimal digits with at most one '.', then an optional
//   exponent (E or D in either case, optional sign, digits);
// - or &H hex / &O octal digits: a value up to 0xFFFF is a signed 16-bit
//   number, up to 0xFFFFFFFF a signed 32-bit one, anything larger reads 0;
// - reading stops at the first character that cannot continue the number
//   and what was read so far is the value; no number at all reads 0;
// - a number beyond the range of a double reads 0 (so does one too small
//   to be told from 0).
// The result is correctly rounded.
double TextToNumber(QStringView text);
// The same rule over the bytes of a file; bytes outside ASCII stop reading.
double TextToNumber(std::string_view bytes);

// The one rule for writing a number: the shortest decimal form with at most
// 15 significant digits, '.' as the point, no trailing zeros or point.
// Magnitudes from 0.0001 up to below 1e15 are written out in full; others
// take an exponent ("1E+20", "1.5E-07"), which TextToNumber reads back.
// Zero (of either sign), infinities and NaN are written "0", as a number
// beyond range reads 0.
QString NumberToText(double value);
// Whole numbers: decimal digits, '-' when negative, no separators.
QString NumberToText(qint64 value);

// Lets every integer type (int, qsizetype, ...) pick the whole-number form
// instead of being ambiguous between the two above.
template <std::integral T> QString NumberToText(T value)
{
    return NumberToText(static_cast<qint64>(value));
}
