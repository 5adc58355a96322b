/*
 * Gives the fuzz targets their scratch files, a plain line splitter to compare against, and the
 * abort that reports a broken property. writeScratchFile works in the folder that scratchFolder
 * makes on its first call, and ends the process through fuzzFail when it cannot write.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

void fuzzFail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

QString scratchFolder()
{
    static const auto folder = std::make_unique<QTemporaryDir>();
    return folder->path();
}

QString writeScratchFile(const QString& name, std::string_view bytes)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    // A new file each time: truncating one makes some file systems write
    // the old content out first, which would slow every execution.
    QFile::remove(path);
    QFile file(path);
    // A short write counts as a failure too, or a target would be checked against a truncated
    // input.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        fuzzFail("scratch file written", __FILE__, __LINE__);
    return path;
}

std::vector<std::string> referenceLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR ends a line, and an LF is dropped only right after one: a CR LF b LF c CR
        // gives two lines, "a" and then b, LF and c together.
        if (bytes[i] != '\r') {
            line += bytes[i];
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    // Text after the last CR is a line only if there is any, so a final CR adds no empty line.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
