#include "records/record_file.h"

#include "records/large_array.h"
#include "records/record_line.h"
#include "records/regular_file.h"
#include "records/side_by_side.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include <unistd.h>

namespace {

// Below this many bytes per piece a thread costs more than it saves.
constexpr qint64 MinPieceBytes = qint64(1) << 20;

using ReadBuffer = std::vector<char, UnclearedAllocator<char>>;

// A stretch of whole lines of the file and where its records go in the set.
struct Piece {
    qint64 begin; // offsets in the file
    qint64 end;
    qsizetype first = 0; // index of its first record in the set, once counted
    qsizetype room = 0;  // records counted (or expected) in the piece
    qsizetype count = 0; // records found
    bool unread = false; // stopped by a failed read or a cancel before its end
    bool full = false;   // stopped at a record beyond its room
};

// The reading done so far, told to the watcher, and whether it asked to stop.
class Progress {
public:
    Progress(const ReadWatch& watch, qint64 total) : watch_(watch), total_(total) {}

    // Counts `bytes` more as read; false when the reading is to stop.
    bool advance(qint64 bytes)
    {
        const qint64 done = done_ += bytes;
        if (watch_.progress)
            watch_.progress(done, total_);
        return !cancelled();
    }
    bool cancelled() const { return watch_.cancel && watch_.cancel->load(); }

private:
    const ReadWatch& watch_;
    const qint64 total_;
    std::atomic<qint64> done_ = 0;
};

// Where the bytes of the file come from: the open file `handle`, or, when
// it is -1, `memory` holding the file's content.
struct Source {
    int handle = -1;
    std::string_view memory;
};

// Reads `bytes` bytes of the file from `offset` on into `into`; false on a
// read error or when the file ends before them (cut short meanwhile).
bool readAt(const Source& source, qint64 offset, char* into, qint64 bytes)
{
    if (source.handle < 0) {
        if (offset + bytes > static_cast<qint64>(source.memory.size()))
            return false;
        std::memcpy(into, source.memory.data() + offset, static_cast<size_t>(bytes));
        return true;
    }
    while (bytes > 0) {
        const ssize_t got = ::pread(source.handle, into, static_cast<size_t>(bytes), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        offset += got;
        bytes -= got;
    }
    return true;
}

// The offset of the first `wanted` byte in [from, to), or -1 when there is
// none; false on a failed read.
bool findByte(const Source& source, qint64 from, qint64 to, char wanted, ReadBuffer& buffer,
              qint64& found)
{
    found = -1;
    for (qint64 at = from; at < to;) {
        const qint64 bytes = std::min<qint64>(static_cast<qint64>(buffer.size()), to - at);
        if (!readAt(source, at, buffer.data(), bytes))
            return false;
        if (const void* hit = std::memchr(buffer.data(), wanted, static_cast<size_t>(bytes))) {
            found = at + (static_cast<const char*>(hit) - buffer.data());
            return true;
        }
        at += bytes;
    }
    return true;
}

// The offset just past the last carriage return in bytes [from, size), or
// `from` when there is none; false on a failed read.
bool endOfWholeLines(const Source& source, qint64 from, qint64 size, ReadBuffer& buffer,
                     qint64& end)
{
    end = from;
    for (qint64 to = size; to > from;) {
        const qint64 bytes = std::min<qint64>(static_cast<qint64>(buffer.size()), to - from);
        const qint64 start = to - bytes;
        if (!readAt(source, start, buffer.data(), bytes))
            return false;
        if (const void* hit = memrchr(buffer.data(), '\r', static_cast<size_t>(bytes))) {
            end = start + (static_cast<const char*>(hit) - buffer.data()) + 1;
            return true;
        }
        to = start;
    }
    return true;
}

int piecesFor(qint64 bytes)
{
    const auto cores = static_cast<qint64>(coresAtHand());
    return static_cast<int>(std::clamp<qint64>(bytes / MinPieceBytes, 1, cores));
}

// Cuts the file's bytes [from, size) into up to `wanted` pieces of about equal
// size, each ending right after a line end (the carriage return and the
// line feed that belongs to it), the last at the end; false on a failed read.
bool cutPieces(const Source& source, qint64 from, qint64 size, int wanted, ReadBuffer& buffer,
               std::vector<Piece>& pieces)
{
    qint64 begin = from;
    for (int k = 1; k < wanted; ++k) {
        const qint64 target = std::max(begin, from + (size - from) * k / wanted);
        qint64 cr = -1;
        if (!findByte(source, target, size, '\r', buffer, cr))
            return false;
        if (cr < 0)
            break;
        // A line feed right after the CR belongs to its end.
        qint64 cut = cr + 1;
        char next = 0;
        if (cut < size) {
            if (!readAt(source, cut, &next, 1))
                return false;
            if (next == '\n')
                ++cut;
        }
        pieces.push_back({begin, cut});
        begin = cut;
    }
    pieces.push_back({begin, size});
    return true;
}

// Gives the arrays of `set` room for `count` records read in `pieces`
// pieces, of which the first `filled` are to be filled whole (see
// populateArray); what they held is dropped, not copied. A sixty-fourth
// more is kept free for records a recorder appends while the file is
// followed, so that appending them moves no array for a long while; left
// untouched, it takes address space but no memory.
void makeRoom(RecordSet& set, size_t pieces, qsizetype count, qsizetype filled)
{
    const auto spare = static_cast<size_t>(count + count / 64 + 64);
    for (auto& series : set.values) {
        series.clear();
        series.reserve(spare);
        series.resize(static_cast<size_t>(count));
        populateArray(series.data(), static_cast<size_t>(filled) * sizeof(double));
    }
    set.timeLabel.clear();
    set.timeLabel.reserve(static_cast<qsizetype>(spare), 0);
    set.timeLabel.beginParts(static_cast<int>(pieces), count);
    populateArray(set.timeLabel.endsData(), static_cast<size_t>(filled) * sizeof(qsizetype));
    set.timeStamps.clear();
    set.timeStamps.reserve(spare);
    set.timeStamps.resize(static_cast<size_t>(count));
    populateArray(set.timeStamps.data(), static_cast<size_t>(filled) * sizeof(TimeStamp));
}

// Label bytes of a piece: room for labels of about a third of each line.
void makeLabelRoom(LabelBytes& bytes, const Piece& piece)
{
    bytes.reserve(static_cast<size_t>(piece.end - piece.begin) / 2);
}

// Counts the record lines in the piece into piece.room, so that each
// piece's records can be written straight to their place in the set.
void countRecords(Piece& piece, const Source& source, ReadBuffer& buffer, Progress& progress)
{
    qsizetype count = 0;
    bool tabInLine = false;
    for (qint64 at = piece.begin; at < piece.end;) {
        const qint64 bytes = std::min<qint64>(static_cast<qint64>(buffer.size()), piece.end - at);
        if (!readAt(source, at, buffer.data(), bytes)) {
            piece.unread = true;
            return;
        }
        count += countRecordLines(buffer.data(), buffer.data() + bytes, tabInLine);
        at += bytes;
        if (!progress.advance(bytes)) {
            piece.unread = true;
            return;
        }
    }
    // A last line without an end, if it holds a TAB.
    piece.room = count + (tabInLine ? 1 : 0);
}

// Reads the records of one piece into the set's arrays from piece.first on,
// a block at a time; a line cut by the block's end is carried to the front
// of the buffer and finished with the next block.
void parsePiece(Piece& piece, const Source& source, RecordSet& set, LabelBytes& labelBytes,
                ReadBuffer& buffer, Progress& progress)
{
    makeLabelRoom(labelBytes, piece);
    double* values[SeriesCount];
    for (int s = 0; s < SeriesCount; ++s)
        values[s] = set.values[static_cast<size_t>(s)].data() + piece.first;
    qsizetype* labelEnds = set.timeLabel.endsData() + piece.first;
    TimeStamp* stamps = set.timeStamps.data() + piece.first;

    RecordLine line;
    qsizetype count = 0;
    size_t carried = 0; // bytes of an unfinished line at the buffer's front
    for (qint64 at = piece.begin; at < piece.end;) {
        if (carried == buffer.size())
            buffer.resize(2 * buffer.size()); // a line longer than the buffer
        const qint64 bytes =
            std::min<qint64>(static_cast<qint64>(buffer.size() - carried), piece.end - at);
        if (!readAt(source, at, buffer.data() + carried, bytes)) {
            piece.unread = true;
            return;
        }
        at += bytes;
        const bool last = at == piece.end;
        const char* next = buffer.data();
        const char* const end = next + carried + static_cast<size_t>(bytes);
        while (next < end) {
            const char* lineEnd = line.scan(next, end);
            // Before the piece's end a line is whole only once the byte
            // after its CR is read: it may be the line feed of its end.
            if (!last && end - lineEnd < 2)
                break;
            if (line.isRecord()) {
                // More records than room: beyond an estimate, or in a file
                // changed since its lines were counted (a program writing
                // it meanwhile). The caller decides.
                if (count == piece.room) {
                    piece.count = count;
                    piece.full = true;
                    return;
                }
                line.appendLabel(labelBytes);
                labelEnds[count] = static_cast<qsizetype>(labelBytes.size());
                stamps[count] = line.timeStamp();
                for (int s = 0; s < SeriesCount; ++s)
                    values[s][count] = line.value(s);
                ++count;
            }
            next = lineEnd == end ? end : lineEnd + 1;
            if (next < end && *next == '\n')
                ++next;
        }
        carried = static_cast<size_t>(end - next);
        std::memmove(buffer.data(), next, carried);
        if (!progress.advance(bytes)) {
            piece.unread = true;
            return;
        }
    }
    piece.count = count;
}

// Runs work(piece, buffer) for every piece side by side, piece k with
// buffers[k]; false when a piece was not read to its end.
template <typename Work>
bool readEachPiece(std::vector<Piece>& pieces, std::vector<ReadBuffer>& buffers, const Work& work)
{
    runSideBySide(pieces.size(), [&pieces, &buffers, &work](size_t k) {
        work(pieces[k], static_cast<int>(k), buffers[k]);
    });
    return std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.unread; });
}

