#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

// AddressSanitizer's defaults for the targets; ASAN_OPTIONS still wins.
// No allocation records where it was made: for inputs that each make
// hundreds of small strings, taking those stacks cost more than the parsing
// under test. A bad access is still caught and its own stack shown; replay
// the saved input with ASAN_OPTIONS=malloc_context_size=30 to see where the
// block was made and freed.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0";
}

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
    // One file per name, kept open and rewritten in place: in a folder in
    // memory that costs two system calls, where making a new file each time
    // (unlink, open, write, close) cost more than the reading under test.
    // Written straight, without QFile's buffer, which costs more than the
    // write.
    struct Scratch {
        QString path;
        int handle;
    };
    static std::map<QString, Scratch> files;
    auto found = files.find(name);
    if (found == files.end()) {
        const QString path = QDir(scratchFolder()).filePath(name);
        const int handle =
            ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (handle < 0)
            fuzzFail("scratch file opened", __FILE__, __LINE__);
        found = files.emplace(name, Scratch{path, handle}).first;
    }
    const Scratch& file = found->second;
    const auto size = static_cast<off_t>(bytes.size());
    if (::pwrite(file.handle, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()) ||
        ::ftruncate(file.handle, size) != 0)
        fuzzFail("scratch file written", __FILE__, __LINE__);
    return file.path;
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
