/*
 * Tells whether a text field is a number, a date or a time and takes its value apart into a
 * FieldCell. The readers are tried in that order, and each must match the whole field, so a stray
 * blank makes it fail. A reader writes to the cell only once everything fits, which lets the next
 * one start from an untouched cell.
 */
#include "export/field_cell.h"

#include <cstdint>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of `count` digits at `at`, or -1 when one of them is no digit.
int digitsValue(std::string_view text, size_t at, size_t count)
{
    // Does not check the length: the callers compare the size of the text first.
    int value = 0;
    for (size_t k = at; k < at + count; ++k) {
        if (!isDigit(text[k]))
            return -1;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

int daysInMonth(int year, int month)
{
    // The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool readNumber(std::string_view text, FieldCell& cell)
{
    size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const bool negative = at == 1 && text[0] == '-';
    // All digits as one integer, counted but for the leading zeros of the
    // whole part.
    std::uint64_t digits = 0;
    size_t counted = 0;
    // Leading zeros of the whole part are free, but every decimal counts, so the digit limit also
    // bounds `decimals`, the index into kPowersOfTen. "0.050" counts three digits.
    const auto readDigits = [&](bool zerosCount) {
        const size_t first = at;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            digits = digits * 10 + std::uint64_t(text[at] - '0');
            if (digits != 0 || zerosCount)
                ++counted;
            if (counted > size_t(kMaxNumberDigits))
                return false;
        }
        return at > first;
    };
    // A digit is needed here and again after a point, so ".5" and "5." are no numbers.
    if (!readDigits(false))
        return false;
    size_t decimals = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const size_t first = at;
        if (!readDigits(true))
            return false;
        decimals = at - first;
    }
    if (at != text.size())
        return false;
    // Below 2^53 the digits are exact, and so is 10^decimals: their one
    // rounded quotient is the double nearest to the text's value.
    const double magnitude = double(digits) / kPowersOfTen[decimals];
    // "-12.50" arrives as digits 1250 with 2 decimals and gives -12.5; the count keeps the
    // trailing zero known.
    cell.kind = FieldCell::Kind::Number;
    cell.number = (negative ? -magnitude : magnitude) + 0.0; // -0 becomes 0
    cell.decimals = static_cast<int>(decimals);
    return true;
}

bool readDate(std::string_view text, FieldCell& cell)
{
    if (text.size() != 10 || text[4] != '/' || text[7] != '/')
        return false;
    const int year = digitsValue(text, 0, 4);
    const int month = digitsValue(text, 5, 2);
    const int day = digitsValue(text, 8, 2);
    // A part with a non-digit is -1 and fails its lower bound. The month is tested before
    // daysInMonth uses it.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    cell.kind = FieldCell::Kind::Date;
    cell.year = year;
    cell.month = month;
    cell.day = day;
    return true;
}

bool readTime(std::string_view text, FieldCell& cell)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return false;
    const int hour = digitsValue(text, 0, 2);
    const int minute = digitsValue(text, 3, 2);
    const int second = digitsValue(text, 6, 2);
    // 24:00:00 and a leap second such as 23:59:60 are no times here.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    cell.kind = FieldCell::Kind::Time;
    cell.hour = hour;
    cell.minute = minute;
    cell.second = second;
    return true;
}

} // namespace

FieldCell fieldCell(std::string_view field)
{
    FieldCell cell;
    // The result of readTime is not needed: when it fails too, the cell is still as constructed.
    if (!readNumber(field, cell) && !readDate(field, cell))
        readTime(field, cell);
    return cell;
}