// Closes the gaps between the pieces' records, if any (see readPieces),
// and cuts the set to the records read.
void joinPieces(const std::vector<Piece>& pieces, RecordSet& set)
{
    std::vector<qsizetype> firstRecord;
    qsizetype count = 0;
    for (const Piece& piece : pieces) {
        if (piece.first != count) {
            for (auto& series : set.values)
                std::memmove(series.data() + count, series.data() + piece.first,
                             static_cast<size_t>(piece.count) * sizeof(double));
            std::memmove(set.timeLabel.endsData() + count, set.timeLabel.endsData() + piece.first,
                         static_cast<size_t>(piece.count) * sizeof(qsizetype));
            std::memmove(set.timeStamps.data() + count, set.timeStamps.data() + piece.first,
                         static_cast<size_t>(piece.count) * sizeof(TimeStamp));
        }
        firstRecord.push_back(count);
        count += piece.count;
    }
    for (auto& series : set.values)
        series.resize(static_cast<size_t>(count));
    set.timeStamps.resize(static_cast<size_t>(count));
    set.timeLabel.finishParts(firstRecord, count);
}

// Room for the records of a lone piece without counting them: its first
// block's record lines, at their rate over the whole piece, with a quarter
// to spare (exact when the block is the whole piece); -1 on a failed read.
qsizetype estimateRoom(const Source& source, const Piece& piece, ReadBuffer& buffer,
                       qsizetype& expected)
{
    const qint64 length = piece.end - piece.begin;
    const qint64 bytes = std::min<qint64>(static_cast<qint64>(buffer.size()), length);
    if (!readAt(source, piece.begin, buffer.data(), bytes))
        return -1;
    bool tabInLine = false;
    const qsizetype lines = countRecordLines(buffer.data(), buffer.data() + bytes, tabInLine);
    if (bytes == length) {
        expected = lines + (tabInLine ? 1 : 0);
        return expected;
    }
    expected = static_cast<qsizetype>(static_cast<double>(lines) * static_cast<double>(length) /
                                      static_cast<double>(bytes));
    return expected + expected / 4 + 64;
}

