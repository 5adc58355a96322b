#pragma once

#include <QString>
#include <optional>

// Folder.CFG: the data folder on its first line.

// The first line; no value when the file is missing, unreadable or empty.
std::optional<QString> readFolderConfig(const QString& programFolder);

// Rewrites the file with `folder` as its one line; false when that failed
// (the old file is then kept as it was).
bool saveFolderConfig(const QString& programFolder, const QString& folder);

// The folder the file list starts on: the stored one when it names an
// existing folder, else the program's folder; with no stored folder, the
// default data folder, created when missing (or the program's folder when
// it cannot be).
QString chooseDataFolder(const std::optional<QString>& stored, const QString& programFolder,
                         const QString& defaultDataFolder);
