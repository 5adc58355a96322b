#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

// Test seam: false has runSideBySide start no thread and do all the work
// on the calling thread, as it does when the system gives none. For the
// fuzz targets, to which a thread per input costs more than the input.
inline std::atomic<bool> sideBySideThreadsForTests = true;

// The processor cores this process may run on: those of its affinity
// (taskset, a container's share), else all the system has; at least 1.
// Asked once a run: each read and summary asking again costs more than
// reading a small record file.
inline unsigned usableCores()
{
    static const unsigned cores = [] {
#ifdef __linux__
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0)
            return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
#endif
        return std::max(std::thread::hardware_concurrency(), 1u);
    }();
    return cores;
}

// Runs work(k) for k = 0 .. count - 1 side by side: 0 on this thread and
// each other on a thread of its own, all done when this returns. An
// exception thrown by any work (no memory, most likely) is thrown again
// here once all are done; the first one, when several are.
template <typename Work> void runSideBySide(std::size_t count, const Work& work)
{
    std::exception_ptr thrown;
    std::mutex thrownLock;
    const auto guarded = [&work, &thrown, &thrownLock](std::size_t k) {
        try {
            work(k);
        } catch (...) {
            const std::lock_guard lock(thrownLock);
            if (!thrown)
                thrown = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(count); // before any thread runs, so that running ones are joined
    for (std::size_t k = 1; k < count; ++k) {
        if (sideBySideThreadsForTests.load(std::memory_order_relaxed)) {
            try {
                helpers.emplace_back(guarded, k);
                continue;
            } catch (const std::system_error&) {
                // no thread to be had: this one does it
            }
        }
        guarded(k);
    }
    if (count > 0)
        guarded(0);
    for (std::thread& helper : helpers)
        helper.join();
    if (thrown)
        std::rethrow_exception(thrown);
}
