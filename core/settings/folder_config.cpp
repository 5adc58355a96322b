/*
 * Keeps the data folder as one line of text and picks the folder to start on, testing on disk that
 * it is there.
 */
#include "settings/folder_config.h"

#include "settings/settings_paths.h"
#include "settings/text_settings_file.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> readFolderConfig(const QString& programFolder)
{
    const auto lines = readSettingsLines(settingsPath(programFolder, SettingsFile::Folder));
    if (!lines || lines->isEmpty())
        return std::nullopt;
    return lines->first();
}

bool saveFolderConfig(const QString& programFolder, const QString& folder)
{
    return writeSettingsLines(settingsPath(programFolder, SettingsFile::Folder), {folder});
}

QString chooseDataFolder(const std::optional<QString>& stored, const QString& programFolder,
                         const QString& defaultDataFolder)
{
    if (stored)
        return QFileInfo(*stored).isDir() ? *stored : programFolder;
    // mkpath makes missing parent folders too and runs only when isDir fails; where a plain file
    // has that name it fails as well, which leads to the program's folder.
    if (QFileInfo(defaultDataFolder).isDir() || QDir().mkpath(defaultDataFolder))
        return defaultDataFolder;
    return programFolder;
}
