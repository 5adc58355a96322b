#pragma once

// Helpers shared by the fuzz targets: readers that work on files get the
// input through one scratch file per process.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Aborts with a message, so that libFuzzer keeps the input that broke a
// property.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzFail(#condition, __FILE__, __LINE__);                                              \
    } while (false)

[[noreturn]] void fuzzFail(const char* condition, const char* file, int line);

// A scratch folder of this process, removed at exit.
QString scratchFolder();

// Writes `bytes` as the whole content of `name` in the scratch folder and
// returns its path.
QString writeScratchFile(const QString& name, std::string_view bytes);

// The lines of `bytes` by the record file's line rule, written plainly as
// the reference the readers are held to.
std::vector<std::string_view> referenceLines(std::string_view bytes);
