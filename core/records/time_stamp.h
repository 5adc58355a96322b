#pragma once

#include <QtGlobal>
#include <array>
#include <limits>
#include <string_view>

// A record's date and time as a count of seconds from 1970/01/01 00:00:00,
// read as written: the recorder's local clock, no time zone applied.
using TimeStamp = qint64;

// The mark of a record whose date or time cannot be read.
constexpr TimeStamp kNoTime = std::numeric_limits<TimeStamp>::min();

// Reads a date "yyyy/mm/dd" and a time "hh:mm:ss"; months, days and hours
// may have one digit. Blanks around either are allowed. kNoTime when either
// is not a real date or time (2023/02/29, 24:00:00, 12:60:00).
TimeStamp timeStampOf(std::string_view date, std::string_view time);

// The same for a time label: the date, a space and the time.
TimeStamp timeStampOfLabel(std::string_view label);

// The same for the recorder's own form only, "yyyy/mm/dd" and "hh:mm:ss"
// with every digit in place: kNoTime for any other text. Exactly these
// are the texts that timeLabelOf() gives back from the stamp.
TimeStamp exactTimeStampOf(std::string_view date, std::string_view time);

// The time label of a stamp read from the recorder's form, "yyyy/mm/dd
// hh:mm:ss"; the stamp must lie in the years 0 to 9999.
using TimeLabelText = std::array<char, 19>;
TimeLabelText timeLabelOf(TimeStamp stamp);
