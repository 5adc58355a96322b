#pragma once

#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Test seam: false has runSideBySide start no thread and do all the work
// on the calling thread, as it does when the system gives none. For the
// fuzz targets, to which a thread per input costs more than the input.
inline std::atomic<bool> sideBySideThreadsForTests = true;

// Runs work(k) for k = 0 .. count - 1 side by side: 0 on this thread and
// each other on a thread of its own, all done when this returns.
template <typename Work> void runSideBySide(std::size_t count, const Work& work)
{
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < count; ++k) {
        if (sideBySideThreadsForTests.load(std::memory_order_relaxed)) {
            try {
                helpers.emplace_back(work, k);
                continue;
            } catch (const std::system_error&) {
                // no thread to be had: this one does it
            }
        }
        work(k);
    }
    if (count > 0)
        work(0);
    for (std::thread& helper : helpers)
        helper.join();
}
