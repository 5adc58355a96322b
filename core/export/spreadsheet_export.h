#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <functional>

// Rows of a spreadsheet's sheet, the header row included.
inline constexpr qint64 kSheetRowLimit = 1048576;

// How an export is watched and stopped from another thread; all may be
// left as they are.
struct ExportOptions {
    // Set to true: the export stops soon and leaves no workbook (Cancelled).
    const std::atomic<bool>* cancel = nullptr;
    // Told how many of `total` bytes of the record file are written;
    // called on the exporting thread.
    std::function<void(qint64 done, qint64 total)> progress;
    // Rows a sheet takes, the header row included (at least 2): the
    // spreadsheet's own limit, smaller only to try the next sheet out.
    qint64 sheetRows = kSheetRowLimit;
};

enum class ExportStatus {
    Written,     // every line of the record file is in the workbook
    ReadStopped, // the record file could not be read to its end: the
                 // workbook holds the lines before (or the header alone)
    Cancelled,   // stopped on request: no workbook is left
    Failed,      // no workbook could be written
};

struct ExportResult {
    ExportStatus status = ExportStatus::Failed;
    QString path;        // the workbook, when Written or ReadStopped
    qint64 linesCut = 0; // lines that did not fit whole (see exportToExcel)
    int sheets = 0;      // sheets written
    QString error;       // when Failed: why, as the writer or the system said it
};

// Writes the lines of a record file into a new workbook in `outputFolder`:
// sheets "Graph Data", "Graph Data (2)", "Graph Data (3)", ..., each with
// the header row, then the lines in order, one row each (an empty line an
// empty row), as many as the sheet has rows; the next line starts the next
// sheet. A line's TAB-separated fields go one to a cell: numbers, dates and
// times as such (see fieldCell), every other field as a text cell exactly
// as in the line. An empty field gives no cell, which looks the same as an
// empty one.
// A line with more fields than the lettered columns (A..ZZ) is cut after
// its 702nd, and a field longer than a cell holds (32,767 characters) is
// cut there: each such line counts once in linesCut, and the export goes on.
// The workbook is named after the record file, cut short and tagged when
// the name would pass the file system's limit. Memory stays flat however
// long the file is: rows go to temporary files in the output folder, which
// are gone when the export returns. An empty record path writes nothing.
ExportResult exportToExcel(const QString& recordPath, const QString& outputFolder,
                           const ExportOptions& options = {});

// The same for several record files into one workbook, one after the
// other in the order given: each file starts a sheet of its own named
// after the file ("day1.DAT", "day1.DAT (2)", ...; characters a sheet name
// cannot hold become "_", names cut to 31 characters and kept apart), then
// goes on as one file does. The workbook is named after the first and the
// last file. A file that cannot be read ends the export there (ReadStopped).
ExportResult exportFilesToExcel(const QStringList& recordPaths, const QString& outputFolder,
                                const ExportOptions& options = {});
