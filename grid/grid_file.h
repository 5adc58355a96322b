#pragma once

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
QByteArray GridFileBytes(const GridFile& grid);

// nullopt when the bytes are not a whole grid file: no signature, a shape
// that does not match the rows, a missing end line, a bad escape or bytes
// that are not UTF-8.
std::optional<GridFile> ParseGridFile(const QByteArray& bytes);

// Writes the file whole; a failed write leaves the old file as it was.
bool SaveGridFile(const QString& path, const GridFile& grid);
std::optional<GridFile> LoadGridFile(const QString& path);
