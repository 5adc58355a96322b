#include "records/mapped_file.h"

#include <QFile>

#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens `path` for reading and gives its size when it is a regular file;
// -1 (and nothing left open) otherwise.
int openRegularFile(const QString& path, off_t& size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = status.st_size;
    return fd;
}

} // namespace

MappedFile::~MappedFile()
{
    if (data_)
        munmap(const_cast<char*>(data_), size_);
}

bool MappedFile::map(const QString& path)
{
    off_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0)
        return false;
    void* data = size > 0 ? mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0)
                          : MAP_FAILED;
    ::close(fd);
    if (data == MAP_FAILED)
        return false;
    data_ = static_cast<const char*>(data);
    size_ = static_cast<size_t>(size);
    return true;
}

void MappedFile::release(const char* begin, const char* end) const
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) & ~(page - 1);
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