// Reads a lone piece's records with each byte read once: they start at the
// set's first record, so they need room but no count. False when the piece
// was not read to its end, or had more records than the estimated room;
// piece.full tells which.
bool readLonePiece(const Source& source, Piece& piece, ReadBuffer& buffer, RecordSet& set,
                   const ReadWatch& watch)
{
    Progress progress(watch, piece.end - piece.begin);
    qsizetype expected = 0;
    piece.room = estimateRoom(source, piece, buffer, expected);
    if (piece.room < 0) {
        piece.unread = true;
        return false;
    }
    makeRoom(set, 1, piece.room, expected);
    parsePiece(piece, source, set, set.timeLabel.partBytes(0), buffer, progress);
    return !piece.unread && !piece.full;
}

// Fills the new `set` with the records of `pieces`, read side by side;
// false when the file could not be read to its end. The pieces' records
// are counted first so that each can write them straight into the set at
// their final place. A file changed between the two readings may leave
// gaps, closed afterwards: what fits is kept, nothing beyond.
// A lone piece is read without counting (see readLonePiece), and counted
// and read again only when its estimated room falls short.
bool readPieces(const Source& source, std::vector<Piece>& pieces, std::vector<ReadBuffer>& buffers,
                RecordSet& set, const ReadWatch& watch)
{
    if (pieces.size() == 1) {
        if (readLonePiece(source, pieces[0], buffers[0], set, watch)) {
            joinPieces(pieces, set);
            return true;
        }
        if (!pieces[0].full)
            return false;
        pieces[0].full = false;
    }

    // Each byte is read twice: once counting records, once taking them apart.
    Progress progress(watch, 2 * (pieces.back().end - pieces.front().begin));
    if (!readEachPiece(pieces, buffers, [&](Piece& piece, int, ReadBuffer& buffer) {
            countRecords(piece, source, buffer, progress);
        }))
        return false;

    qsizetype room = 0;
    for (Piece& piece : pieces) {
        piece.first = room;
        room += piece.room;
    }
    makeRoom(set, pieces.size(), room, room);

    if (!readEachPiece(pieces, buffers, [&](Piece& piece, int k, ReadBuffer& buffer) {
            parsePiece(piece, source, set, set.timeLabel.partBytes(k), buffer, progress);
        }))
        return false;
    joinPieces(pieces, set);
    return true;
}

