#pragma once

#include <QList>
#include <QStorageInfo>
#include <QString>
#include <QStringList>

// One line of the directory list: a folder and how deep it is shown.
struct DirectoryEntry {
    QString path;
    QString name;
    int depth = 0;
    bool operator==(const DirectoryEntry&) const = default;
};

// The directory list of a folder: the folders from its volume's root down
// to it, then its sub-folders (hidden ones left out) one level deeper, in
// name order.
QList<DirectoryEntry> directoryListEntries(const QString& folder);

// The mounted volumes that can be browsed, by their root folders.
QStringList browsableVolumes();

// The root of the volume that holds `folder`, among `volumeRoots`: the
// longest root that contains it.
QString volumeRootOf(const QString& folder, const QStringList& volumeRoots);
