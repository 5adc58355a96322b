/*
 * Picks out record files by suffix, in upper or lower case, and lists a folder's by name.
 */
#include "records/record_file_list.h"

#include <QDir>
#include <QFileInfo>

bool IsRecordFileName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("dat") || suffix == QLatin1String("qm8");
}

std::optional<QStringList> ListRecordFiles(const QString& folder)
{
    const QFileInfo info(folder);
    // No value means the folder cannot be listed; an empty list means it holds no matching files.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.DAT"), QStringLiteral("*.QM8")});
    dir.setFilter(QDir::Files); // no QDir::Hidden, no QDir::System
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}