// Reads the bytes of `source` up to `size` into `records` (see
// readOpenRecordFile), `blockBytes` at a time; throws std::bad_alloc when
// memory runs out.
RecordFileResult readRecords(const Source& source, qint64 size, RecordSet& records, int pieces,
                             const ReadWatch& watch, qsizetype blockBytes)
{
    const qint64 from = watch.from;
    if (from < 0 || from > size)
        return RecordFileResult::Unreadable; // cut short since it was read up to `from`
    // Every piece's thread has a buffer of its own, for both readings: the
    // first touch of fresh memory is dear, so it is not taken twice.
    // The first buffer also serves to find the first TAB and the cuts.
    const int wanted = pieces > 0 ? pieces : piecesFor(size - from);
    const auto bufferBytes =
        static_cast<size_t>(std::clamp<qint64>(size - from, 1, std::max<qint64>(blockBytes, 1)));
    std::vector<ReadBuffer> buffers;
    buffers.reserve(static_cast<size_t>(wanted));
    for (int k = 0; k < wanted; ++k)
        buffers.emplace_back(bufferBytes);

    // Refused and held back before anything is read; a file followed was
    // probed when its start was read.
    if (from == 0) {
        char start[EncodingProbeBytes];
        const qint64 probe = std::min<qint64>(size, EncodingProbeBytes);
        if (!readAt(source, 0, start, probe))
            return RecordFileResult::Unreadable;
        if (looksLikeUtf16(std::string_view(start, static_cast<size_t>(probe))))
            return RecordFileResult::WrongEncoding;
    }
    qint64 wholeEnd = size;
    if (watch.wholeLinesOnly || watch.extent) {
        if (!endOfWholeLines(source, from, size, buffers[0], wholeEnd))
            return RecordFileResult::Unreadable;
        // The line feed of the last end, when written, is not read again.
        char next = 0;
        if (wholeEnd > from && wholeEnd < size && readAt(source, wholeEnd, &next, 1) &&
            next == '\n')
            ++wholeEnd;
    }
    const qint64 end = watch.wholeLinesOnly ? wholeEnd : size;

    // Any TAB makes its line a record, so whether the set is to be replaced
    // is known before reading.
    qint64 firstTab = -1;
    if (!findByte(source, from, end, '\t', buffers[0], firstTab))
        return RecordFileResult::Unreadable;
    if (watch.extent) {
        qint64 tabInLastLine = -1;
        if (end > wholeEnd && !findByte(source, wholeEnd, end, '\t', buffers[0], tabInLastLine))
            return RecordFileResult::Unreadable;
        *watch.extent = {size, wholeEnd, tabInLastLine >= 0};
    }
    if (firstTab < 0)
        return RecordFileResult::NoRecords;
    std::vector<Piece> cut;
    if (!cutPieces(source, from, end, wanted, buffers[0], cut))
        return RecordFileResult::Unreadable;

    RecordSet fresh;
    if (!readPieces(source, cut, buffers, fresh, watch))
        return watch.cancel && watch.cancel->load() ? RecordFileResult::Cancelled
                                                    : RecordFileResult::Unreadable;
    fresh.summarise();
    records = std::move(fresh);
    return RecordFileResult::Replaced;
}

} // namespace

