#pragma once

#include <QString>
#include <QStringList>

// The four settings files.
enum class SettingsFile { Folder, ChartColor, UseItem, PrintMargin };

// Where the settings files live. They belong in the program's folder when
// that folder is the user's own; an installed program's folder is not,
// and then they live with the same names and bytes in the user's
// configuration folder, while files that are not there yet are still taken
// from the program's folder.
struct SettingsLocation {
    QString folder;         // read and written here
    QString fallbackFolder; // read from when `folder` lacks a file; empty for none
};

// What the system tells of the program's folder, for the user running the
// program (root included).
struct ProgramFolderFacts {
    bool exists = false;
    bool ownedByUser = false;       // its owner is that user
    bool writable = false;          // that user may write in it
    bool underSystemPrefix = false; // see liesUnderSystemPrefix
};

// Whether `folder` (absolute, with its links resolved) is or lies under one
// of the folders that installed software goes to: /usr (with /usr/local),
// /opt, /bin, /sbin, /lib, /lib32, /lib64, /libx32, /snap, /app (Flatpak),
// /nix/store, /gnu/store, /var/lib/flatpak, /var/lib/snapd.
bool liesUnderSystemPrefix(const QString& folder);

// Whether the program's folder is the user's own: not under a system
// prefix, owned by the user and writable. Only then are the settings
// written there; root running an installed program is no exception. A
// folder that is not there (outside the prefixes) counts as the user's:
// writes into it simply fail.
bool isUsersOwnFolder(const ProgramFolderFacts& facts);

// The facts as the system reports them for `programFolder`.
ProgramFolderFacts programFolderFacts(const QString& programFolder);

// The program's folder when it is the user's own, else the user's
// configuration folder with the program's folder as the fallback (the
// program's folder as well when there is no configuration folder).
SettingsLocation resolveSettingsLocation(const QString& programFolder, bool usersOwnFolder,
                                         const QString& userConfigFolder);

// The location for this user and this program's folder, by the system's
// facts and the user's configuration folder.
SettingsLocation settingsLocationFor(const QString& programFolder);

// The path `file` is read from and written to: always in the location's
// folder, which is created when missing. When only the fallback folder
// holds the file, it is copied over first, so that reading finds the same
// bytes and writing never touches the fallback.
QString settingsPath(const SettingsLocation& location, SettingsFile file);

// The path of `file` for the program in `programFolder`.
QString settingsPath(const QString& programFolder, SettingsFile file);

// The folders the settings files of the program in `programFolder` can go
// to: the program's folder, unless it lies under a system prefix, and the
// user's configuration folder.
QStringList settingsFolders(const QString& programFolder);

// Whether a new file can be made in `folder`, which is made when missing:
// tried for real, as permission bits do not stop every user (root).
bool canWriteIn(const QString& folder);
