#pragma once

#include <QStringList>
#include <optional>

// Settings text files: lines of text in the locale's encoding, each ended
// by CR LF. Reading ends a line at a CR and skips the LF after it.

// All lines of the file; no value when it cannot be read.
std::optional<QStringList> readSettingsLines(const QString& path);

// Writes the lines whole (see writeWholeFile): false when that failed, and
// the old file is then kept as it was.
bool writeSettingsLines(const QString& path, const QStringList& lines);
