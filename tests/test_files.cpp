/*
 * Helpers that write, extend and read scratch files, find fixtures, and create entries that are
 * not regular files.
 */
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

void writeTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The checks return from this function only: the test is marked as failed, but its caller goes on
// to the next line.
void appendTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString fixturePath(const QString& name)
{
    return QDir(QStringLiteral(QM820_FIXTURES)).filePath(name);
}

// The entry itself must not exist yet, as neither a link nor a FIFO replaces what is there.
bool makeSpecialEntry(const QString& path, SpecialEntry kind)
{
    const QString fifo = path + QStringLiteral(".fifo");
    switch (kind) {
    case SpecialEntry::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case SpecialEntry::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SpecialEntry::LinkToFifo:
        // The link is tried only once the FIFO exists.
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
    case SpecialEntry::LinkToFolder:
        // Links to the folder that the link itself lies in.
        return QFile::link(QFileInfo(path).absolutePath(), path);
    case SpecialEntry::DanglingLink:
        // Nothing here creates the target, so the link leads nowhere.
        return QFile::link(path + QStringLiteral(".gone"), path);
    }
    return false;
}
