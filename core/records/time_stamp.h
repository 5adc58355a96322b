#pragma once

#include <QtGlobal>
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
