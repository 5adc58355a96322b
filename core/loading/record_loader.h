#pragma once

#include "records/record_file.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

class RecordDocument;

// Reads a record file on a thread of its own into a record set of its own,
// so that the document's records stay in place and on screen meanwhile.
// A read that finds records hands them to the document, then frees the
// records they replaced and gives their memory back to the system.
//
// Idle --start--> Loading, told by started(). A read ends in one of
//   Idle       the records went to the document: finished()
//   Failed     the file could not be read or held no record: failed()
//   Cancelled  stopped by cancel(): cancelled()
// and a start() in any of them reads anew. A start() while Loading drops
// the read under way, untold, for the new one.
class RecordLoader : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Loading, Failed, Cancelled };
    // How the document takes the records read.
    enum class Handover {
        Replace, // other records (RecordDocument::replace)
        Grown,   // the file read again after it grew (RecordDocument::takeGrown)
    };
    // Why the file is read: a file followed while a recorder writes it is
    // read up to its last line end, so that a line still being written is
    // not shown until it is whole.
    enum class Reason { Picked, Followed };
    using Reader =
        std::function<RecordFileResult(const QString& path, RecordSet& records, const ReadWatch&)>;

    explicit RecordLoader(RecordDocument& document, QObject* parent = nullptr);
    // Cancels a read under way and waits for its thread.
    ~RecordLoader() override;

    // The reading itself; readRecordFile unless replaced (a slow reader in tests).
    void setReader(Reader reader) { reader_ = std::move(reader); }
    // Bytes of memory the program can still take (none: unknown); asked
    // before each read. memoryRoomNow unless replaced (in tests).
    using MemoryRoom = std::function<std::optional<quint64>()>;
    void setMemoryRoom(MemoryRoom room) { memoryRoom_ = std::move(room); }

    // Starts reading `path`; started() is told before this returns.
    void start(const QString& path, Handover handover = Handover::Replace,
               Reason reason = Reason::Picked);
    // Asks the read under way to stop soon; nothing when none is.
    void cancel();

    State state() const { return state_; }
    // The file of the read under way, or of the last one.
    QString path() const { return path_; }
    bool isLoading() const { return state_ == State::Loading; }
    // Bytes of memory the records of the file of the read under way, or of
    // the last one, take roughly: what a read that ran out of memory needed.
    quint64 memoryNeed() const { return memoryNeed_; }
    // Share of the file read so far, from 0 to 1.
    double progress() const { return progress_.load(); }
    // The records held aside: those a read is filling, or nothing between reads.
    const RecordSet& records() const { return records_; }

signals:
    void started(const QString& path);
    // The share read went up by a step (a hundredth) or more.
    void progressChanged(double fraction);
    // The records read from `path` are the document's now; told after the
    // document's own news, once the records they replaced are freed.
    void finished(const QString& path);
    // RecordFileResult::Unreadable, NoRecords, WrongEncoding or
    // OutOfMemory (also told without reading a file whose records plainly
    // need more memory than there is); the document is as it was.
    void failed(RecordFileResult reason);
    // The document is as it was.
    void cancelled();

private:
    void readEnded(quint64 read, RecordFileResult result);
    void handOver();
    void reportProgress(quint64 read, qint64 done, qint64 total);
    void join();

    RecordDocument& document_;
    Reader reader_;
    MemoryRoom memoryRoom_;
    quint64 memoryNeed_ = 0;
    RecordSet records_;
    std::thread thread_;
    State state_ = State::Idle;
    QString path_;
    Handover handover_ = Handover::Replace;
    // Counts the reads started, so that the end of a dropped one is known.
    quint64 read_ = 0;
    std::atomic<bool> cancel_ = false;
    std::atomic<double> progress_ = 0.0;
    std::atomic<int> progressStep_ = 0;
};
