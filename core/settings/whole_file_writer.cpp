#include "settings/whole_file_writer.h"

#include <QSaveFile>

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return writeWholeFile(file, bytes);
}

bool writeWholeFile(QSaveFile& file, const QByteArray& bytes)
{
    // Unbuffered, so that a failing write shows in write() itself: some Qt
    // versions let commit() succeed after the last buffered block could not
    // be written, which would replace the old file with an empty one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // The new file is dropped unless committed.
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError)
        return false;
    return file.commit();
}
