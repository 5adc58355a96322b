#pragma once

#include <QStringList>
#include <optional>

// Whether a file name is a record file's ("*.DAT", "*.QM8", any letter case).
bool isRecordFileName(const QString& name);

// Names of the record files ("*.DAT", "*.QM8" in any letter case) of a
// folder in name order, hidden files and entries that are no regular file
// (or a link to one) left out; no value when the folder cannot be listed.
std::optional<QStringList> listRecordFiles(const QString& folder);
