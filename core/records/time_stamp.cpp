/*
 * Turns date and time texts into seconds since 1970/01/01 00:00:00 and back, every day counting
 * 86400 seconds. Reading tries the fixed form yyyy/mm/dd hh:mm:ss first, with the last date's day
 * remembered; timeStampOf() then falls back to a looser reading that allows blanks around the
 * texts and one-digit months, days and hours. Both end in daysFromEpoch(), and its inverse
 * dateOfDays() serves the writing of labels. A text that is no real date and time gives kNoTime.
 */
#include "records/time_stamp.h"

#include <array>
#include <cstring>
#include <limits>
#include <optional>

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Reads `minDigits` to `maxDigits` decimal digits from the front of `text`.
std::optional<int> takeNumber(std::string_view& text, size_t minDigits, size_t maxDigits)
{
    size_t digits = 0;
    int value = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' &&
           text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    // On too few digits `text` stays as it was. Digits past maxDigits are left in it, so in
    // "2024/123/1" the 3 fails as a separator.
    if (digits < minDigits)
        return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool takeSeparator(std::string_view& text, char separator)
{
    if (text.empty() || text.front() != separator)
        return false;
    text.remove_prefix(1);
    return true;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    // `month` must be 1 to 12 as it indexes the table; callers test that first in the same
    // condition.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970/01/01 to the given date of the proleptic Gregorian calendar.
qint64 daysFromEpoch(int year, int month, int day)
{
    // Counted in years that start in March, so that the leap day ends a year.
    const int y = month <= 2 ? year - 1 : year;
    // An era is 400 years, or 146097 days. Taking 399 off a negative year makes the division round
    // down: year -1 falls in era -1 as its year 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Months count from March = 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
    // April, 61 for May.
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day number of 1970/01/01 in this count: era 4 gives 584388 and the day within
    // it 135080, so that date comes out as 0.
    return static_cast<qint64>(era) * 146097 + dayOfEra - 719468;
}

struct Date {
    int year;
    int month;
    int day;
};

// The date of the proleptic Gregorian calendar `days` after 1970/01/01;
// the inverse of daysFromEpoch().
Date dateOfDays(qint64 days)
{
    const qint64 shifted = days + 719468;
    const qint64 era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const auto dayOfEra = static_cast<int>(shifted - era * 146097);
    // Leap days are taken out before dividing by 365. The era's last day, 146096, becomes 146096 -
    // 100 + 4 - 1 = 145999 and so year 399; without the last term it would be year 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula of daysFromEpoch(): day 30 gives 152 / 153 = 0, March 31, and day
    // 31 gives 157 / 153 = 1, April 1.
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February end a year that began in March, so their calendar year is one higher.
    const auto year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// The two digits at `at` as a number, or -1.
int twoDigits(const char* at)
{
    // As unsigned, a character below '0' wraps to a huge value, so the one test against 10 refuses
    // both sides.
    const auto tens = static_cast<unsigned>(static_cast<unsigned char>(at[0]) - '0');
    const auto ones = static_cast<unsigned>(static_cast<unsigned char>(at[1]) - '0');
    return tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones) : -1;
}

TimeStamp timeStampOfParts(int year, int month, int day, int hour, int minute, int second)
{
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return kNoTime;
    return daysFromEpoch(year, month, day) * 86400 + TimeStamp{hour} * 3600 +
           TimeStamp{minute} * 60 + second;
}

// A value of its own, since 0 and negative days are real dates.
constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();

// The day of the last date of the form "yyyy/mm/dd" read, or kNoDay when
// it is no real date.
struct DayOfDate {
    std::array<char, 10> date{};
    qint64 days = kNoDay;
    bool known = false;

    // Takes `text` (10 bytes, slashes in place) as the last date; false
    // when it is not all digits around them.
    bool take(std::string_view text)
    {
        // `known` keeps the initial zero bytes from passing as a date already read.
        if (known && std::memcmp(date.data(), text.data(), date.size()) == 0)
            return true;
        const int century = twoDigits(text.data());
        const int year = twoDigits(text.data() + 2);
        const int month = twoDigits(text.data() + 5);
        const int day = twoDigits(text.data() + 8);
        if (century < 0 || year < 0 || month < 0 || day < 0)
            return false;
        const int fullYear = century * 100 + year;
        // An unreal date is remembered too, and take() still returns true for it; the caller must
        // compare `days` with kNoDay.
        days = month < 1 || month > 12 || day < 1 || day > daysInMonth(fullYear, month)
                   ? kNoDay
                   : daysFromEpoch(fullYear, month, day);
        std::memcpy(date.data(), text.data(), date.size());
        known = true;
        return true;
    }
};

} // namespace

TimeStamp exactTimeStampOf(std::string_view date, std::string_view time)
{
    // A file holds millions of them, most of one day after another, so the
    // day of the last date is kept.
    if (date.size() != 10 || time.size() != 8 || date[4] != '/' || date[7] != '/' ||
        time[2] != ':' || time[5] != ':')
        return kNoTime;
    const int hour = twoDigits(time.data());
    const int minute = twoDigits(time.data() + 3);
    const int second = twoDigits(time.data() + 6);
    // One per thread, so threads reading at the same time need no lock. take() has to stand before
    // the test of last.days, which it sets.
    thread_local DayOfDate last;
    if (hour < 0 || minute < 0 || second < 0 || !last.take(date) || last.days == kNoDay ||
        hour > 23 || minute > 59 || second > 59)
        return kNoTime;
    return last.days * 86400 + TimeStamp{hour} * 3600 + TimeStamp{minute} * 60 + second;
}

TimeLabelText timeLabelOf(TimeStamp stamp)
{
    // Rounds down for stamps before 1970, so the seconds stay in 0 to 86399: stamp -1 gives day -1
    // and second 86399, 1969/12/31 23:59:59.
    const qint64 days = stamp >= 0 ? stamp / 86400 : (stamp - 86399) / 86400;
    const auto seconds = static_cast<int>(stamp - days * 86400);
    const Date date = dateOfDays(days);
    TimeLabelText text{};
    const auto put = [&text](size_t at, int value, int digits) {
        // Fills from the last digit to the first, which pads with zeros: 7 in two digits is "07".
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            text[at + static_cast<size_t>(k)] = static_cast<char>('0' + value % 10);
    };
    put(0, date.year, 4);
    text[4] = '/';
    put(5, date.month, 2);
    text[7] = '/';
    put(8, date.day, 2);
    text[10] = ' ';
    put(11, seconds / 3600, 2);
    text[13] = ':';
    put(14, seconds / 60 % 60, 2);
    text[16] = ':';
    put(17, seconds % 60, 2);
    return text;
}

TimeStamp timeStampOf(std::string_view date, std::string_view time)
{
    const TimeStamp exact = exactTimeStampOf(date, time);
    if (exact != kNoTime)
        return exact;
    // Reached by unreal dates in the fixed form as well; timeStampOfParts() refuses those again.
    date = trimmed(date);
    time = trimmed(time);
    const auto year = takeNumber(date, 4, 4);
    if (!year || !takeSeparator(date, '/'))
        return kNoTime;
    const auto month = takeNumber(date, 1, 2);
    if (!month || !takeSeparator(date, '/'))
        return kNoTime;
    const auto day = takeNumber(date, 1, 2);
    if (!day || !date.empty())
        return kNoTime;
    const auto hour = takeNumber(time, 1, 2);
    if (!hour || !takeSeparator(time, ':'))
        return kNoTime;
    const auto minute = takeNumber(time, 2, 2);
    if (!minute || !takeSeparator(time, ':'))
        return kNoTime;
    const auto second = takeNumber(time, 2, 2);
    if (!second || !time.empty())
        return kNoTime;
    return timeStampOfParts(*year, *month, *day, *hour, *minute, *second);
}

TimeStamp timeStampOfLabel(std::string_view label)
{
    label = trimmed(label);
    // With the ends trimmed, the first space is the one after the date; further blanks before the
    // time are trimmed in timeStampOf().
    const size_t space = label.find(' ');
    if (space == std::string_view::npos)
        return kNoTime;
    return timeStampOf(label.substr(0, space), label.substr(space + 1));
}
