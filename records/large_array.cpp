#include "records/large_array.h"

#include <QtGlobal>
#include <algorithm>
#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
namespace {

constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;

// The pages the array touches, from the first one's start to the last one's end.
struct PageRange {
    std::uintptr_t start;
    std::uintptr_t end;
    PageRange(const void* data, std::size_t bytes)
    {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto first = reinterpret_cast<std::uintptr_t>(data);
        start = first & ~(page - 1);
        end = (first + bytes + page - 1) & ~(page - 1);
    }
    void advise(std::uintptr_t from, std::uintptr_t to, int advice) const
    {
        madvise(reinterpret_cast<void*>(from), to - from, advice);
    }
};

} // namespace
#endif

void PrepareLargeArray(const void* data, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (bytes < HugePage)
        return;
    // The advice covers every page the array touches, so that a huge page
    // is used wherever one fits inside the allocator's memory block.
    const PageRange pages(data, bytes);
    pages.advise(pages.start, pages.end, MADV_HUGEPAGE);
    // The block rarely starts on a huge page boundary; the small pages up to
    // the first one would each cost a fault as the array fills.
    const std::uintptr_t firstHuge = (pages.start + HugePage - 1) & ~(HugePage - 1);
    if (firstHuge > pages.start)
        pages.advise(pages.start, std::min(firstHuge, pages.end), MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void PopulateArray(const void* data, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (bytes == 0)
        return;
    const PageRange pages(data, bytes);
    if (bytes >= HugePage)
        pages.advise(pages.start, pages.end, MADV_HUGEPAGE);
    pages.advise(pages.start, pages.end, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}
