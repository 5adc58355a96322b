#include "records/record_file.h"

#include "records/large_array.h"
#include "records/line_reader.h"
#include "records/mapped_file.h"
#include "records/record_line.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Below this many bytes per piece a thread costs more than it saves.
constexpr qint64 MinPieceBytes = qint64(1) << 20;
// Bytes of the mapped file a piece reads before it lets go of them.
constexpr qint64 ReleaseStep = qint64(8) << 20;

// A stretch of whole lines and where its records go in the set.
struct Piece {
    const char* begin;
    const char* end;
    qsizetype first = 0; // index of its first record in the set, once counted
    qsizetype room = 0;  // lines in the piece: at most that many records
    qsizetype count = 0; // records found
};

int piecesFor(qint64 bytes)
{
    const auto cores = static_cast<qint64>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<qint64>(bytes / MinPieceBytes, 1, cores));
}

// Cuts the bytes into up to `wanted` pieces of about equal size, each
// ending right after a line end (the carriage return and the line feed
// that belongs to it), the last at the end of the bytes.
std::vector<Piece> cutPieces(std::string_view bytes, int wanted)
{
    std::vector<Piece> pieces;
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
    return pieces;
}

// Runs work(k) for every piece, piece 0 on this thread and each other on
// a thread of its own.
template <typename Work> void forEachPiece(std::vector<Piece>& pieces, const Work& work)
{
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < pieces.size(); ++k) {
        try {
            helpers.emplace_back(work, k);
        } catch (const std::system_error&) {
            work(k); // no thread to be had: this one does it
        }
    }
    work(0);
    for (std::thread& helper : helpers)
        helper.join();
}

// Gives `series` room for `count` values, keeping its memory unless it is
// far larger than needed (a small file read after a big one).
void makeRoom(std::vector<double>& series, qsizetype count)
{
    const auto needed = static_cast<size_t>(count);
    if (series.capacity() > 2 * needed + 4096)
        std::vector<double>().swap(series);
    if (series.capacity() < needed) {
        series.reserve(needed);
        PrepareLargeArray(series.data(), series.capacity() * sizeof(double));
    }
    series.resize(needed);
}

// Label bytes of a piece: its old memory is kept unless far too large;
// a fresh one gets room for labels of about a third of each line.
void makeLabelRoom(std::string& bytes, const Piece& piece)
{
    const auto pieceBytes = static_cast<size_t>(piece.end - piece.begin);
    if (bytes.capacity() > pieceBytes + 4096)
        std::string().swap(bytes);
    if (bytes.capacity() < pieceBytes / 3) {
        bytes.reserve(pieceBytes / 2);
        PrepareLargeArray(bytes.data(), bytes.capacity());
    }
}

// Lines in the piece: at most that many records. The mapped pages are let
// go step by step, so that counting does not hold the whole file.
qsizetype countLines(const Piece& piece, const MappedFile& file)
{
    qsizetype count = 0;
    for (const char* at = piece.begin; at < piece.end;) {
        const char* stepEnd = at + std::min<qint64>(ReleaseStep, piece.end - at);
        count += CountCarriageReturns(at, stepEnd);
        file.release(at, stepEnd);
        at = stepEnd;
    }
    return count + (EndsInsideLine(piece.begin, piece.end) ? 1 : 0);
}

// Reads the records of one piece into the set's arrays from piece.first on.
void parsePiece(Piece& piece, const MappedFile& file, RecordSet& set, std::string& labelBytes)
{
    makeLabelRoom(labelBytes, piece);
    double* values[SeriesCount];
    for (int s = 0; s < SeriesCount; ++s)
        values[s] = set.values[static_cast<size_t>(s)].data() + piece.first;
    qsizetype* labelEnds = set.timeLabel.endsData() + piece.first;

    RecordLine line;
    qsizetype count = 0;
    const char* read = piece.begin; // bytes before it are read and still mapped
    for (const char* at = piece.begin; at < piece.end;) {
        if (at - read >= ReleaseStep) {
            file.release(read, at);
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
}

// Fills `set` with the records of `bytes`, which hold at least one, read in
// `wanted` pieces side by side. The pieces' lines are counted first so that
// each can write its records straight into the set at their final place;
// lines that were no record leave gaps, closed afterwards.
void readPieces(const MappedFile& file, int wanted, RecordSet& set)
{
    std::vector<Piece> pieces = cutPieces(file.bytes(), wanted);
    forEachPiece(pieces,
                 [&pieces, &file](size_t k) { pieces[k].room = countLines(pieces[k], file); });

    qsizetype room = 0;
    for (Piece& piece : pieces) {
        piece.first = room;
        room += piece.room;
    }
    for (auto& series : set.values)
        makeRoom(series, room);
    set.timeLabel.beginParts(static_cast<int>(pieces.size()), room);

    forEachPiece(pieces, [&pieces, &file, &set](size_t k) {
        parsePiece(pieces[k], file, set, set.timeLabel.partBytes(static_cast<int>(k)));
    });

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
}

} // namespace

RecordFileResult ReadRecordFile(const QString& path, RecordSet& records, int pieces)
{
    MappedFile file;
    if (!file.map(path))
        return ReadRecordStream(path, records);
    const std::string_view bytes = file.bytes();
    // Any TAB makes its line a record, so whether the set is to be replaced
    // is known before reading, and the new records can go straight into it.
    if (bytes.find('\t') == std::string_view::npos)
        return RecordFileResult::NoRecords;
    readPieces(file, pieces > 0 ? pieces : piecesFor(static_cast<qint64>(bytes.size())), records);
    records.summarise();
    return RecordFileResult::Replaced;
}

RecordFileResult ReadRecordStream(const QString& path, RecordSet& records)
{
    LineReader reader;
    if (!reader.open(path))
        return RecordFileResult::Unreadable;

    // Filled aside and swapped in whole, so that a file without records or
    // a failed read leaves the caller's set untouched.
    RecordSet fresh;
    RecordLine fields;
    std::string_view line;
    while (reader.next(line)) {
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
    if (fresh.isEmpty())
        return RecordFileResult::NoRecords;
    fresh.summarise();
    records = std::move(fresh);
    return RecordFileResult::Replaced;
}
