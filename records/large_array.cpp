#include "records/large_array.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

void PrepareLargeArray(const void* data, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    if (bytes < hugePage)
        return;
    // The advice covers every page the array touches, so that a huge page
    // is used wherever one fits inside the allocator's memory block.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = first & ~(page - 1);
    const std::uintptr_t end = (first + bytes + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    // The block rarely starts on a huge page boundary; the small pages up to
    // the first one would each cost a fault as the array fills.
    const std::uintptr_t firstHuge = (start + hugePage - 1) & ~(hugePage - 1);
    if (firstHuge > start)
        madvise(reinterpret_cast<void*>(start), std::min(firstHuge, end) - start,
                MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

