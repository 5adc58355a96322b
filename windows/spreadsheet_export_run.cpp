/*
 * Runs the export on a worker thread that shares only the two atomics with the object's own
 * thread; the result returns as a queued call, so running_ and thread_ need no lock.
 */
#include "spreadsheet_export_run.h"

SpreadsheetExportRun::SpreadsheetExportRun(QObject* parent) : QObject(parent) {}

SpreadsheetExportRun::~SpreadsheetExportRun()
{
    // Cancelling first keeps the join short; the worker uses this object's members, so it must end
    // before they go.
    cancel();
    join();
}

void SpreadsheetExportRun::start(const QStringList& recordPaths)
{
    join();
    cancel_ = false;
    progress_ = 0.0;
    running_ = true;
    thread_ = std::thread([this, recordPaths] {
        ExportOptions options;
        options.cancel = &cancel_;
        options.progress = [this](qint64 done, qint64 total) {
            // 50 of 200 gives 0.25; a total of zero counts as finished and avoids dividing by
            // zero.
            progress_ = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
        };
        const SentWorkbook workbook = exportForSpreadsheet(recordPaths, options);
        // Told on this object's own thread; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, workbook] {
                // Posting this call was the worker's last step, so the wait is brief.
                join();
                running_ = false;
                emit ended(workbook);
            },
            Qt::QueuedConnection);
    });
}

void SpreadsheetExportRun::join()
{
    // Joining a thread never started, or already joined, would throw.
    if (thread_.joinable())
        thread_.join();
}
