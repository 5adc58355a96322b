#pragma once

#include "spreadsheet_sender.h"

#include <QObject>
#include <atomic>
#include <thread>

// The Excel button's export on a thread of its own, so that the window
// answers and shows its progress meanwhile; ended() comes back on the
// window's thread with what was written.
class SpreadsheetExportRun : public QObject {
    Q_OBJECT
public:
    explicit SpreadsheetExportRun(QObject* parent = nullptr);
    // Cancels an export under way and waits for its thread.
    ~SpreadsheetExportRun() override;

    // Starts exporting `recordPaths` (one file, or files joined, in their
    // order); none may be under way.
    void start(const QStringList& recordPaths);
    // Asks the export under way to stop soon; it ends as Cancelled, leaving no workbook.
    void cancel() { cancel_ = true; }
    bool isRunning() const { return running_; }
    // Share of the record file written so far, from 0 to 1.
    double progress() const { return progress_.load(); }

signals:
    void ended(const SentWorkbook& workbook);

private:
    void join();

    std::thread thread_;
    std::atomic<bool> cancel_ = false;
    std::atomic<double> progress_ = 0.0;
    bool running_ = false;
};
