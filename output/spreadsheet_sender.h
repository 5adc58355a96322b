#pragma once

#include <QString>

class DocumentOpener;

// What the Excel button does between showing and hiding its banner: exports
// the record file into a fresh folder of its own under the system's
// temporary folder, kept after the export for the spreadsheet application
// that opens the workbook from there, and hands the workbook to `opener`.
// False when no workbook was made (an empty path does nothing), so that
// the caller can say the export failed.
bool SendFileToSpreadsheet(const QString& recordPath, DocumentOpener& opener);
