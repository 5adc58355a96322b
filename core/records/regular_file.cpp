#include "records/regular_file.h"

#include "records/file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool openRegularFile(QFile& file, const QString& path, qint64& size)
{
    size = 0;
    // Non-blocking, so that opening a FIFO returns at once; the type is
    // then checked on what was opened, not on a name that may change.
    const int fd = ::open(encodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    size = static_cast<qint64>(status.st_size);
    return true;
}
