#pragma once

#include "grid/grid_layout.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// What a grid file holds: the shape of a grid and the texts of its cells.
// Each row holds exactly `columns` texts.
struct GridFile {
    int columns = 0;
    int headerRows = 0;
    // Set when only the data rows were stored; headerTexts is then empty.
    bool dataOnly = false;
    QList<QStringList> headerTexts;
    QList<QStringList> dataTexts;

    bool operator==(const GridFile&) const = default;
};

// The file's bytes: a signature line, a shape line, one line per row with
// the texts separated by TAB (TAB, CR, LF and backslash escaped) and an end
// line, all UTF-8.
QByteArray gridFileBytes(const GridFile& grid);

// nullopt when the bytes are not a whole grid file: no signature, a shape
// that does not match the rows, a missing end line, a bad escape or bytes
// that are not UTF-8.
std::optional<GridFile> parseGridFile(const QByteArray& bytes);

// Writes the file whole; false when that failed, and the old file is then
// kept as it was.
bool saveGridFile(const QString& path, const GridFile& grid);

// The grid file at `path` for a grid of `layout`: nullopt as for
// parseGridFile, for a path that is no regular file, and for a file whose
// shape is not the layout's (columns, data rows, and header rows unless
// only the data was stored), which could leave the grid without its cells.
std::optional<GridFile> loadGridFile(const QString& path, const GridLayout& layout);
