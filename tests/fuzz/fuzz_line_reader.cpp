// The line reader against a plain reading of the line rule, with block
// sizes from 1 to 64 bytes so that line ends fall across block edges.

#include "fuzz_support.h"
#include "records/line_reader.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype blockSize = data[0] % 64 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const QString path = writeScratchFile(QStringLiteral("lines.DAT"), bytes);

    LineReader reader(blockSize);
    FUZZ_CHECK(reader.open(path));
    FUZZ_CHECK(reader.fileSize() == qint64(bytes.size()));
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    FUZZ_CHECK(!reader.failed());
    const std::vector<std::string_view> expected = referenceLines(bytes);
    FUZZ_CHECK(std::equal(lines.begin(), lines.end(), expected.begin(), expected.end()));
    return 0;
}
