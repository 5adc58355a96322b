/*
 * Clamps an index range to the set, then copies that stretch of each series and of the labels.
 */
#include "range/range_slice.h"

#include <algorithm>

RecordSet SliceRecords(const RecordSet& records, qint64 first, qint64 last)
{
    RecordSet slice;
    first = std::max<qint64>(first, 0);
    // For an empty set this gives -1, below any clamped first, so nothing is copied.
    last = std::min<qint64>(last, records.size() - 1);
    if (first > last)
        return slice;
    for (int s = 0; s < SeriesCount; ++s) {
        const auto& values = records.values[static_cast<size_t>(s)];
        slice.values[static_cast<size_t>(s)].assign(values.begin() + first, values.begin() + last + 1);
    }
    slice.timeLabel = records.timeLabel.mid(first, last - first + 1);
    return slice;
}
