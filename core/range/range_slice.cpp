/*
 * Cuts a range of records out of a record set as chart data. Each series gets its slice together
 * with its whole column, its summary and the slice's offset.
 */
#include "range/range_slice.h"

#include <algorithm>

ChartDataArray rangeChartData(const RecordSet& records, qint64 first, qint64 last)
{
    // With 10 records, -2 to 3 becomes 0 to 3, a count of 4; 12 to 15 becomes 12 to 9, a count of
    // 0.
    first = std::max<qint64>(first, 0);
    last = std::min<qint64>(last, records.size() - 1);
    const auto count = static_cast<size_t>(std::max<qint64>(last - first + 1, 0));
    ChartDataArray data;
    for (size_t s = 0; s < SeriesCount; ++s) {
        const ValueSpan whole = records.values[s];
        // With a count of 0, `first` may lie past the end, where subspan() is not allowed.
        data.addArray(count ? whole.subspan(static_cast<size_t>(first), count) : ValueSpan(),
                      {records.summaries[s], whole, count ? first : 0});
    }
    data.addArray(records.labels(), count ? first : 0, static_cast<qsizetype>(count));
    if (records.timeStamps.size() == static_cast<size_t>(records.size()) && count)
        data.addTimeStamps(
            StampSpan(records.timeStamps).subspan(static_cast<size_t>(first), count));
    data.addTimeGaps(records.gaps, first);
    return data;
}

QString recordLabel(const RecordSet& records, qint64 index)
{
    return index >= 0 && index < records.size() ? records.label(index) : QString();
}
