#include "loading/record_loader.h"

#include "loading/memory_room.h"
#include "records/record_document.h"
#include "records/regular_file.h"

#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <new>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Bytes before the end of the lines read whose hash tells that a followed
// file still begins as it did: a rewrite that kept the size would change them.
constexpr qint64 kHashedBytes = 4096;

// Frees the records and gives their memory back to the system.
void freeRecords(RecordSet& records)
{
    records = RecordSet();
#ifdef __GLIBC__
    // Arrays freed by another thread than the one that made them stay with
    // the allocator, which would hold two record sets from then on.
    malloc_trim(0);
#endif
}

// The hash of the file's bytes just before `end`; nullopt when they cannot
// be read.
std::optional<size_t> hashBefore(QFile& file, qint64 end)
{
    const qint64 from = std::max<qint64>(end - kHashedBytes, 0);
    if (!file.seek(from))
        return std::nullopt;
    const QByteArray bytes = file.read(end - from);
    if (bytes.size() != end - from)
        return std::nullopt;
    return qHash(bytes);
}

} // namespace

RecordLoader::RecordLoader(RecordDocument& document, QObject* parent)
    : QObject(parent), document_(document),
      reader_([](const QString& path, RecordSet& records, const ReadWatch& watch) {
          return readRecordFile(path, records, 0, watch);
      }),
      memoryRoom_(memoryRoomNow)
{
}

RecordLoader::~RecordLoader()
{
    if (job_)
        job_->cancel = true;
    // Each thread waits for the one before it, so all have ended then.
    if (thread_.joinable())
        thread_.join();
}

const RecordSet& RecordLoader::records() const
{
    static const RecordSet none;
    return job_ ? job_->records : none;
}

void RecordLoader::start(const QString& path)
{
    pendingChange_.reset();
    state_ = State::Loading;
    launch(path, true, std::nullopt);
    emit started(path);
}

void RecordLoader::startJoin(const QStringList& paths)
{
    pendingChange_.reset();
    state_ = State::Loading;
    launch(paths.isEmpty() ? QString() : paths.back(), true, std::nullopt, paths);
    emit started(path_);
}

void RecordLoader::follow(const QString& path, Change change)
{
    if (reading_) {
        if (pendingChange_ && pendingPath_ == path && *pendingChange_ == Change::Rewritten)
            change = Change::Rewritten;
        pendingChange_ = change;
        pendingPath_ = path;
        return;
    }
    const bool readOn = change == Change::Grown && readPlace_ && readPlace_->path == path &&
                        !readPlace_->wholeNext && path == document_.path();
    state_ = State::Following;
    const JoinedFiles& shown = document_.files();
    const bool ofJoin = shown.isJoin() && shown.paths().contains(path);
    launch(path, false, readOn ? readPlace_ : std::nullopt,
           ofJoin && !readOn ? shown.paths() : QStringList());
}

void RecordLoader::launch(const QString& path, bool picked, const std::optional<ReadPlace>& from,
                          const QStringList& joinPaths)
{
    // A read under way stops and ends before this one reads.
    if (job_)
        job_->cancel = true;
    auto job = std::make_shared<Job>();
    job->number = ++read_;
    job_ = job;
    path_ = path;
    reading_ = true;
    qint64 bytes = 0;
    for (const QString& file : joinPaths.isEmpty() ? QStringList{path} : joinPaths)
        bytes += QFileInfo(file).size();
    memoryNeed_ = joinPaths.isEmpty() ? recordMemoryNeed(bytes) : joinMemoryNeed(bytes);
    const GapRule gapRule = document_.gapRule();
    runAfterEarlierThreads([this, job, path, joinPaths, picked, from, gapRule, need = memoryNeed_] {
        // Read on only while the bytes before the old end are as they were.
        Handover handover = Handover::Whole;
        ReadWatch watch;
        if (from) {
            QFile file;
            qint64 size = 0;
            if (openRegularFile(file, path, size) && size >= from->size &&
                hashBefore(file, from->end) == from->hashBefore) {
                handover = Handover::Appended;
                watch.from = from->end;
            }
        }
        ReadExtent extent;
        watch.cancel = &job->cancel;
        watch.extent = &extent;
        // A picked file shows a last line without its end, as a file read
        // once does; a followed one holds it back until it is whole.
        watch.wholeLinesOnly = !picked;
        if (picked) {
            watch.progress = [this, job](qint64 done, qint64 total) {
                reportProgress(job, done, total);
            };
        }
        // A file whose records plainly do not fit is not read at all.
        RecordFileResult result = RecordFileResult::OutOfMemory;
        const std::optional<quint64> room =
            handover == Handover::Whole ? memoryRoom_() : std::nullopt;
        JoinedFiles joined;
        QString failedPath = path;
        QString placePath = path; // of a join, the last file, which is followed
        if (!joinPaths.isEmpty() && (!room || need <= *room)) {
            const JoinOutcome outcome =
                joinRecordFiles(joinPaths, job->records, joined, gapRule, watch);
            result = outcome.result;
            failedPath = outcome.failedPath;
            if (!joined.isEmpty())
                placePath = joined.files.back().path;
        } else if (!room || need <= *room) {
            // A file alone is foretold from its first block; a join, read
            // file by file and copied in, stays on the guess from its size.
            watch.memoryRoom = room;
            watch.memoryNeed = &job->memoryNeed;
            try {
                result = reader_(path, job->records, watch);
                if (result == RecordFileResult::Replaced && handover == Handover::Whole)
                    job->records.findGaps(gapRule);
                // Arrays out of room are moved here, not on the GUI thread,
                // which only reads the records shown meanwhile (no read
                // that changes them ends before this one).
                const RecordSet& shown = document_.records();
                if (result == RecordFileResult::Replaced && handover == Handover::Appended &&
                    !shown.hasRoomFor(job->records)) {
                    job->roomier = shown;
                    job->roomier.makeRoomFor(job->records);
                }
            } catch (const std::bad_alloc&) {
                result = RecordFileResult::OutOfMemory;
                job->roomier = RecordSet();
            }
        }
        // A read that is no longer wanted frees what it read here.
        if (job->cancel) {
            freeRecords(job->records);
            freeRecords(job->roomier);
        }
        ReadPlace place{placePath, extent.size, extent.wholeLinesEnd, 0, extent.openLastLine};
        QFile file;
        qint64 size = 0;
        const auto hash =
            openRegularFile(file, placePath, size) ? hashBefore(file, place.end) : std::nullopt;
        // Bytes before the end unknown: the next read takes the file whole.
        place.wholeNext = place.wholeNext || !hash;
        place.hashBefore = hash.value_or(0);
        // Told on this object's own thread; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, job, result, handover, place, joined, failedPath] {
                readEnded(job, result, handover, place, joined, failedPath);
            },
            Qt::QueuedConnection);
    });
}

