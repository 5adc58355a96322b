#pragma once

#include <QString>

// The four settings files.
enum class SettingsFile { Folder, ChartColor, UseItem, PrintMargin };

// Where the settings files live. They belong in the program's folder; an
// installed program usually cannot write there, and then they live with the
// same names and bytes in the user's configuration folder, while files
// that are not there yet are still taken from the program's folder.
struct SettingsLocation {
    QString folder;         // read and written here
    QString fallbackFolder; // read from when `folder` lacks a file; empty for none
};

// The program's folder when it can be written, else the user's
// configuration folder with the program's folder as the fallback.
SettingsLocation resolveSettingsLocation(const QString& programFolder, bool programFolderWritable,
                                         const QString& userConfigFolder);

// The location for this user and this program's folder, as the system
// reports its write access and the user's configuration folder.
SettingsLocation settingsLocationFor(const QString& programFolder);

// The path `file` is read from and written to: always in the location's
// folder, which is created when missing. When only the fallback folder
// holds the file, it is copied over first, so that reading finds the same
// bytes and writing never touches the fallback.
QString settingsPath(const SettingsLocation& location, SettingsFile file);

// The path of `file` for the program in `programFolder`.
QString settingsPath(const QString& programFolder, SettingsFile file);
