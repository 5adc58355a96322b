#pragma once

#include <string_view>

// What a spreadsheet cell holds for one field of a record line: a spreadsheet
// keeps whatever it is sent as text as text, so fields that plainly are a
// number, a date or a time go to it as such.
struct FieldCell {
    enum class Kind { Text, Number, Date, Time };

    Kind kind = Kind::Text;
    double number = 0.0; // Number: the value the text denotes
    int decimals = 0;    // Number: digits after the point, as the text shows them
    int year = 0;        // Date
    int month = 0;
    int day = 0;
    int hour = 0; // Time
    int minute = 0;
    int second = 0;
};

// A number shows no more significant digits than a double gives back as
// they were written.
inline constexpr int kMaxNumberDigits = 15;

// The cell for the whole text of `field`, by these forms and nothing else
// (no blanks, no other characters anywhere):
//
//   number = [ "+" | "-" ] digits [ "." digits ]     digits = 1*( "0" .. "9" )
//            with at most 15 digits once the leading zeros of the whole part
//            are left out ("0001" is 1, "0.05" has 3 digits); more than a
//            double holds stay text. ".5", "5." and "1e5" are text. The value
//            is read exactly, independent of any locale; "-0" is 0.
//   date   = yyyy "/" mm "/" dd   a real day of the years 1900 to 9999 (the
//            spreadsheet's dates), leap years counted: "2023/02/29" is text
//   time   = hh ":" mm ":" ss     00-23, 00-59, 00-59: "24:00:00" is text
//
// Anything else is text.
FieldCell fieldCell(std::string_view field);
