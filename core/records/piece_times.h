#pragma once

#include "records/compact_stamps.h"
#include "records/record_line.h"
#include "records/time_labels.h"

// The time stamps and labels of the records of one stretch of a file as
// it is read: each record's narrow stamp goes to its column; a stamp too
// far from the base, and a label that is not the stamp written out, are
// noted here, by the record's place in the stretch.
class PieceTimes {
public:
    PieceTimes(TimeStamp base, TimeLabels::Part& labels, ColumnExceptions<TimeStamp>& farStamps)
        : base_(base), labels_(labels), far_(farStamps)
    {
    }

    // The narrow stamp of the next record, `line`.
    NarrowStamp take(const RecordLine& line)
    {
        const qsizetype index = labels_.count;
        // The recorder's form is known from its stamp alone: no label
        // bytes are copied or compared for it.
        TimeStamp stamp = line.exactTimeStamp();
        if (stamp != kNoTime) {
            labels_.noteMade();
        } else {
            stamp = line.timeStamp();
            line.appendLabel(labels_.roomFor(line.labelSize()));
            labels_.noteKept();
        }
        const NarrowStamp narrow = CompactStamps::narrowed(stamp, base_);
        if (narrow == kNarrowFar)
            far_.append(index, stamp);
        return narrow;
    }

private:
    TimeStamp base_;
    TimeLabels::Part& labels_;
    ColumnExceptions<TimeStamp>& far_;
};

// The first time stamp of the record lines in [begin, end), a base for the
// stamps of the file they start; 0 when none has one.
inline TimeStamp firstTimeStampIn(const char* begin, const char* end)
{
    RecordLine line;
    for (const char* at = begin; at < end;) {
        const char* lineEnd = line.scan(at, end);
        if (line.isRecord()) {
            const TimeStamp stamp = line.timeStamp();
            if (stamp != kNoTime)
                return stamp;
        }
        at = lineEnd + 1;
    }
    return 0;
}
