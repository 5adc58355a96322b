#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Runs work(k) for k = 0 .. count - 1 side by side: 0 on this thread and
// each other on a thread of its own, all done when this returns.
template <typename Work> void runSideBySide(std::size_t count, const Work& work)
{
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < count; ++k) {
        try {
            helpers.emplace_back(work, k);
        } catch (const std::system_error&) {
            work(k); // no thread to be had: this one does it
        }
    }
    if (count > 0)
        work(0);
    for (std::thread& helper : helpers)
        helper.join();
}
