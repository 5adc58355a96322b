// The record file reader, from memory, against a plain reading of the
// record rule: one record per line holding a TAB, its fields cut at TABs.
// The first byte chooses how it is read: in 1 to 4 pieces,
// in blocks of 1 byte to the file reader's own size, whole lines only or
// not, cancelled at some point or not; the rest is the file's content.
// Whatever the choice, the records are the same, or, cancelled, the set
// is as it was; a file without a record line, or in UTF-16, leaves the set
// as it was. Every value is the very double the number rule reads from its
// field, whatever form its column took. Read in one piece and not
// cancelled, the file is also read as two files, the second appended to
// the first as a followed file's new records are, each with value forms
// of its own: the records are the same again.
//
// QM820_FUZZ_LARGE_ARRAY_BYTES=n sets the size from which arrays get a
// mapping of their own (see allocateLargeArray; 4096 unless set), so that
// small inputs reach those paths; the huge-page paths take arrays of
// 2 MiB, so -max_len of a megabyte or so.

#include "fuzz_support.h"
#include "records/large_array.h"
#include "records/record_file.h"
#include "records/side_by_side.h"
#include "records/text_number.h"

#include <atomic>
#include <cstring>

namespace {

// The set every input starts from, told apart from anything a file makes.
RecordSet earlierSet()
{
    RecordSet set;
    set.timeLabel.append(std::string_view("earlier"));
    for (size_t s = 0; s < set.values.size(); ++s)
        set.values[s].push_back(-1000.0 - double(s));
    set.timeStamps.push_back(0);
    return set;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkEarlier(const RecordSet& set)
{
    FUZZ_CHECK(set.size() == 1 && set.labelBytes(0) == "earlier");
    for (size_t s = 0; s < set.values.size(); ++s)
        FUZZ_CHECK(set.values[s].size() == 1 && set.values[s][0] == -1000.0 - double(s));
}

// The first ten fields of a line, cut at its TABs: what follows the ninth
// TAB is never read.
struct Fields {
    std::string_view at[10];
    size_t count = 0;
};

Fields fieldsOf(std::string_view line)
{
    Fields fields;
    for (size_t begin = 0; fields.count < std::size(fields.at);) {
        const size_t tab = line.find('\t', begin);
        fields.at[fields.count++] = line.substr(begin, tab == line.npos ? tab : tab - begin);
        if (tab == line.npos)
            break;
        begin = tab + 1;
    }
    return fields;
}

// Checks record `i` of the set against its line: the date and the time
// (fields 1 and 2) make its label and time stamp, fields 3 to 8 its values.
void checkRecord(const RecordSet& set, qsizetype i, std::string_view line)
{
    const Fields fields = fieldsOf(line);
    const std::string label = set.labelBytes(i);
    if (fields.count >= 3) {
        const std::string_view date = fields.at[1];
        const std::string_view time = fields.at[2];
        FUZZ_CHECK(label.size() == date.size() + 1 + time.size());
        FUZZ_CHECK(label.starts_with(date) && label[date.size()] == ' ' && label.ends_with(time));
        FUZZ_CHECK(set.timeStamps[size_t(i)] == timeStampOf(date, time));
    } else {
        FUZZ_CHECK(label.empty());
        FUZZ_CHECK(set.timeStamps[size_t(i)] == kNoTime);
    }
    for (size_t s = 0; s < set.values.size(); ++s) {
        const size_t field = 3 + s;
        const double value = field < fields.count ? textToNumber(fields.at[field]) : 0.0;
        FUZZ_CHECK(sameBits(set.values[s][i], value));
    }
}

// How the first byte of an input has the reader read the rest.
struct Choice {
    int pieces;
    qsizetype blockBytes;
    bool wholeLinesOnly;
    int cancelAt; // progress reports before the cancel; -1 for none
};

Choice choiceOf(uint8_t byte)
{
    static constexpr qsizetype blocks[] = {RecordFileBlockBytes, 1, 2, 3, 7, 16, 64, 600};
    static constexpr int cancels[] = {-1, 0, 1, 3};
    return {byte % 4 + 1, blocks[byte / 4 % 8], (byte & 0x20) != 0, cancels[byte / 64]};
}

// Reads `read` as two files parted before the record line `lines[mid]`,
// appends the second to the first and checks the records against `lines`.
void checkAppended(std::string_view read, const std::vector<std::string_view>& lines, size_t mid)
{
    const auto cut = static_cast<size_t>(lines[mid].data() - read.data());
    RecordSet first;
    RecordSet second;
    if (readRecordBytes(read.substr(0, cut), first, 1) != RecordFileResult::Replaced ||
        readRecordBytes(read.substr(cut), second, 1) != RecordFileResult::Replaced)
        return; // a part may look like UTF-16 where the whole did not
    first.append(second, {});
    FUZZ_CHECK(first.size() == qsizetype(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        checkRecord(first, qsizetype(i), lines[i]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Pieces and series are taken one after another on this thread: under
    // AddressSanitizer a thread costs a millisecond or more, ten times
    // what reading a whole input costs.
    sideBySideThreadsForTests = false;
    // Arrays of 4096 bytes and more take the large-array paths, as a big
    // file's do: those of inputs of some 450 records or more, often enough to
    // fuzz them. Every array has room for 64 records more than it holds, so
    // a smaller bound would map each array of every input; at 1024 (inputs
    // of 60 records) the mappings took a fifth of the time, at 2048 a tenth.
    const char* bytes = std::getenv("QM820_FUZZ_LARGE_ARRAY_BYTES");
    setLargeArrayBytesForTests(bytes && *bytes ? std::strtoull(bytes, nullptr, 10) : 4096);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Choice choice = choiceOf(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Told of the reading's progress: cancels once it has been told
    // `cancelAt` times.
    struct Canceller {
        int cancelAt;
        std::atomic<bool> cancel;
        std::atomic<int> reports = 0;
    } canceller{choice.cancelAt, choice.cancelAt == 0};
    ReadWatch watch;
    watch.wholeLinesOnly = choice.wholeLinesOnly;
    watch.cancel = &canceller.cancel;
    watch.progress = [c = &canceller](qint64 done, qint64 total) {
        FUZZ_CHECK(done > 0 && done <= total);
        if (++c->reports == c->cancelAt)
            c->cancel = true;
    };
    // Made once: an input that replaces it makes it again for the next.
    static RecordSet records = earlierSet();
    const RecordFileResult result =
        readRecordBytes(bytes, records, choice.pieces, watch, choice.blockBytes);

    if (looksLikeUtf16(bytes.substr(0, EncodingProbeBytes))) {
        FUZZ_CHECK(result == RecordFileResult::WrongEncoding);
        checkEarlier(records);
        return 0;
    }
    // Whole lines only: as if the file ended at its last carriage return.
    const size_t lastEnd = bytes.rfind('\r');
    const std::string_view read = !choice.wholeLinesOnly  ? bytes
                                  : lastEnd == bytes.npos ? std::string_view()
                                                          : bytes.substr(0, lastEnd + 1);
    std::vector<std::string_view> lines = referenceLines(read);
    std::erase_if(lines, [](std::string_view line) { return line.find('\t') == line.npos; });

    if (result == RecordFileResult::Cancelled) {
        FUZZ_CHECK(choice.cancelAt >= 0);
        checkEarlier(records);
        return 0;
    }
    if (lines.empty()) {
        FUZZ_CHECK(result == RecordFileResult::NoRecords);
        checkEarlier(records);
        return 0;
    }
    FUZZ_CHECK(result == RecordFileResult::Replaced);
    FUZZ_CHECK(records.size() == qsizetype(lines.size()));
    FUZZ_CHECK(records.timeStamps.size() == lines.size());
    for (const auto& series : records.values)
        FUZZ_CHECK(series.size() == qsizetype(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        checkRecord(records, qsizetype(i), lines[i]);
    records = earlierSet();
    if (choice.pieces == 1 && choice.cancelAt < 0 && lines.size() >= 2)
        checkAppended(read, lines, lines.size() / 2);
    return 0;
}
