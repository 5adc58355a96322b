/*
 * Turns the program's arguments into one result: run with options, print a text and end, or fail
 * with a message and an exit code. Nothing is printed and the process is not ended here; the
 * caller acts on the result. The checks run in a fixed order: syntax, help, version, language,
 * report, then the single path to show. The first one that settles the outcome returns, so help
 * wins over a wrong language or a missing file. The report options are described and read
 * elsewhere, with the same parser.
 */
#include "startup/command_line.h"

#include "records/record_file_list.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Languages the interface has: Traditional Chinese by default, English.
const QStringList kLanguages = {QStringLiteral("zh_TW"), QStringLiteral("en")};

// The options QGuiApplication, QApplication and the X11 plugin read for
// themselves. They are accepted here, each with its value if it takes one,
// and reach QApplication unchanged in argv.
struct QtOption {
    const char* name;
    const char* valueName; // empty for a switch
    const char* description;
};
const QtOption kQtOptions[] = {
    {"platform", "name[:options]", "Window system plugin (as QT_QPA_PLATFORM)."},
    {"platformpluginpath", "path", "Folder of window system plugins."},
    {"platformtheme", "name", "Platform theme plugin."},
    {"plugin", "name", "Additional plugin to load, such as an input device."},
    {"qwindowgeometry", "geometry", "Size and place of the main window (WxH+X+Y)."},
    {"geometry", "geometry", "The same as -qwindowgeometry."},
    {"qwindowtitle", "title", "Title of the main window."},
    {"title", "title", "The same as -qwindowtitle."},
    {"qwindowicon", "icon", "Icon of the main window."},
    {"icon", "icon", "The same as -qwindowicon."},
    {"reverse", "", "Lays the windows out from right to left."},
    {"session", "session", "Session to restore."},
    {"style", "style", "Widget style, such as Fusion."},
    {"stylesheet", "file", "Qt style sheet for the windows."},
    {"widgetcount", "", "Prints the number of widgets left at exit."},
    {"testability", "", "Loads the testability plugin."},
    {"display", "display", "X server to use (as DISPLAY)."},
    {"name", "name", "X11 resource name of the windows."},
    {"visual", "visual", "X11 visual to use, such as TrueColor."},
    {"nograb", "", "X11: never grabs the mouse or keyboard."},
    {"dograb", "", "X11: grabs even when run in a debugger."},
    {"qmljsdebugger", "options", "Options of the QML debugger."},
};

// Every option of the program and of Qt. Qt's are listed by --help-all
// only; Qt takes them after one dash or two, and so does the parser here.
void describeOptions(QCommandLineParser& parser, bool listQtOptions)
{
    // By default Qt reads "-style" as the bundled short options s, t, y, l and e; this mode reads
    // it as the long option "style".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Graph viewer for QM820 temperature and humidity controller record files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("lang"),
                                        QStringLiteral("Interface language: %1 (default zh_TW).")
                                            .arg(kLanguages.join(QStringLiteral(", "))),
                                        QStringLiteral("language")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("time-axis"),
        QStringLiteral("Starts the charts on the time axis: records at their times, gaps as "
                       "empty spans.")));
    for (const QtOption& qt : kQtOptions) {
        // An empty value name makes the option a switch. One that takes a value needs a name here,
        // or its value would be left over as a positional argument and be taken for a path.
        QCommandLineOption option(QString::fromLatin1(qt.name),
                                  QStringLiteral("Qt: %1").arg(QLatin1String(qt.description)),
                                  QString::fromLatin1(qt.valueName));
        if (!listQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    describeReportOptions(parser);
    parser.addPositionalArgument(
        QStringLiteral("path"),
        QStringLiteral("A data folder to show, or a record file (*.DAT, *.QM8) to load; with "
                       "--report, the record files to report on."),
        QStringLiteral("[path] [file...]"));
}

// Builds the result for arguments that cannot be used; the options in it keep their defaults. The
// line break is added here, so messages come without one.
CommandLineResult failure(const QString& message)
{
    CommandLineResult result;
    result.action = CommandLineResult::Action::FailAndExit;
    result.text = QStringLiteral("QM820_VEriz: %1\n").arg(message);
    result.exitCode = kBadArgumentsExitCode;
    return result;
}

} // namespace

CommandLineResult parseCommandLine(const QStringList& arguments, const QString& version)
{
    QCommandLineParser parser;
    describeOptions(parser, false);
    // parse() only reports a problem, whereas process() would print and end the program itself.
    if (!parser.parse(arguments))
        return failure(parser.errorText());

    CommandLineResult result;
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Whether Qt's options are hidden is fixed when they are added, so the help text comes
        // from a second parser, described after it is known whether --help-all was given. That
        // parser never reads the arguments.
        QCommandLineParser help;
        describeOptions(help, parser.isSet(QStringLiteral("help-all")));
        result.action = CommandLineResult::Action::PrintAndExit;
        result.text = help.helpText();
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.action = CommandLineResult::Action::PrintAndExit;
        result.text = QStringLiteral("QM820_VEriz %1\n").arg(version);
        return result;
    }

    // Without --lang the language stays empty, which keeps "not given" apart from an explicit
    // zh_TW. The comparison is exact, so "EN" is refused.
    if (parser.isSet(QStringLiteral("lang"))) {
        const QString language = parser.value(QStringLiteral("lang"));
        if (!kLanguages.contains(language))
            return failure(QStringLiteral("unknown language \"%1\"; use one of %2.")
                               .arg(language, kLanguages.join(QStringLiteral(", "))));
        result.options.language = language;
    }

    result.options.timeAxis = parser.isSet(QStringLiteral("time-axis"));

    const QStringList paths = parser.positionalArguments();
    // The report is handled before the paths are counted, because it takes several files where a
    // window takes one.
    ReportArguments report = reportArgumentsOf(parser, paths, result.options.language);
    if (!report.error.isEmpty())
        return failure(report.error);
    // With no error and no request, --report was not given and the paths are read as something to
    // show. The time axis setting above is kept in both cases.
    if (report.request) {
        result.options.report = std::move(report.request);
        return result;
    }
    if (paths.size() > 1)
        return failure(
            QStringLiteral("give at most one folder or record file, not %1.").arg(paths.size()));
    // No path is not an error: folder and file stay empty.
    if (paths.isEmpty())
        return result;

    // A relative path is resolved against the current folder: "data/a.DAT" given in /tmp yields
    // the folder /tmp/data and the file /tmp/data/a.DAT. A folder sets only dataFolder, even if
    // its name ends like a record file's, since isDir() is asked first.
    const QFileInfo path(paths.first());
    if (!path.exists())
        return failure(QStringLiteral("\"%1\" does not exist.").arg(paths.first()));
    if (path.isDir()) {
        result.options.dataFolder = path.absoluteFilePath();
    } else if (isRecordFileName(path.fileName())) {
        result.options.dataFolder = path.absolutePath();
        result.options.recordFile = path.absoluteFilePath();
    } else {
        return failure(
            QStringLiteral("\"%1\" is neither a folder nor a record file (*.DAT, *.QM8).")
                .arg(paths.first()));
    }
    return result;
}
