#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

// Writes `bytes` as the whole new content of a file: into a new file beside
// it that replaces the old one only when every byte reached the disk. On
// failure (a full disk, no write access) the old file stays as it was and
// the result is false.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// The same through a save file that is not yet open.
bool writeWholeFile(QSaveFile& file, const QByteArray& bytes);
