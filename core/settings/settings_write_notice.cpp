/*
 * After a failed settings write, probes the candidate folders and signals when none takes a file;
 * the stored list silences later calls.
 */
#include "settings/settings_write_notice.h"

#include "settings/settings_paths.h"

#include <algorithm>

void SettingsWriteNotice::writeFailed(const QString& programFolder)
{
    if (!told_.isEmpty())
        return;
    const QStringList folders = settingsFolders(programFolder);
    if (std::any_of(folders.begin(), folders.end(), canWriteIn))
        return;
    told_ = folders;
    emit noFolderWritable(told_);
}
