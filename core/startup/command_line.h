#pragma once

#include "startup/report_arguments.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the program was asked to show when started: a data folder, a record
// file (whose folder becomes the data folder), the interface language and
// whether the charts start on the time axis.
// Empty texts mean "as the settings say" and the default language. With a
// report asked for, no window opens: the report is written instead.
struct CommandLineOptions {
    QString dataFolder;
    QString recordFile;
    QString language;
    bool timeAxis = false; // the charts start with the time axis on
    std::optional<ReportRequest> report;
};

// The outcome of reading the arguments: either run with the options, or
// print `text` (help and version on standard output, an error on standard
// error) and end with `exitCode` without opening a window.
struct CommandLineResult {
    enum class Action { Run, PrintAndExit, FailAndExit };
    Action action = Action::Run;
    CommandLineOptions options;
    QString text;
    int exitCode = 0;
};

// Exit status for arguments that cannot be used: a path that does not
// exist, a file that is not a record file, an unknown option.
inline constexpr int kBadArgumentsExitCode = 2;
// Exit status of a report whose record file cannot be read or that cannot
// be written.
inline constexpr int kReportFailedExitCode = 1;

// Reads the arguments (the program's name first, as QCoreApplication gives
// them). Needs a QCoreApplication for the help text. Relative paths are
// made absolute against the current folder.
CommandLineResult parseCommandLine(const QStringList& arguments, const QString& version);
