#include "settings/settings_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString fileName(SettingsFile file)
{
    switch (file) {
    case SettingsFile::Folder:
        return QStringLiteral("Folder.CFG");
    case SettingsFile::ChartColor:
        return QStringLiteral("ChartColor.CFG");
    case SettingsFile::UseItem:
        return QStringLiteral("UseItem.CFG");
    case SettingsFile::PrintMargin:
        return QStringLiteral("PrintMargin.CFG");
    }
    return QString();
}

} // namespace

SettingsLocation resolveSettingsLocation(const QString& programFolder, bool programFolderWritable,
                                         const QString& userConfigFolder)
{
    if (programFolderWritable || userConfigFolder.isEmpty())
        return {programFolder, QString()};
    return {userConfigFolder, programFolder};
}

SettingsLocation settingsLocationFor(const QString& programFolder)
{
    // Only a folder that is there and refuses writes is an installed
    // program's; writes into a folder that does not exist simply fail.
    const QFileInfo folder(programFolder);
    const bool readOnly = folder.isDir() && !folder.isWritable();
    return resolveSettingsLocation(
        programFolder, !readOnly,
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString settingsPath(const SettingsLocation& location, SettingsFile file)
{
    QString path = QDir(location.folder).filePath(fileName(file));
    if (location.fallbackFolder.isEmpty())
        return path;
    QDir().mkpath(location.folder);
    const QString fallback = QDir(location.fallbackFolder).filePath(fileName(file));
    if (!QFileInfo::exists(path) && QFileInfo::exists(fallback) && QFile::copy(fallback, path)) {
        // The copy keeps the permissions of an installed, read-only file;
        // the user's own copy must take the next save.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    }
    return path;
}

QString settingsPath(const QString& programFolder, SettingsFile file)
{
    return settingsPath(settingsLocationFor(programFolder), file);
}
