/*
 * Sorts a field into number, date, time or text by trying one strict reader after another. Each
 * reader checks the whole text before it touches the cell, so a refusal leaves the cell as it was
 * for the next one. When all three refuse, the default kind, Text, stands.
 */
#include "export/field_cell.h"

#include <algorithm>
#include <charconv>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of `count` digits at `at`, or -1 when one of them is no digit.
int digitsValue(std::string_view text, size_t at, size_t count)
{
    // The caller has checked that at + count lies within the text. The -1 falls below every lower
    // limit the callers test.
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
    // month must be 1 to 12, which readDate tests before calling. 1900 is no leap year, 2000 is.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool readNumber(std::string_view text, FieldCell& cell)
{
    const std::string_view magnitude =
        !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
    const size_t point = magnitude.find('.');
    const std::string_view whole = magnitude.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : magnitude.substr(point + 1);
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
    };
    // A point demands digits after it, so "5." is refused while "5" passes.
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction)))
        return false;
    // For "000" the search finds nothing, and min turns that into the full length. "0001.50"
    // counts 4 - 3 + 2 = 3 digits. Fraction digits all count, so decimals stays within
    // kMaxNumberDigits, the last index of the export's table of number formats.
    const size_t leadingZeros = std::min(whole.find_first_not_of('0'), whole.size());
    if (whole.size() - leadingZeros + fraction.size() > size_t(kMaxNumberDigits))
        return false;

    // from_chars reads no '+', and reads in the C locale's form whatever the
    // process's locale is.
    const char* const first = text[0] == '+' ? text.data() + 1 : text.data();
    double value = 0.0;
    if (std::from_chars(first, text.data() + text.size(), value).ec != std::errc())
        return false;
    cell.kind = FieldCell::Kind::Number;
    cell.number = value + 0.0; // -0 becomes 0
    // Kept apart from the value, since 2.5 alone could not show "2.50" again.
    cell.decimals = static_cast<int>(fraction.size());
    return true;
}

bool readDate(std::string_view text, FieldCell& cell)
{
    // The length is tested first, so the fixed positions below exist.
    if (text.size() != 10 || text[4] != '/' || text[7] != '/')
        return false;
    const int year = digitsValue(text, 0, 4);
    const int month = digitsValue(text, 5, 2);
    const int day = digitsValue(text, 8, 2);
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
    if (!readNumber(field, cell) && !readDate(field, cell))
        readTime(field, cell);
    return cell;
}
