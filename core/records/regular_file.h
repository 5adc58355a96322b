#pragma once

#include <QFile>
#include <QString>

// Opens `path` for reading only when it is, or links to, a regular file:
// a device, a FIFO or a socket under a record file's name would give an
// endless stream or block the window. The open itself never blocks. On
// success `size` is the file's size at that moment; readers take no more
// than that, so a file that grows meanwhile cannot keep them reading.
bool openRegularFile(QFile& file, const QString& path, qint64& size);
