#pragma once

#include "records/record_set.h"

// Records first to last (inclusive) of a record set, by index.
struct RecordRange {
    qint64 first = 0;
    qint64 last = -1;
};

// Copies records first to last (inclusive) of `records`. Indexes outside
// the set are left out, so a range that lies wholly outside it, or whose
// last record comes before its first, gives an empty slice.
RecordSet SliceRecords(const RecordSet& records, qint64 first, qint64 last);
