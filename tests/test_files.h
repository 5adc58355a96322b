#pragma once

// Files for tests: scratch files written whole and the fixtures folder.

#include <QByteArray>
#include <QString>

// Writes `bytes` to `path` whole, creating its folder.
void writeTestFile(const QString& path, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readTestFile(const QString& path);
// Path of a file in tests/fixtures.
QString fixturePath(const QString& name);