bool looksLikeUtf16(std::string_view start)
{
    if (start.size() >= 2 &&
        ((start[0] == '\xff' && start[1] == '\xfe') || (start[0] == '\xfe' && start[1] == '\xff')))
        return true;
    const size_t pairs = std::min<size_t>(start.size(), EncodingProbeBytes) / 2;
    if (pairs < 2)
        return false;
    // The place of the NUL in the pairs: 1 for little-endian, 0 for big-endian.
    const size_t nul = start[1] == '\0' ? 1 : 0;
    for (size_t k = 0; k < pairs; ++k) {
        if (start[2 * k + nul] != '\0' || start[2 * k + 1 - nul] == '\0')
            return false;
    }
    return true;
}

RecordFileResult readRecordFile(const QString& path, RecordSet& records, int pieces,
                                const ReadWatch& watch)
{
    QFile file;
    qint64 size = 0;
    if (!openRegularFile(file, path, size))
        return RecordFileResult::Unreadable;
    return readOpenRecordFile(file, size, records, pieces, watch);
}

RecordFileResult readOpenRecordFile(QFile& file, qint64 size, RecordSet& records, int pieces,
                                    const ReadWatch& watch)
{
    // Whatever was taken for the new records is given back on the way out.
    try {
        return readRecords({file.handle(), {}}, size, records, pieces, watch, RecordFileBlockBytes);
    } catch (const std::bad_alloc&) {
        return RecordFileResult::OutOfMemory;
    }
}

RecordFileResult readRecordBytes(std::string_view bytes, RecordSet& records, int pieces,
                                 const ReadWatch& watch, qsizetype blockBytes)
{
    try {
        return readRecords({-1, bytes}, static_cast<qint64>(bytes.size()), records, pieces, watch,
                           blockBytes);
    } catch (const std::bad_alloc&) {
        return RecordFileResult::OutOfMemory;
    }
}