void RecordLoader::runAfterEarlierThreads(std::function<void()> work)
{
    thread_ = std::thread([earlier = std::move(thread_), work = std::move(work)]() mutable {
        if (earlier.joinable())
            earlier.join();
        work();
    });
}

void RecordLoader::cancel()
{
    if (!isLoading())
        return;
    // Answered without waiting for the read: its thread stops on its own,
    // frees what it read, and its end is dropped.
    job_->cancel = true;
    // Its records are its thread's until it ends: none are held aside here.
    job_.reset();
    const quint64 number = ++read_;
    reading_ = false;
    state_ = State::Cancelled;
    pendingChange_.reset();
    QMetaObject::invokeMethod(
        this,
        [this, number] {
            if (number == read_)
                emit cancelled();
        },
        Qt::QueuedConnection);
}

// Runs on the reading thread.
void RecordLoader::reportProgress(const std::shared_ptr<Job>& job, qint64 done, qint64 total)
{
    const double fraction =
        total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    job->progress = fraction;
    const int step = static_cast<int>(fraction * 100.0);
    int told = job->progressStep.load();
    while (step > told) {
        if (job->progressStep.compare_exchange_weak(told, step)) {
            QMetaObject::invokeMethod(
                this,
                [this, number = job->number, fraction] {
                    if (number == read_ && isLoading())
                        emit progressChanged(fraction);
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

void RecordLoader::readEnded(const std::shared_ptr<Job>& job, RecordFileResult result,
                             Handover handover, const ReadPlace& place, const JoinedFiles& joined,
                             const QString& failedPath)
{
    if (job->number != read_) {
        // Dropped for a later read, or cancelled, after its thread looked.
        if (!job->records.isEmpty() || !job->roomier.isEmpty())
            runAfterEarlierThreads([job] {
                freeRecords(job->records);
                freeRecords(job->roomier);
            });
        return;
    }
    reading_ = false;
    if (result != RecordFileResult::Replaced && !failedPath.isEmpty())
        path_ = failedPath;
    const bool picked = isLoading();
    const QString path = path_;
    const bool tookFile = result == RecordFileResult::Replaced ||
                          (result == RecordFileResult::NoRecords && handover == Handover::Appended);
    if (tookFile) {
        // Appended bytes without a whole record line leave the records as they are.
        readPlace_ = place;
        state_ = State::Following;
    }
    if (result == RecordFileResult::Replaced) {
        // Taken out first, so that a slot that starts the next read finds
        // this one done with.
        RecordSet fresh = std::exchange(job->records, RecordSet());
        if (handover == Handover::Appended) {
            document_.append(fresh, job->roomier);
            // The records let go of, when a roomier copy took their place:
            // freeing them costs the system what they hold, so a thread
            // of the loader does it.
            if (!job->roomier.isEmpty())
                runAfterEarlierThreads([job] { freeRecords(job->roomier); });
        } else {
            if (joined.isEmpty())
                document_.replace(fresh, path);
            else
                document_.replace(fresh, joined);
            // `fresh` holds the records let go of, which nothing draws from
            // now. Freeing costs the system what they hold, a good part of
            // the wait on a big file: a thread of the loader does it while the
            // window repaints, and the next read's thread waits for it, so
            // that no third record set is held.
            auto old = std::make_shared<RecordSet>(std::move(fresh));
            runAfterEarlierThreads([old] { freeRecords(*old); });
        }
        if (picked)
            emit finished(path);
    } else if (!tookFile) {
        // Whatever a read that did not end well left in the set goes.
        freeRecords(job->records);
        state_ = result == RecordFileResult::Cancelled ? State::Cancelled : State::Failed;
        if (!picked) {
            // The followed file is gone or unreadable: what it showed stays,
            // and a later change reads it whole.
            readPlace_.reset();
        } else if (result == RecordFileResult::Cancelled) {
            emit cancelled();
        } else {
            // The reader's foretelling from the file's first block, when it
            // made one, is nearer than the guess from the file's size.
            if (result == RecordFileResult::OutOfMemory && job->memoryNeed > 0)
                memoryNeed_ = job->memoryNeed;
            emit failed(result);
        }
    }
    const auto change = std::exchange(pendingChange_, std::nullopt);
    if (change && (!picked || (tookFile && pendingPath_ == path)) && !reading_)
        follow(pendingPath_, *change);
}
