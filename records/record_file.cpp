#include "records/record_file.h"

#include "records/line_reader.h"
#include "records/mapped_file.h"
#include "records/mapped_read_guard.h"
#include "records/record_line.h"
#include "records/side_by_side.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Below this many bytes per piece a thread costs more than it saves.
constexpr qint64 MinPieceBytes = qint64(1) << 20;
// Bytes of the mapped file a piece reads before it lets go of them: an
// eighth of the piece, within these bounds, so that a small file is not
// held mapped whole either.
constexpr qint64 MinReleaseStep = qint64(256) << 10;
constexpr qint64 MaxReleaseStep = qint64(2) << 20;

// A stretch of whole lines and where its records go in the set.
struct Piece {
    const char* begin;
    const char* end;
    qint64 releaseStep() const
    {
        return std::clamp<qint64>((end - begin) / 8, MinReleaseStep, MaxReleaseStep);
    }
    qsizetype first = 0; // index of its first record in the set, once counted
    qsizetype room = 0;  // lines in the piece: at most that many records
    qsizetype count = 0; // records found
    bool unread = false; // stopped by a fault or a cancel before its end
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

int piecesFor(qint64 bytes)
{
    const auto cores = static_cast<qint64>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<qint64>(bytes / MinPieceBytes, 1, cores));
}

// Cuts the bytes into up to `wanted` pieces of about equal size, each
// ending right after a line end (the carriage return and the line feed
// that belongs to it), the last at the end of the bytes. `pieces` has room
// for them beforehand, so that a fault in the mapped bytes leaves no memory
// of a vector of its own behind.
void cutPieces(std::string_view bytes, int wanted, std::vector<Piece>& pieces)
{
    const char* begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (int k = 1; k < wanted; ++k) {
        const char* target = std::max(begin, bytes.data() + bytes.size() * static_cast<size_t>(k) /
                                                                static_cast<size_t>(wanted));
        const auto* cr =
            static_cast<const char*>(std::memchr(target, '\r', static_cast<size_t>(end - target)));
        if (!cr)
            break;
        const char* cut = cr + 1;
        if (cut < end && *cut == '\n')
            ++cut;
        pieces.push_back({begin, cut});
        begin = cut;
    }
    pieces.push_back({begin, end});
}

// Gives the fresh arrays of `set` room for `count` records read in
// `pieces` pieces, without touching it: each piece brings in the fresh
// pages of its own stretch as it fills them, so the cores share that cost.
void makeRoom(RecordSet& set, size_t pieces, qsizetype count)
{
    for (auto& series : set.values)
        series.resize(static_cast<size_t>(count));
    set.timeLabel.beginParts(static_cast<int>(pieces), count);
}

// Label bytes of a piece: room for labels of about a third of each line.
void makeLabelRoom(LabelBytes& bytes, const Piece& piece)
{
    bytes.reserve(static_cast<size_t>(piece.end - piece.begin) / 2);
}

// Counts the lines in the piece into piece.room: at most that many records.
// The reading that follows maps each page again unless it is still mapped,
// which costs much of a load's time in the system. So the first half of
// the piece stays mapped for it, and the second half is let go as it is
// counted: that keeps the peak of a load (the previous records, the new
// ones and what is still mapped) where it was.
void countLines(Piece& piece, const MappedFile& file, Progress& progress)
{
    qsizetype count = 0;
    const qint64 releaseStep = piece.releaseStep();
    const char* const kept = piece.begin + (piece.end - piece.begin) / 2;
    for (const char* at = piece.begin; at < piece.end;) {
        const char* stepEnd = at + std::min<qint64>(releaseStep, piece.end - at);
        count += CountCarriageReturns(at, stepEnd);
        if (at >= kept)
            file.release(at, stepEnd);
        if (!progress.advance(stepEnd - at)) {
            piece.unread = true;
            return;
        }
        at = stepEnd;
    }
    piece.room = count + (EndsInsideLine(piece.begin, piece.end) ? 1 : 0);
}

// Reads the records of one piece into the set's arrays from piece.first on.
void parsePiece(Piece& piece, const MappedFile& file, RecordSet& set, LabelBytes& labelBytes,
                Progress& progress)
{
    makeLabelRoom(labelBytes, piece);
    double* values[SeriesCount];
    for (int s = 0; s < SeriesCount; ++s)
        values[s] = set.values[static_cast<size_t>(s)].data() + piece.first;
    qsizetype* labelEnds = set.timeLabel.endsData() + piece.first;

    RecordLine line;
    qsizetype count = 0;
    const char* read = piece.begin; // bytes before it are read and still mapped
    const qint64 releaseStep = piece.releaseStep();
    for (const char* at = piece.begin; at < piece.end;) {
        if (at - read >= releaseStep) {
            file.release(read, at);
            if (!progress.advance(at - read)) {
                piece.unread = true;
                return;
            }
            read = at;
        }
        const char* lineEnd = line.scan(at, piece.end);
        if (line.isRecord()) {
            // The file changed since its lines were counted (a program
            // writing it meanwhile): what fits is kept, nothing beyond.
            if (count == piece.room)
                break;
            line.appendLabel(labelBytes);
            labelEnds[count] = static_cast<qsizetype>(labelBytes.size());
            for (int s = 0; s < SeriesCount; ++s)
                values[s][count] = line.value(s);
            ++count;
        }
        if (lineEnd == piece.end)
            break;
        at = lineEnd + 1;
        if (at < piece.end && *at == '\n')
            ++at;
    }
    piece.count = count;
    file.release(read, piece.end);
    progress.advance(piece.end - read);
}

