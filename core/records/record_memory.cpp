#include "records/record_memory.h"

#include "records/compact_stamps.h"
#include "records/record_line.h"

namespace {

// A summary holds a block of 40 bytes for every 64 values, and a third as
// much again on the levels above.
constexpr double kSummaryBytesPerValue = 40.0 / 64.0 * 4.0 / 3.0;
// A kept label's end and the index of its record, beside its bytes.
constexpr double kKeptLabelBytes = 2 * sizeof(qsizetype);

} // namespace

double foretoldRecordBytes(const std::array<ValueFormat, SeriesCount>& formats, const char* begin,
                           const char* end)
{
    double bytes = sizeof(NarrowStamp) + double(SeriesCount) * kSummaryBytesPerValue;
    for (const ValueFormat& format : formats)
        bytes += static_cast<double>(format.elementBytes());
    qsizetype records = 0;
    double keptLabelBytes = 0;
    RecordLine line;
    for (const char* at = begin; at < end;) {
        const char* lineEnd = line.scan(at, end);
        if (lineEnd == end)
            break; // cut by the block's end
        if (line.isRecord()) {
            ++records;
            if (line.exactTimeStamp() == kNoTime)
                keptLabelBytes += static_cast<double>(line.labelSize()) + kKeptLabelBytes;
        }
        at = lineEnd + 1;
    }
    return records > 0 ? bytes + keptLabelBytes / static_cast<double>(records) : bytes;
}
