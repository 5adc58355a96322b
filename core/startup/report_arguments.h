#pragma once

#include "review/review_report_input.h"

#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

// A review report asked for on the command line, written instead of
// opening a window.
struct ReportRequest {
    QString outPath; // absolute
    ReviewReportInput input;
};

// Adds the options of a report to the parser: --report OUT.pdf with the
// bands (--preset NAME, or --band-temp and --band-humi) and the rules.
void describeReportOptions(QCommandLineParser& parser);

// The report the parsed arguments ask for: none without --report, or the
// reason they cannot be used (a report option without --report, no record
// file, a file that does not exist, a band or preset that cannot be read).
// `paths` are the positional arguments; `language` the --lang given. A
// preset not built in is looked up in QM820_VEriz.conf.
struct ReportArguments {
    std::optional<ReportRequest> request;
    QString error;
};
ReportArguments reportArgumentsOf(const QCommandLineParser& parser, const QStringList& paths,
                                  const QString& language);

// The command line that writes the same report again: the program's name,
// the language, the output, the bands (a built-in preset by its name, any
// other band as its limits, so that a preset changed since does not
// change the report) and the rules that differ from the defaults, then
// the files; quoted for a POSIX shell where needed.
QString reportCommandLine(const ReviewReportInput& input, const QString& outPath);
