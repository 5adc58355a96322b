#pragma once

#include "records/record_file.h"
#include "records/record_join.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class RecordDocument;

// Reads a record file on a thread of its own into a record set of its own,
// so that the document's records stay in place and on screen meanwhile,
// and follows the file read while a recorder appends to it.
//
//   Idle       nothing read yet
//   Loading    start(): a picked file read whole, told by started(); ends in
//   Following  the records went to the document (finished()); follow()
//              reads on from where the last read ended, in the background
//   Failed     the file could not be read or held no record (failed() for a
//              pick); the document is as it was
//   Cancelled  stopped by cancel() (cancelled()); the document is as it was
//
// A start() in any state reads anew, dropping a read under way untold.
// A read dropped or cancelled is told to stop and left to end on its
// thread, which frees what it read; the next read's thread waits for it
// before it reads, so the GUI thread never waits for a read to stop and
// two reads never hold their records at once.
// follow() reads only the whole lines appended since the last read and
// hands them to the document as appended records; it reads the file whole
// instead, in the background too, when the file is not the one the
// records came from or its earlier bytes changed (it shrank, the bytes
// before the old end differ, or it was rewritten).
class RecordLoader : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Loading, Following, Failed, Cancelled };
    // What changed in a followed file.
    enum class Change { Grown, Rewritten };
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

    // Starts reading `path` whole; started() is told before this returns.
    void start(const QString& path);
    // The same for several files read into one record set (joinRecordFiles);
    // a join is followed by its last file (see follow()).
    void startJoin(const QStringList& paths);
    // The file at `path` changed: reads what was appended to it, or the
    // file whole, without telling started(). Of files joined, the records
    // appended to the last are read on; any other change reads the join
    // again. A change told while a read is under way is read once that
    // ends, if it read the same file.
    void follow(const QString& path, Change change);
    // Stops the load under way: the loader is Cancelled at once and tells
    // cancelled() on the next pass of the event loop; nothing when no load
    // is under way.
    void cancel();

    State state() const { return state_; }
    // The file of the read under way, or of the last one; of a join that
    // failed, the file that failed it.
    QString path() const { return path_; }
    bool isLoading() const { return state_ == State::Loading; }
    // Bytes of memory the records of the file of the read under way, or of
    // the last one, take roughly: what a read that ran out of memory needed.
    quint64 memoryNeed() const { return memoryNeed_; }
    // A read of either kind is under way.
    bool isReading() const { return reading_; }
    // Share of the file read so far, from 0 to 1.
    double progress() const { return job_ ? job_->progress.load() : 0.0; }
    // The records held aside: those a read is filling, or nothing between reads.
    const RecordSet& records() const;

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
    // Where the document's records end in their file, so that a later read
    // goes on from there when the bytes before are as they were.
    struct ReadPlace {
        QString path;
        qint64 size = 0;       // the file's bytes when read
        qint64 end = 0;        // where its whole lines end
        size_t hashBefore = 0; // of the bytes just before `end`
        // The next read takes the file whole: a record shown from a last
        // line without its end, or the bytes before `end` unknown.
        bool wholeNext = false;
    };
    // How a read hands its records over.
    enum class Handover { Whole, Appended };
    // What one read works on, shared by its thread and this object.
    struct Job {
        quint64 number = 0; // see read_
        std::atomic<bool> cancel = false;
        std::atomic<double> progress = 0.0;
        std::atomic<int> progressStep = 0;
        RecordSet records;
        // A copy of the records shown with room for those appended, when
        // they had none (see RecordDocument::append).
        RecordSet roomier;
        // Bytes the reader foretold the records to take; 0 before it did.
        quint64 memoryNeed = 0;
    };

    // `joinPaths`: the files to join, or none for the file at `path` alone.
    void launch(const QString& path, bool picked, const std::optional<ReadPlace>& from,
                const QStringList& joinPaths = {});
    // Runs `work` on a thread of its own once the threads started before it
    // have ended.
    void runAfterEarlierThreads(std::function<void()> work);
    // `joined`: the files the records came from, when joined; `failedPath`:
    // the file that failed the read.
    void readEnded(const std::shared_ptr<Job>& job, RecordFileResult result, Handover handover,
                   const ReadPlace& place, const JoinedFiles& joined, const QString& failedPath);
    void reportProgress(const std::shared_ptr<Job>& job, qint64 done, qint64 total);

    RecordDocument& document_;
    Reader reader_;
    MemoryRoom memoryRoom_;
    quint64 memoryNeed_ = 0;
    // The job of the read under way, or of the last one; none once cancelled.
    std::shared_ptr<Job> job_;
    // The thread started last; each one waits for the one before it.
    std::thread thread_;
    State state_ = State::Idle;
    bool reading_ = false;
    QString path_;
    std::optional<ReadPlace> readPlace_;
    // A change told during a read, to be read after it.
    std::optional<Change> pendingChange_;
    QString pendingPath_;
    // Counts the reads started and cancelled, so that the end of a dropped
    // one is known: only the job numbered so is still wanted.
    quint64 read_ = 0;
};
