#pragma once

#include "records/record_file.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>

// Reads a record file on a thread of its own into a record set of its own,
// so that the records shown stay in place and on screen meanwhile. When
// finished() comes the caller swaps the new records in (after Replaced)
// and then lets go of the old ones with release().
class RecordLoader : public QObject {
    Q_OBJECT
public:
    using Reader =
        std::function<RecordFileResult(const QString& path, RecordSet& records, const ReadWatch&)>;

    explicit RecordLoader(QObject* parent = nullptr);
    // Cancels a read under way and waits for its thread.
    ~RecordLoader() override;

    // The reading itself; readRecordFile unless replaced (a slow reader in tests).
    void setReader(Reader reader) { reader_ = std::move(reader); }

    // Starts reading `path`; none may be under way.
    void start(const QString& path);
    // From start() until finished() is emitted.
    bool isLoading() const { return loading_; }
    // Asks the read under way to stop soon; it finishes as Cancelled.
    void cancel() { cancel_ = true; }
    // Waits until the thread of the read under way has ended.
    void wait();
    // Share of the file read so far, from 0 to 1.
    double progress() const { return progress_.load(); }

    // The records the last read found.
    RecordSet& records() { return records_; }
    // Frees the records held here, the old ones once swapped out, and gives
    // their memory back to the system.
    void release();

signals:
    void finished(RecordFileResult result);

private:
    Reader reader_;
    RecordSet records_;
    std::thread thread_;
    std::atomic<bool> cancel_ = false;
    std::atomic<double> progress_ = 0.0;
    bool loading_ = false;
};
