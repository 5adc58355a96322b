#pragma once

#include <QString>

// Writes the lines of a record file into a new workbook in `outputFolder`:
// one sheet "Graph Data", a header row, then line i (from 0) in row i + 2
// with one text cell per TAB-separated field, exactly as in the line.
// The workbook is named after the record file, cut short and tagged when
// the name would pass the file system's limit. Returns the workbook's path,
// or an empty text when nothing was written (an empty record path, or a
// workbook that could not be made).
//
// Failures stop the export and keep what was done before them: a record
// file that cannot be read gives the header row alone; a line with more
// fields than there are lettered columns (A..ZZ) ends the rows with that
// line's first 702 cells; a file longer than the sheet ends at its last row;
// a field the workbook refuses (over 32,767 characters) ends the rows
// there. An empty field gives no cell, which looks the same as an empty one.
QString exportToExcel(const QString& recordPath, const QString& outputFolder);
