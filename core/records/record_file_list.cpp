#include "records/record_file_list.h"

#include "records/file_name.h"

#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

bool isRecordFileName(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("dat") || suffix == QLatin1String("qm8");
}

std::optional<QStringList> listRecordFiles(const QString& folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    // Listed as bytes, so that a name that is not valid UTF-8 is kept whole
    // and opens the very file it names.
    DIR* dir = ::opendir(encodeFileName(folder).constData());
    if (!dir)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue; // hidden, and the folder's own entries
        const QString name = decodeFileName(QByteArray(entry->d_name));
        if (!isRecordFileName(name))
            continue;
        // A link is listed only when it leads to a regular file: a device or
        // a FIFO under a record file's name would never finish loading.
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            names.append(name);
    }
    ::closedir(dir);
    // Name order, letter case aside; names equal but for case in byte order.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}
