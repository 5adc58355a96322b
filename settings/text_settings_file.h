#pragma once

#include <QStringList>
#include <optional>

// Settings text files: lines of text in the locale's encoding, each ended
// by CR LF. Reading ends a line at a CR and skips the LF after it.

// All lines of the file; no value when it cannot be read.
std::optional<QStringList> ReadSettingsLines(const QString& path);

// Writes the lines whole: a new file is written beside the old one and
// moved into place, so a failed write keeps the old file.
bool WriteSettingsLines(const QString& path, const QStringList& lines);
