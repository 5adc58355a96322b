#include "records/record_set.h"

#include <algorithm>
#include <system_error>
#include <thread>

void RecordSet::summarise()
{
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, SeriesCount);
    const auto work = [this, threads](size_t first) {
        for (size_t s = first; s < SeriesCount; s += threads)
            summaries[s].build(values[s]);
    };
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < threads; ++k) {
        try {
            helpers.emplace_back(work, k);
        } catch (const std::system_error&) {
            work(k); // no thread to be had: this one does it
        }
    }
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
}
