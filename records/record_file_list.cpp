#include "records/record_file_list.h"

#include <QDir>
#include <QFileInfo>

std::optional<QStringList> ListRecordFiles(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.DAT"), QStringLiteral("*.QM8")});
    dir.setFilter(QDir::Files); // no QDir::Hidden, no QDir::System
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryList();
}
