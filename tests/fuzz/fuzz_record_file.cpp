// The record file reader through a file: it never fails on content, gives
// one record per line holding a TAB with all seven arrays of one length,
// the same records however many pieces it reads side by side, and a file
// without such a line, or in UTF-16, leaves the record set as it was.
// Reading whole lines only reads the file as if it ended at its last CR.

#include "fuzz_support.h"
#include "records/record_file.h"

#include <algorithm>
#include <cmath>

namespace {

// The set every input starts from, told apart from anything a file makes.
RecordSet earlierSet()
{
    RecordSet set;
    set.timeLabel.appendPart("earlier");
    set.timeLabel.finishText();
    for (size_t s = 0; s < set.values.size(); ++s)
        set.values[s].push_back(-1000.0 - double(s));
    return set;
}

bool sameSet(const RecordSet& a, const RecordSet& b)
{
    if (a.size() != b.size() || a.values != b.values)
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.timeLabel.bytesAt(i) != b.timeLabel.bytesAt(i))
            return false;
    }
    return true;
}

// Reading `path` whole lines only gives what reading its bytes up to the
// last carriage return gives.
void checkWholeLinesOnly(const QString& path, std::string_view bytes)
{
    const size_t lastEnd = bytes.rfind('\r');
    const std::string_view whole =
        lastEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastEnd + 1);
    // A shorter start may look like UTF-16 where the whole file does not.
    if (looksLikeUtf16(whole.substr(0, EncodingProbeBytes)))
        return;
    RecordSet expected = earlierSet();
    const RecordFileResult expectedResult =
        readRecordFile(writeScratchFile(QStringLiteral("whole_lines.DAT"), whole), expected);
    ReadWatch watch;
    watch.wholeLinesOnly = true;
    RecordSet followed = earlierSet();
    FUZZ_CHECK(readRecordFile(path, followed, 3, watch) == expectedResult);
    FUZZ_CHECK(sameSet(followed, expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const QString path = writeScratchFile(QStringLiteral("records.DAT"), bytes);
    const std::vector<std::string> lines = referenceLines(bytes);
    const auto recordLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find('\t') != std::string::npos;
    });

    RecordSet records = earlierSet();
    const RecordFileResult result = readRecordFile(path, records);
    FUZZ_CHECK(result != RecordFileResult::Unreadable);
    if (looksLikeUtf16(bytes.substr(0, EncodingProbeBytes))) {
        FUZZ_CHECK(result == RecordFileResult::WrongEncoding);
        FUZZ_CHECK(sameSet(records, earlierSet()));
        return 0;
    }
    checkWholeLinesOnly(path, bytes);
    if (recordLines == 0) {
        FUZZ_CHECK(result == RecordFileResult::NoRecords);
        FUZZ_CHECK(sameSet(records, earlierSet()));
        return 0;
    }
    FUZZ_CHECK(result == RecordFileResult::Replaced);
    FUZZ_CHECK(records.size() == recordLines);
    for (const auto& series : records.values) {
        FUZZ_CHECK(qsizetype(series.size()) == recordLines);
        for (const double value : series)
            FUZZ_CHECK(std::isfinite(value));
    }
    RecordSet inPieces = earlierSet();
    FUZZ_CHECK(readRecordFile(path, inPieces, 3) == result);
    FUZZ_CHECK(sameSet(inPieces, records));
    return 0;
}
