#include "loading/record_loader.h"

#include "loading/memory_room.h"
#include "records/record_document.h"

#include <QFileInfo>
#include <QMetaObject>
#include <new>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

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

void RecordLoader::start(const QString& path, Handover handover, Reason reason)
{
    if (isLoading())
        cancel_ = true;
    join();
    // What a dropped read may have filled.
    freeRecords(records_);
    cancel_ = false;
    progress_ = 0.0;
    progressStep_ = 0;
    path_ = path;
    handover_ = handover;
    state_ = State::Loading;
    const quint64 read = ++read_;
    memoryNeed_ = recordMemoryNeed(QFileInfo(path).size());
    // Grown records continue those held, whose gaps are known already.
    const std::optional<GapRule> gapRule =
        handover == Handover::Replace ? std::optional(document_.gapRule()) : std::nullopt;
    thread_ = std::thread([this, path, read, reason, gapRule, need = memoryNeed_] {
        RecordFileResult result = RecordFileResult::OutOfMemory;
        // A file whose records plainly do not fit is not read at all.
        const std::optional<quint64> room = memoryRoom_();
        if (!room || need <= *room) {
            ReadWatch watch;
            watch.cancel = &cancel_;
            watch.wholeLinesOnly = reason == Reason::Followed;
            watch.progress = [this, read](qint64 done, qint64 total) {
                reportProgress(read, done, total);
            };
            try {
                result = reader_(path, records_, watch);
                if (result == RecordFileResult::Replaced && gapRule)
                    records_.findGaps(*gapRule);
            } catch (const std::bad_alloc&) {
                result = RecordFileResult::OutOfMemory;
            }
        }
        // Told on this object's own thread; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this, [this, read, result] { readEnded(read, result); }, Qt::QueuedConnection);
    });
    emit started(path);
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

void RecordLoader::readEnded(quint64 read, RecordFileResult result)
{
    if (read != read_)
        return; // dropped for a later read
    join();
    if (result == RecordFileResult::Replaced) {
        handOver();
        return;
    }
    // Whatever a read that did not end well left in the set goes.
    freeRecords(records_);
    if (result == RecordFileResult::Cancelled) {
        state_ = State::Cancelled;
        emit cancelled();
    } else {
        state_ = State::Failed;
        emit failed(result);
    }
}

void RecordLoader::handOver()
{
    state_ = State::Idle;
    const QString path = path_;
    // Taken out first, so that a slot that starts the next read finds this
    // one done with.
    RecordSet fresh = std::exchange(records_, RecordSet());
    if (handover_ == Handover::Grown)
        document_.takeGrown(fresh, path);
    else
        document_.replace(fresh, path);
    // `fresh` holds the records let go of, which nothing draws from now.
    freeRecords(fresh);
    emit finished(path);
}

void RecordLoader::join()
{
    if (thread_.joinable())
        thread_.join();
}