// Runs work(piece) for every piece side by side, each guarded against the
// file being cut short meanwhile; false when a piece was not read to its end.
template <typename Work>
bool readEachPiece(std::vector<Piece>& pieces, const MappedFile& file, const Work& work)
{
    RunSideBySide(pieces.size(), [&pieces, &file, &work](size_t k) {
        Piece& piece = pieces[k];
        const auto read = [&piece, &work, k] { work(piece, static_cast<int>(k)); };
        if (!GuardMappedRead(file.bytes(), read))
            piece.unread = true;
    });
    return std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.unread; });
}

// Fills the empty `set` with the records of `pieces`, read side by side;
// false when the file could not be read to its end. The pieces' lines are
// counted first so that each can write its records straight into the set
// at their final place; lines that were no record leave gaps, closed
// afterwards.
bool readPieces(const MappedFile& file, std::vector<Piece>& pieces, RecordSet& set,
                Progress& progress)
{
    if (!readEachPiece(pieces, file, [&file, &progress](Piece& piece, int) {
            countLines(piece, file, progress);
        }))
        return false;

    qsizetype room = 0;
    for (Piece& piece : pieces) {
        piece.first = room;
        room += piece.room;
    }
    makeRoom(set, pieces.size(), room);

    if (!readEachPiece(pieces, file, [&file, &set, &progress](Piece& piece, int k) {
            parsePiece(piece, file, set, set.timeLabel.partBytes(k), progress);
        }))
        return false;

    std::vector<qsizetype> firstRecord;
    qsizetype count = 0;
    for (const Piece& piece : pieces) {
        if (piece.first != count) {
            for (auto& series : set.values)
                std::memmove(series.data() + count, series.data() + piece.first,
                             static_cast<size_t>(piece.count) * sizeof(double));
            std::memmove(set.timeLabel.endsData() + count, set.timeLabel.endsData() + piece.first,
                         static_cast<size_t>(piece.count) * sizeof(qsizetype));
        }
        firstRecord.push_back(count);
        count += piece.count;
    }
    for (auto& series : set.values)
        series.resize(static_cast<size_t>(count));
    set.timeLabel.finishParts(firstRecord, count);
    return true;
}

} // namespace

RecordFileResult ReadRecordFile(const QString& path, RecordSet& records, int pieces,
                                const ReadWatch& watch)
{
    MappedFile file;
    if (!file.map(path))
        return ReadRecordStream(path, records, watch);
    return ReadMappedRecords(file, records, pieces, watch);
}

RecordFileResult ReadMappedRecords(const MappedFile& file, RecordSet& records, int pieces,
                                   const ReadWatch& watch)
{
    const std::string_view bytes = file.bytes();
    const auto size = static_cast<qint64>(bytes.size());
    // Any TAB makes its line a record, so whether the set is to be replaced
    // is known before reading.
    bool hasRecords = false;
    const int wanted = pieces > 0 ? pieces : piecesFor(size);
    std::vector<Piece> cut;
    cut.reserve(static_cast<size_t>(wanted));
    const auto look = [&] {
        hasRecords = bytes.find('\t') != std::string_view::npos;
        if (hasRecords)
            cutPieces(bytes, wanted, cut);
    };
    if (!GuardMappedRead(bytes, look))
        return RecordFileResult::Unreadable;
    if (!hasRecords)
        return RecordFileResult::NoRecords;

    // Each byte is read twice: once counting lines, once taking them apart.
    Progress progress(watch, 2 * size);
    RecordSet fresh;
    if (!readPieces(file, cut, fresh, progress))
        return progress.cancelled() ? RecordFileResult::Cancelled : RecordFileResult::Unreadable;
    fresh.summarise();
    records = std::move(fresh);
    return RecordFileResult::Replaced;
}

RecordFileResult ReadRecordStream(const QString& path, RecordSet& records, const ReadWatch& watch)
{
    LineReader reader;
    if (!reader.open(path))
        return RecordFileResult::Unreadable;

    // Filled aside and swapped in whole, so that a file without records or
    // a failed read leaves the caller's set untouched.
    RecordSet fresh;
    RecordLine fields;
    std::string_view line;
    Progress progress(watch, reader.fileSize());
    qint64 told = 0;
    while (reader.next(line)) {
        // Told once per block's worth of lines.
        if (reader.position() - told >= LineReader::DefaultBlockSize) {
            const qint64 position = reader.position();
            if (!progress.advance(position - told))
                return RecordFileResult::Cancelled;
            told = position;
        }
        fields.scan(line.data(), line.data() + line.size());
        if (!fields.isRecord())
            continue;
        fields.appendLabel(fresh.timeLabel.partBytes(0));
        fresh.timeLabel.finishText();
        for (int s = 0; s < SeriesCount; ++s)
            fresh.values[static_cast<size_t>(s)].push_back(fields.value(s));
    }

    if (reader.failed())
        return RecordFileResult::Unreadable;
    progress.advance(reader.fileSize() - told);
    if (fresh.isEmpty())
        return RecordFileResult::NoRecords;
    fresh.summarise();
    records = std::move(fresh);
    return RecordFileResult::Replaced;
}
