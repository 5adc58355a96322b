#include "records/record_file.h"

#include "records/large_array.h"
#include "records/piece_times.h"
#include "records/record_line.h"
#include "records/record_memory.h"
#include "records/record_value_formats.h"
#include "records/regular_file.h"
#include "records/side_by_side.h"
#include "records/value_writer.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include <unistd.h>

namespace {

// Below this many bytes per piece a thread costs more than it saves.
constexpr qint64 MinPieceBytes = qint64(1) << 20;

using ReadBuffer = std::vector<char, UnclearedAllocator<char>>;

// Columns of one element type move by their elements; value columns
// (value_column.h) by bytes of their own form.
template <typename Column> auto* elementAt(Column& column, qsizetype k)
{
    return column.data() + k;
}
template <typename Column> size_t elementBytes(const Column& column)
{
    return sizeof(column[0]);
}
template <typename Column> Column emptyLike(const Column&)
{
    return Column();
}

// A stretch of whole lines of the file and where its records go: `room`
// of them from `first` on in the set's columns, any more into columns of
// the piece's own.
struct Piece {
    qint64 begin; // offsets in the file
    qint64 end;
    qsizetype first = 0;
    qsizetype room = 0;
    qsizetype count = 0;     // records found
    bool unread = false;     // stopped by a failed read or a cancel before its end
    RecordNumbers numbers{}; // of the records found
    // Values of the records found that their columns' forms cannot hold,
    // numbered from the piece's first record.
    std::array<ColumnExceptions<double>, SeriesCount> misfits{};
    TimeLabels::Part labels{};
    ColumnExceptions<TimeStamp> farStamps{}; // by the record's place in the piece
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
    const auto cores = static_cast<qint64>(usableCores());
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

// The columns of records: the set's own, or a piece's overflow.
struct Columns {
    std::array<ValueColumn, SeriesCount> values;
    NarrowStamps stamps;

    // Runs work(columnOf) for each column, columnOf(columns) giving it.
    template <typename Work> static void eachColumn(const Work& work)
    {
        for (size_t s = 0; s < SeriesCount; ++s)
            work([s](Columns& columns) -> ValueColumn& { return columns.values[s]; });
        work([](Columns& columns) -> NarrowStamps& { return columns.stamps; });
    }
    template <typename Work> void forEach(const Work& work)
    {
        eachColumn([this, &work](auto columnOf) { work(columnOf(*this)); });
    }
    void resize(qsizetype records)
    {
        forEach([records](auto& column) { column.resize(static_cast<size_t>(records)); });
    }
};

// Where the next records of a piece are written: room for `left` more
// from `at` on in each of `columns`, the piece's record `index` first.
// Plain pointers, kept in registers: a label's bytes written in between
// could otherwise be the columns' own.
struct RecordTarget {
    RecordTarget(Columns& columns, size_t at, qsizetype room, Piece& piece, qsizetype index)
        : stamp(columns.stamps.data() + at), left(room)
    {
        for (size_t s = 0; s < SeriesCount; ++s)
            values[s] =
                ValueWriter(columns.values[s], static_cast<qsizetype>(at), piece.misfits[s], index);
    }

    // Writes the record of `line`, its time to `times`.
    void put(const RecordLine& line, PieceTimes& times)
    {
        *stamp++ = times.take(line);
        for (int s = 0; s < SeriesCount; ++s)
            values[static_cast<size_t>(s)].put(line.valueField(s));
        --left;
    }

