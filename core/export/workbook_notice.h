#pragma once

#include <QString>
#include <optional>

// How a hand-over of a file or folder to the desktop's opener program went.
enum class OpenOutcome {
    Opened,     // the opener ran and exited with status 0
    NotStarted, // no opener program, or it could not be started
    Failed,     // it ran but ended with another status or crashed
};

// A message to the user after a workbook or its folder was handed over;
// `folderChoice` names a second button that opens the workbook's folder,
// empty for a message with OK alone.
struct WorkbookNotice {
    QString text;
    QString folderChoice;
};

// After the workbook was handed to the opener: nothing when it opened,
// otherwise where the workbook lies, with the choice of opening its folder.
std::optional<WorkbookNotice> workbookOpenNotice(OpenOutcome outcome, const QString& workbookPath);
// After the workbook's folder was handed to the opener: nothing when it
// opened, otherwise the folder to look for by hand.
std::optional<WorkbookNotice> folderOpenNotice(OpenOutcome outcome, const QString& folderPath);
// A workbook that could not be written, with the reason the writer or the
// file system gave.
QString workbookNotWrittenText(const QString& reason);
