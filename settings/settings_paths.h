#pragma once

#include <QString>

// The four settings files, all in the program's folder.
enum class SettingsFile { Folder, ChartColor, UseItem, PrintMargin };

QString SettingsPath(const QString& programFolder, SettingsFile file);