    std::array<ValueWriter, SeriesCount> values{};
    NarrowStamp* stamp;
    qsizetype left;
};

// Record lines in `span` bytes at the rate of `lines` in `bytes`.
qsizetype atRate(qsizetype lines, qint64 bytes, qint64 span)
{
    if (span == bytes)
        return lines;
    return static_cast<qsizetype>(static_cast<double>(lines) / static_cast<double>(bytes) *
                                  static_cast<double>(span));
}

// Room for the records of a piece, from its first block: its record lines
// at their rate over the piece and a thirty-second to spare, or the exact
// count when the block is the whole piece; -1 on a failed read.
qsizetype estimateRoom(const Source& source, const Piece& piece, ReadBuffer& buffer)
{
    const qint64 length = piece.end - piece.begin;
    const qint64 bytes = std::min<qint64>(static_cast<qint64>(buffer.size()), length);
    if (!readAt(source, piece.begin, buffer.data(), bytes))
        return -1;
    bool tabInLine = false;
    qsizetype lines = countRecordLines(buffer.data(), buffer.data() + bytes, tabInLine);
    if (bytes == length)
        return lines + (tabInLine ? 1 : 0);
    const qsizetype expected = atRate(lines, bytes, length);
    return expected + expected / 32 + 256;
}

// Reads the records of one piece, a block at a time, into the set's
// columns from piece.first on, and those beyond its room into `overflow`;
// a line cut by the block's end is carried to the front of the buffer and
// finished with the next block.
void parsePiece(Piece& piece, const Source& source, Columns& set, Columns& overflow, TimeStamp base,
                ReadBuffer& buffer, Progress& progress)
{
    RecordTarget target(set, static_cast<size_t>(piece.first), piece.room, piece, 0);
    qsizetype count = 0;
    piece.numbers.clear();
    piece.labels = {};
    piece.farStamps.clear();
    PieceTimes times(base, piece.labels, piece.farStamps);
    const auto overflowTarget = [&overflow, &piece, &count]() {
        // A piece of shorter lines than its first block: rare, and grown
        // by half at a time.
        const qsizetype taken = count - piece.room;
        overflow.resize(taken + taken / 2 + 1024);
        return RecordTarget(overflow, static_cast<size_t>(taken),
                            static_cast<qsizetype>(overflow.stamps.size()) - taken, piece, count);
    };
    RecordLine line;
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
                if (target.left == 0)
                    target = overflowTarget();
                target.put(line, times);
                piece.numbers.appendField(line.numberField());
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

// Records of `piece` written where it was given room, and beyond it.
qsizetype inPlace(const Piece& piece)
{
    return std::min(piece.count, piece.room);
}

// Closes the gaps the pieces left between their records in `column`, in
// place: no piece wrote beyond its room, so each moves down to where the
// records before it end. The pages past the records are given back.
template <typename Column>
void closeGaps(const std::vector<Piece>& pieces, const std::vector<qsizetype>& firstRecord,
               qsizetype count, Column& column)
{
    for (size_t k = 1; k < pieces.size(); ++k) {
        if (pieces[k].count > 0 && pieces[k].first != firstRecord[k])
            std::memmove(elementAt(column, firstRecord[k]), elementAt(column, pieces[k].first),
                         static_cast<size_t>(pieces[k].count) * elementBytes(column));
    }
    column.resize(static_cast<size_t>(count));
    releaseArrayPages(elementAt(column, 0), column.size() * elementBytes(column),
                      column.capacity() * elementBytes(column));
}

// Joins the pieces' records into a new column when some went beyond their
// room: each piece's records in `column`, then those in its `overflow`.
template <typename Column>
void joinOverflow(const std::vector<Piece>& pieces, const std::vector<qsizetype>& firstRecord,
                  qsizetype count, Column& column, std::vector<Column*>& overflow)
{
    Column joined = emptyLike(column);
    joined.reserve(static_cast<size_t>(count + count / 64 + 64));
    joined.resize(static_cast<size_t>(count));
    for (size_t k = 0; k < pieces.size(); ++k) {
        const auto here = static_cast<size_t>(inPlace(pieces[k]));
        const auto beyond = static_cast<size_t>(pieces[k].count) - here;
        std::memcpy(elementAt(joined, firstRecord[k]), elementAt(column, pieces[k].first),
                    here * elementBytes(column));
        if (beyond > 0) // an empty overflow has no memory at all
            std::memcpy(elementAt(joined, firstRecord[k] + static_cast<qsizetype>(here)),
                        elementAt(*overflow[k], 0), beyond * elementBytes(column));
        Column().swap(*overflow[k]);
    }
    column = std::move(joined);
}

// Fills the new `set` with the records of `pieces`, each byte read once:
// the pieces are read side by side, each into the set's columns from a
// place of its own with room for about the records its first block
// foretells, and are then moved together.
bool readPieces(const Source& source, std::vector<Piece>& pieces, std::vector<ReadBuffer>& buffers,
                RecordSet& set, const ReadWatch& watch)
{
    qsizetype room = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        pieces[k].room = estimateRoom(source, pieces[k], buffers[k]);
        if (pieces[k].room < 0)
            return false;
        pieces[k].first = room;
        room += pieces[k].room;
    }
    const auto firstBlock = static_cast<size_t>(
        std::min<qint64>(static_cast<qint64>(buffers[0].size()), pieces[0].end - pieces[0].begin));
    // Stamps are held as seconds from the first in the file.
    const TimeStamp base = firstTimeStampIn(buffers[0].data(), buffers[0].data() + firstBlock);
    // A sixty-fourth more is kept free for records a recorder appends while
    // the file is followed, so that appending them moves no array for a
    // long while; left untouched, it takes address space but no memory.
    Columns columns;
    const auto formats = recordValueFormats(buffers[0].data(), buffers[0].data() + firstBlock);
    // A file whose records plainly take more than the room left is not read.
    const auto need = static_cast<quint64>(
        static_cast<double>(room) *
        foretoldRecordBytes(formats, buffers[0].data(), buffers[0].data() + firstBlock));
    if (watch.memoryNeed)
        *watch.memoryNeed = need;
    if (watch.memoryRoom && need > *watch.memoryRoom)
        throw std::bad_alloc();
    for (size_t s = 0; s < SeriesCount; ++s)
        columns.values[s] = ValueColumn(formats[s]);
    columns.forEach([room](auto& column) {
        column.reserve(static_cast<size_t>(room + room / 64 + 64));
        column.resize(static_cast<size_t>(room));
        populateArray(elementAt(column, 0), column.size() * elementBytes(column));
    });
    std::vector<Columns> overflow(pieces.size());
    for (Columns& piece : overflow) {
        for (size_t s = 0; s < SeriesCount; ++s)
            piece.values[s] = ValueColumn(formats[s]);
    }
    Progress progress(watch, pieces.back().end - pieces.front().begin);
    runSideBySide(pieces.size(), [&](size_t k) {
        parsePiece(pieces[k], source, columns, overflow[k], base, buffers[k], progress);
    });
    if (std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.unread; }))
        return false;

