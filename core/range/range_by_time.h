#pragma once

#include "records/stamp_span.h"

#include <QDateTime>
#include <optional>
#include <span>

// The first record in file order whose time is `at` or later, records
// without a time passed over: of several records at one time the first;
// where the clock was set back, the earlier run if it reaches `at`. None
// when no record is that late.
std::optional<qint64> firstRecordAtOrAfter(StampSpan stamps, TimeStamp at);

// The earliest and the latest time among the records; none when no
// record has a time.
struct TimeSpan {
    TimeStamp earliest = 0;
    TimeStamp latest = 0;
};
std::optional<TimeSpan> timeSpanOf(StampSpan stamps);
// Whether any record has a time: as timeSpanOf(stamps).has_value(), but
// done at the first record with one instead of going over all.
bool anyRecordHasTime(StampSpan stamps);

// A date and time field's value as a time stamp and back: the clock as
// written, no time zone applied.
TimeStamp timeStampOfDateTime(const QDateTime& dateTime);
QDateTime dateTimeOfTimeStamp(TimeStamp stamp);
