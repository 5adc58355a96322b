/*
 * Builds the rows of a folder tree and finds which mounted volume holds a folder. Both functions
 * that take a folder first make its path absolute and clean, so a relative one works too. The
 * functions share no state; the list from browsableVolumes can serve as the roots given to
 * volumeRootOf.
 */
#include "folders/directory_list.h"

#include <QDir>
#include <QFileInfo>

QList<DirectoryEntry> directoryListEntries(const QString& folder)
{
    QList<DirectoryEntry> entries;
    QDir dir(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    QStringList chain;
    // Prepending while climbing puts the root first: /a/b gives /, /a and /a/b at depths 0, 1 and
    // 2, which leaves depth at 3 for the sub-folders.
    for (QDir up = dir;;) {
        chain.prepend(up.absolutePath());
        if (up.isRoot() || !up.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name =
            QDir(path).isRoot() ? QDir::toNativeSeparators(path) : QDir(path).dirName();
        entries.append({path, name, depth++});
    }
    const QStringList subfolders =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        entries.append({dir.filePath(name), name, depth});
    return entries;
}

QStringList browsableVolumes()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    roots.sort();
    return roots;
}

QString volumeRootOf(const QString& folder, const QStringList& volumeRoots)
{
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString best;
    for (const QString& root : volumeRoots) {
        const QString cleanRoot = QDir::cleanPath(root);
        // The closing slash keeps /mnt/ab from counting as inside /mnt/a.
        const QString prefix =
            cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + QLatin1Char('/');
        const bool inside = path == cleanRoot || path.startsWith(prefix);
        if (inside && cleanRoot.size() > best.size())
            best = cleanRoot;
    }
    return best;
}