    std::vector<qsizetype> firstRecord;
    qsizetype count = 0;
    set.numbers.clear();
    ColumnExceptions<TimeStamp> farStamps;
    std::vector<TimeLabels::Part> labels;
    for (Piece& piece : pieces) {
        firstRecord.push_back(count);
        farStamps.appendShifted(piece.farStamps, count);
        labels.push_back(std::move(piece.labels));
        count += piece.count;
        set.numbers.appendNumbers(piece.numbers);
    }
    const bool beyondRoom =
        std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.count > p.room; });
    // The columns are joined side by side: moved in place, they take no
    // memory more; joined anew, one at a time, so that at most one column
    // is held twice.
    std::vector<std::function<void()>> joins;
    Columns::eachColumn([&](auto columnOf) {
        joins.emplace_back([&, columnOf] {
            auto& values = columnOf(columns);
            if (!beyondRoom) {
                closeGaps(pieces, firstRecord, count, values);
                return;
            }
            std::vector<std::remove_reference_t<decltype(values)>*> more;
            more.reserve(overflow.size());
            for (Columns& piece : overflow)
                more.push_back(&columnOf(piece));
            joinOverflow(pieces, firstRecord, count, values, more);
        });
    });
    const size_t threads = beyondRoom ? 1 : std::min<size_t>(joins.size(), usableCores());
    runSideBySide(threads, [&joins, threads](size_t t) {
        for (size_t j = t; j < joins.size(); j += threads)
            joins[j]();
    });
    for (size_t s = 0; s < SeriesCount; ++s) {
        for (size_t k = 0; k < pieces.size(); ++k)
            columns.values[s].misfits().appendShifted(pieces[k].misfits[s], firstRecord[k]);
    }
    set.values = std::move(columns.values);
    set.timeStamps = CompactStamps(base, std::move(columns.stamps), std::move(farStamps));
    set.timeLabel.finishParts(labels, firstRecord);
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
    // Every piece's thread has a buffer of its own; the first also serves
    // to find the first TAB and the cuts.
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
