#include "records/record_file_list.h"

#include <QDir>
#include <QFileInfo>

bool isRecordFileName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("dat") || suffix == QLatin1String("qm8");
}

std::optional<QStringList> listRecordFiles(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*.DAT"), QStringLiteral("*.QM8")});
    dir.setFilter(QDir::Files); // no QDir::Hidden, no QDir::System
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QFileInfo& entry : dir.entryInfoList()) {
        // A link is listed only when it leads to a regular file: a device or
        // a FIFO under a record file's name would never finish loading.
        if (entry.isFile())
            names.append(entry.fileName());
    }
    return names;
}
