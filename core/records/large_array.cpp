#include "records/large_array.h"

#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> refusedFrom = SIZE_MAX;
std::size_t largeArrayThreshold = LargeArrayBytes;

void throwIfRefused(std::size_t bytes)
{
    if (bytes >= refusedFrom.load(std::memory_order_relaxed))
        throw std::bad_alloc();
}

} // namespace

void refuseLargeArraysFrom(std::size_t bytes)
{
    refusedFrom = bytes;
}

std::size_t largeArrayBytes()
{
    return largeArrayThreshold;
}

void setLargeArrayBytesForTests(std::size_t bytes)
{
    largeArrayThreshold = bytes;
}

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;

std::uintptr_t pageSize()
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
}

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit)
{
    return (value + unit - 1) & ~(unit - 1);
}

// The length mapped for an array of `bytes`: whole pages, and whole huge
// pages once it spans one, so that its last stretch is a huge page too.
std::size_t mappedLength(std::size_t bytes)
{
    return roundUp(bytes, bytes >= HugePage ? HugePage : pageSize());
}

} // namespace

void* allocateLargeArray(std::size_t bytes)
{
    throwIfRefused(bytes);
    const std::size_t length = mappedLength(bytes);
    // A huge page more than needed, so that the start can be moved up to a
    // huge page boundary; the ends beyond are given back at once.
    const std::size_t slack = length >= HugePage ? HugePage : 0;
    void* mapped =
        mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(mapped);
    const std::size_t skip = roundUp(first, slack > 0 ? HugePage : pageSize()) - first;
    char* const start = static_cast<char*>(mapped) + skip;
    if (skip > 0)
        munmap(mapped, skip);
    if (slack > skip)
        munmap(start + length, slack - skip);
    if (slack > 0)
        madvise(start, length, MADV_HUGEPAGE);
    return start;
}

void freeLargeArray(void* data, std::size_t bytes) noexcept
{
    munmap(data, mappedLength(bytes));
}

void releaseArrayPages(void* data, std::size_t used, std::size_t capacity)
{
    if (capacity < largeArrayBytes())
        return;
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = roundUp(address + used, pageSize()) - address;
    const std::uintptr_t to = mappedLength(capacity);
    if (from < to)
        madvise(static_cast<char*>(data) + from, to - from, MADV_DONTNEED);
}

void populateArray(void* data, std::size_t bytes)
{
    // Smaller arrays lie in the allocator's blocks, whose pages are nearly
    // always in place already.
    if (bytes < largeArrayBytes() || mappedLength(bytes) >= HugePage)
        return;
    const std::uintptr_t page = pageSize();
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    // From the start of the first page to the end of the last.
    const std::uintptr_t before = address & (page - 1);
    const std::size_t length = roundUp(address + bytes, page) - (address - before);
    madvise(static_cast<char*>(data) - before, length, MADV_POPULATE_WRITE);
}

#else

void* allocateLargeArray(std::size_t bytes)
{
    throwIfRefused(bytes);
    void* data = std::calloc(bytes, 1);
    if (!data)
        throw std::bad_alloc();
    return data;
}

void freeLargeArray(void* data, std::size_t) noexcept
{
    std::free(data);
}

void releaseArrayPages(void*, std::size_t, std::size_t) {}

void populateArray(void*, std::size_t) {}

#endif
