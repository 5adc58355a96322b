#include "loading/record_loader.h"

#include <QMetaObject>

#ifdef __GLIBC__
#include <malloc.h>
#endif

RecordLoader::RecordLoader(QObject* parent)
    : QObject(parent), reader_([](const QString& path, RecordSet& records,
                                  const ReadWatch& watch) {
          return readRecordFile(path, records, 0, watch);
      })
{
}

RecordLoader::~RecordLoader()
{
    cancel();
    wait();
}

void RecordLoader::start(const QString& path)
{
    wait();
    release();
    cancel_ = false;
    progress_ = 0.0;
    loading_ = true;
    thread_ = std::thread([this, path] {
        ReadWatch watch;
        watch.cancel = &cancel_;
        watch.progress = [this](qint64 done, qint64 total) {
            progress_ = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
        };
        const RecordFileResult result = reader_(path, records_, watch);
        // Told on this object's own thread; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                wait();
                loading_ = false;
                emit finished(result);
            },
            Qt::QueuedConnection);
    });
}

void RecordLoader::release()
{
    records_ = RecordSet();
#ifdef __GLIBC__
    // Arrays freed by another thread than the one that made them stay with
    // the allocator, which would hold two record sets from then on.
    malloc_trim(0);
#endif
}

void RecordLoader::wait()
{
    if (thread_.joinable())
        thread_.join();
}
