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

// Arrays from this size on are filled by several threads, each taking the
// faults of its own part, and are not brought in ahead.
constexpr std::uintptr_t PopulateLimit = std::uintptr_t(2) << 20;

std::uintptr_t pageSize()
{
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return page;
}

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit)
{
    return (value + unit - 1) & ~(unit - 1);
}

// The length mapped for an array of `bytes`: whole pages.
std::size_t mappedLength(std::size_t bytes)
{
    return roundUp(bytes, pageSize());
}

} // namespace

void* allocateLargeArray(std::size_t bytes)
{
    throwIfRefused(bytes);
    // Small pages, not huge ones: on a virtual machine that hands freed
    // memory back to its host, a huge page freed a moment ago costs the
    // host's fault and clearing when it is taken again, and a file opened
    // a few seconds after the last took half as long again as with small
    // pages.
    void* mapped = mmap(nullptr, mappedLength(bytes), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    return mapped;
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
    if (bytes < largeArrayBytes() || bytes >= PopulateLimit)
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
