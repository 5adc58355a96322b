#pragma once

#include "export/spreadsheet_export.h"

#include <QString>
#include <QStringList>

// A workbook the Excel button wrote, for the window to hand to the
// spreadsheet application.
struct SentWorkbook {
    QString path; // empty when nothing was written
    ExportStatus status = ExportStatus::Failed;
    qint64 linesCut = 0; // see exportToExcel
    QString error;       // why nothing was written, when Failed
};

// The export of the Excel button: the record file into a fresh folder of
// its own under the system's temporary folder, kept after the export for
// the spreadsheet application that opens the workbook from there. A
// cancelled or failed export leaves no folder; an empty path does nothing.
// Safe on any thread, so that a window can run it beside a progress bar
// (see ExportOptions).
SentWorkbook exportForSpreadsheet(const QString& recordPath, const ExportOptions& options = {});
// The same for several record files in one workbook (exportFilesToExcel).
SentWorkbook exportForSpreadsheet(const QStringList& recordPaths,
                                  const ExportOptions& options = {});
