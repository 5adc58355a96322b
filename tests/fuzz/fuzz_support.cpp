#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

void fuzzFail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

QString scratchFolder()
{
    // In memory where the system has such a folder: writing a file per
    // input to a disk would cost more than the reading under test.
    static const auto folder = [] {
        const QDir shared(QStringLiteral("/dev/shm"));
        const QString parent = shared.exists() ? shared.path() : QDir::tempPath();
        return std::make_unique<QTemporaryDir>(parent + QStringLiteral("/qm820_fuzz-XXXXXX"));
    }();
    static const QString path = folder->path();
    return path;
}

QString writeScratchFile(const QString& name, std::string_view bytes)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    const QByteArray native = QFile::encodeName(path);
    // A new file each time: truncating one makes some file systems write
    // the old content out first, which would slow every execution. Written
    // straight, without QFile's buffer, which costs more than the write.
    ::unlink(native.constData());
    const int handle = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    const bool written =
        handle >= 0 && ::write(handle, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    if (handle >= 0)
        ::close(handle);
    if (!written)
        fuzzFail("scratch file written", __FILE__, __LINE__);
    return path;
}

std::vector<std::string_view> referenceLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    for (size_t begin = 0; begin < bytes.size();) {
        const size_t cr = bytes.find('\r', begin);
        lines.push_back(bytes.substr(begin, cr == bytes.npos ? cr : cr - begin));
        if (cr == bytes.npos)
            break;
        begin = cr + 1;
        if (begin < bytes.size() && bytes[begin] == '\n')
            ++begin;
    }
    return lines;
}
