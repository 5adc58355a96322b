#pragma once

// Files for tests: scratch files written whole and the fixtures folder.

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` whole, creating its folder.
void writeTestFile(const QString& path, const QByteArray& bytes);
// Appends `bytes` to the file at `path`; failing to fails the test.
void appendTestFile(const QString& path, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readTestFile(const QString& path);
// Path of a file in tests/fixtures.
QString fixturePath(const QString& name);

// Entries that are no regular file, under a name a reader may be given.
enum class SpecialEntry { LinkToDevZero, Fifo, LinkToFifo, LinkToFolder, DanglingLink };
// Makes `path` such an entry (a FIFO that a link leads to is put beside it);
// false when it could not be made.
bool makeSpecialEntry(const QString& path, SpecialEntry kind);
