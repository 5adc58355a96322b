#pragma once

#include "export/spreadsheet_export.h"

#include <QString>

class DocumentOpener;

// A workbook the Excel button wrote, and whether an application took it.
struct SentWorkbook {
    QString path; // empty when nothing was written
    bool opened = false;
    ExportStatus status = ExportStatus::Failed;
    qint64 linesCut = 0; // see exportToExcel
};

// What the Excel button does between showing and hiding its banner: exports
// the record file into a fresh folder of its own under the system's
// temporary folder, kept after the export for the spreadsheet application
// that opens the workbook from there, and hands the workbook to `opener`.
// A cancelled or failed export leaves no folder and opens nothing; an empty
// path does nothing.
SentWorkbook sendFileToSpreadsheet(const QString& recordPath, DocumentOpener& opener,
                                   const ExportOptions& options = {});
