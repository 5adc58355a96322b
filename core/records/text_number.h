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
double textToNumber(QStringView text);
// Every form of the rule, for texts that textToNumber's plain road below
// does not take.
double readNumberGeneral(std::string_view bytes);

// Exact powers of ten, up to the largest below 2^53.
inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A number in the plain form that nearly every field of a record file has:
// optional '-', digits with at most one '.', nothing else.
struct PlainNumber {
    unsigned long long digits = 0; // all of them, the point left out
    int fractionDigits = 0;        // after the point
    bool negative = false;
};

// Reads `bytes` as a plain number of at most 15 digits, which make an exact
// integer below 2^53; false for any other text.
inline bool scanPlainNumber(std::string_view bytes, PlainNumber& number)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    number.negative = at < end && *at == '-';
    at += number.negative ? 1 : 0;
    unsigned long long digits = 0; // wraps harmlessly beyond 19 digits: then unused
    // Digits, then the point and more digits: two tight loops.
    const auto takeDigits = [&at, end, &digits] {
        const char* const first = at;
        for (unsigned digit = 0; at < end && (digit = static_cast<unsigned char>(*at) - '0') < 10;
             ++at)
            digits = digits * 10 + digit;
        return static_cast<int>(at - first);
    };
    const int wholeDigits = takeDigits();
    int fractionDigits = 0;
    if (at < end && *at == '.') {
        ++at;
        fractionDigits = takeDigits();
    }
    const int digitCount = wholeDigits + fractionDigits;
    if (at != end || digitCount == 0 || digitCount > 15)
        return false;
    number.digits = digits;
    number.fractionDigits = fractionDigits;
    return true;
}

// The same rule over the bytes of a file; bytes outside ASCII stop reading.
inline double textToNumber(std::string_view bytes)
{
    // A plain number's exact integer divided once by an exact power of ten
    // rounds correctly, just as the general reading would; other texts take
    // the general reading. Inline: a record file holds millions.
    PlainNumber number;
    if (!scanPlainNumber(bytes, number))
        return readNumberGeneral(bytes);
    const double value = static_cast<double>(number.digits) / kPowersOfTen[number.fractionDigits];
    return number.negative ? -value : value;
}

// The one rule for writing a number: the shortest decimal form with at most
// 15 significant digits, '.' as the point, no trailing zeros or point.
// Magnitudes from 0.0001 up to below 1e15 are written out in full; others
// take an exponent ("1E+20", "1.5E-07"), which textToNumber reads back.
// Zero (of either sign), infinities and NaN are written "0", as a number
// beyond range reads 0.
QString numberToText(double value);
// Whole numbers: decimal digits, '-' when negative, no separators.
QString numberToText(qint64 value);

// Lets every integer type (int, qsizetype, ...) pick the whole-number form
// instead of being ambiguous between the two above.
template <std::integral T> QString numberToText(T value)
{
    return numberToText(static_cast<qint64>(value));
}
