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
    cancel_ = true;
    join();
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
    if (reading_)
        cancel_ = true;
    join();
    // What a dropped read may have filled.
    if (!records_.isEmpty())
        freeRecords(records_);
    if (!roomier_.isEmpty())
        freeRecords(roomier_);
    cancel_ = false;
    progress_ = 0.0;
    progressStep_ = 0;
    path_ = path;
    reading_ = true;
    const quint64 read = ++read_;
    qint64 bytes = 0;
    for (const QString& file : joinPaths.isEmpty() ? QStringList{path} : joinPaths)
        bytes += QFileInfo(file).size();
    memoryNeed_ = recordMemoryNeed(bytes);
    const GapRule gapRule = document_.gapRule();
    thread_ = std::thread([this, path, joinPaths, read, picked, from, gapRule, need = memoryNeed_] {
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
        watch.cancel = &cancel_;
        watch.extent = &extent;
        // A picked file shows a last line without its end, as a file read
        // once does; a followed one holds it back until it is whole.
        watch.wholeLinesOnly = !picked;
        if (picked) {
            watch.progress = [this, read](qint64 done, qint64 total) {
                reportProgress(read, done, total);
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
                joinRecordFiles(joinPaths, records_, joined, gapRule, watch);
            result = outcome.result;
            failedPath = outcome.failedPath;
            if (!joined.isEmpty())
                placePath = joined.files.back().path;
        } else if (!room || need <= *room) {
            try {
                result = reader_(path, records_, watch);
                if (result == RecordFileResult::Replaced && handover == Handover::Whole)
                    records_.findGaps(gapRule);
                // Arrays out of room are moved here, not on the GUI thread,
                // which only reads the records shown meanwhile.
                const RecordSet& shown = document_.records();
                if (result == RecordFileResult::Replaced && handover == Handover::Appended &&
                    !shown.hasRoomFor(records_)) {
                    roomier_ = shown;
                    roomier_.makeRoomFor(records_);
                }
            } catch (const std::bad_alloc&) {
                result = RecordFileResult::OutOfMemory;
                roomier_ = RecordSet();
            }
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
            [this, read, result, handover, place, joined, failedPath] {
                readEnded(read, result, handover, place, joined, failedPath);
            },
            Qt::QueuedConnection);
    });
}

void RecordLoader::cancel()
{
    if (isLoading())
        cancel_ = true;
}

// Runs on the reading thread.
void RecordLoader::reportProgress(quint64 read, qint64 done, qint64 total)
{
    const double fraction =
        total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    progress_ = fraction;
    const int step = static_cast<int>(fraction * 100.0);
    int told = progressStep_.load();
    while (step > told) {
        if (progressStep_.compare_exchange_weak(told, step)) {
            QMetaObject::invokeMethod(
                this,
                [this, read, fraction] {
                    if (read == read_ && isLoading())
                        emit progressChanged(fraction);
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

void RecordLoader::readEnded(quint64 read, RecordFileResult result, Handover handover,
                             const ReadPlace& place, const JoinedFiles& joined,
                             const QString& failedPath)
{
    if (read != read_)
        return; // dropped for a later read
    join();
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
        RecordSet fresh = std::exchange(records_, RecordSet());
        if (handover == Handover::Appended) {
            document_.append(fresh, roomier_);
            // The records let go of, when a roomier copy took their place:
            // freeing them costs the system what they hold, so the loader's
            // thread does it, unless a slot told of them started a read.
            if (!roomier_.isEmpty() && !thread_.joinable())
                thread_ = std::thread([old = std::move(roomier_)]() mutable { freeRecords(old); });
            else if (!roomier_.isEmpty())
                freeRecords(roomier_);
        } else {
            if (joined.isEmpty())
                document_.replace(fresh, path);
            else
                document_.replace(fresh, joined);
            // `fresh` holds the records let go of, which nothing draws from now.
            freeRecords(fresh);
        }
        if (picked)
            emit finished(path);
    } else if (!tookFile) {
        // Whatever a read that did not end well left in the set goes.
        freeRecords(records_);
        state_ = result == RecordFileResult::Cancelled ? State::Cancelled : State::Failed;
        if (!picked) {
            // The followed file is gone or unreadable: what it showed stays,
            // and a later change reads it whole.
            readPlace_.reset();
        } else if (result == RecordFileResult::Cancelled) {
            emit cancelled();
        } else {
            emit failed(result);
        }
    }
    const auto change = std::exchange(pendingChange_, std::nullopt);
    if (change && (!picked || (tookFile && pendingPath_ == path)) && !reading_)
        follow(pendingPath_, *change);
}

void RecordLoader::join()
{
    if (thread_.joinable())
        thread_.join();
}
