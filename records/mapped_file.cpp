/*
 * Maps a regular file read-only for the object's lifetime and lets callers give back pages they
 * have finished reading.
 */
#include "records/mapped_file.h"

#include "records/regular_file.h"

#include <QFile>

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

MappedFile::~MappedFile()
{
    if (data_)
        munmap(const_cast<char*>(data_), size_);
}

bool MappedFile::map(const QString& path)
{
    QFile file;
    qint64 size = 0;
    if (!OpenRegularFile(file, path, size))
        return false;
    // The mapping outlives the file's descriptor, which the QFile closes.
    void* data = size > 0 ? mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE,
                                 file.handle(), 0)
                          : MAP_FAILED;
    if (data == MAP_FAILED)
        return false;
    data_ = static_cast<const char*>(data);
    size_ = static_cast<size_t>(size);
    return true;
}

void MappedFile::release(const char* begin, const char* end) const
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, so pages shared with neighbouring bytes stay: with
    // 4096-byte pages, 100 to 9000 releases 4096 to 8192. A released page that is read again comes
    // back from the file.
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
