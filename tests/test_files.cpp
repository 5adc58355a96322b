#include "tests/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void writeTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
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
