/*
 * Decides which folder holds the settings files and yields the path for one of them. The facts
 * gathered about the program's folder reduce to one yes or no, which selects either that folder
 * alone or the user's configuration folder with the program's folder as fallback. Asking for a
 * path is not a pure lookup: with a fallback set, it creates the folder and may copy the file in.
 * The location is worked out again from the file system on each call that starts from the
 * program's folder, since nothing is cached here.
 */
#include "settings/settings_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>

#include <unistd.h>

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
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new enumerator lacks its case.
    return QString();
}

} // namespace

bool liesUnderSystemPrefix(const QString& folder)
{
    static constexpr const char* prefixes[] = {"/usr",
                                               "/opt",
                                               "/bin",
                                               "/sbin",
                                               "/lib",
                                               "/lib32",
                                               "/lib64",
                                               "/libx32",
                                               "/snap",
                                               "/app",
                                               "/nix/store",
                                               "/gnu/store",
                                               "/var/lib/flatpak",
                                               "/var/lib/snapd"};
    const QString clean = QDir::cleanPath(folder);
    return std::any_of(std::begin(prefixes), std::end(prefixes), [&clean](const char* prefix) {
        const QLatin1String start(prefix);
        // The character after the prefix must be a slash, or the text must end there:
        // "/usr/local/x" matches "/usr", while "/usrdata" does not, as its fifth character is "d".
        return clean.startsWith(start) &&
               (clean.size() == start.size() || clean[start.size()] == QLatin1Char('/'));
    });
}

bool isUsersOwnFolder(const ProgramFolderFacts& facts)
{
    if (facts.underSystemPrefix)
        return false;
    return !facts.exists || (facts.ownedByUser && facts.writable);
}

ProgramFolderFacts programFolderFacts(const QString& programFolder)
{
    const QFileInfo folder(programFolder);
    ProgramFolderFacts facts;
    facts.exists = folder.isDir();
    // canonicalFilePath() resolves links, so a link in the home folder that leads to /opt counts
    // as /opt. It gives an empty text for a path that does not exist, hence the absolute path in
    // that case.
    facts.underSystemPrefix = liesUnderSystemPrefix(facts.exists ? folder.canonicalFilePath()
                                                                 : folder.absoluteFilePath());
    if (facts.exists) {
        // The effective user is compared because file access is checked against it, not against
        // the user who logged in.
        facts.ownedByUser = folder.ownerId() == ::geteuid();
        facts.writable = folder.isWritable();
    }
    return facts;
}

SettingsLocation resolveSettingsLocation(const QString& programFolder, bool usersOwnFolder,
                                         const QString& userConfigFolder)
{
    // Without a configuration folder there is nowhere else to go, so the program's folder is used
    // even when it is not the user's own. The empty fallback tells settingsPath to skip the copy.
    if (usersOwnFolder || userConfigFolder.isEmpty())
        return {programFolder, QString()};
    return {userConfigFolder, programFolder};
}

SettingsLocation settingsLocationFor(const QString& programFolder)
{
    return resolveSettingsLocation(
        programFolder, isUsersOwnFolder(programFolderFacts(programFolder)),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString settingsPath(const SettingsLocation& location, SettingsFile file)
{
    QString path = QDir(location.folder).filePath(fileName(file));
    if (location.fallbackFolder.isEmpty())
        return path;
    // QFile::copy does not create folders, so the target folder must be there before the copy
    // below.
    QDir().mkpath(location.folder);
    const QString fallback = QDir(location.fallbackFolder).filePath(fileName(file));
    // The order of the tests keeps an existing file from being replaced. If the copy fails, the
    // path is still returned and reading simply finds no file there.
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

QStringList settingsFolders(const QString& programFolder)
{
    QStringList folders;
    if (!liesUnderSystemPrefix(QFileInfo(programFolder).absoluteFilePath()))
        folders.append(programFolder);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!config.isEmpty() && !folders.contains(config))
        folders.append(config);
    return folders;
}

bool canWriteIn(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // The X's are replaced by a unique name, so no existing file is touched, and the probe is
    // removed when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-probe-XXXXXX")));
    return probe.open();
}
