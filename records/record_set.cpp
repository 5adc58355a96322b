/*
 * Rebuilds the summary of each series from its values, with the series shared out among calls run
 * side by side.
 */
#include "records/record_set.h"

#include "records/side_by_side.h"

#include <algorithm>
#include <thread>

void RecordSet::summarise()
{
    // Never 0, which hardware_concurrency may return and which would keep the loop below from
    // advancing. With 4, the call for first = 1 takes series 1 and 5.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, SeriesCount);
    const auto work = [this, threads](size_t first) {
        for (size_t s = first; s < SeriesCount; s += threads)
            summaries[s].build(values[s]);
    };
    RunSideBySide(threads, work);
}
