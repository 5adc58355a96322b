/*
 * Maps each settings file to its fixed name inside the program's folder.
 */
#include "settings/settings_paths.h"

#include <QDir>

QString SettingsPath(const QString& programFolder, SettingsFile file)
{
    switch (file) {
    case SettingsFile::Folder:
        return QDir(programFolder).filePath(QStringLiteral("Folder.CFG"));
    case SettingsFile::ChartColor:
        return QDir(programFolder).filePath(QStringLiteral("ChartColor.CFG"));
    case SettingsFile::UseItem:
        return QDir(programFolder).filePath(QStringLiteral("UseItem.CFG"));
    case SettingsFile::PrintMargin:
        return QDir(programFolder).filePath(QStringLiteral("PrintMargin.CFG"));
    }
    // Without a default case a compiler can warn about an enumerator left out; only a value
    // outside the enumeration gets here.
    return QString();
}
