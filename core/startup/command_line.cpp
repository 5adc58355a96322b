#include "startup/command_line.h"

#include "records/record_file_list.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Languages the interface has: Traditional Chinese by default, English.
const QStringList kLanguages = {QStringLiteral("zh_TW"), QStringLiteral("en")};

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
    parser.setApplicationDescription(
        QStringLiteral("Graph viewer for QM820 temperature and humidity controller record files."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption languageOption(
        QStringLiteral("lang"),
        QStringLiteral("Interface language: %1 (default zh_TW).")
            .arg(kLanguages.join(QStringLiteral(", "))),
        QStringLiteral("language"));
    parser.addOption(languageOption);
    parser.addPositionalArgument(
        QStringLiteral("path"),
        QStringLiteral("A data folder to show, or a record file (*.DAT, *.QM8) to load."),
        QStringLiteral("[path]"));

    if (!parser.parse(arguments))
        return failure(parser.errorText());

    CommandLineResult result;
    if (parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLineResult::Action::PrintAndExit;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(versionOption)) {
        result.action = CommandLineResult::Action::PrintAndExit;
        result.text = QStringLiteral("QM820_VEriz %1\n").arg(version);
        return result;
    }

    if (parser.isSet(languageOption)) {
        const QString language = parser.value(languageOption);
        if (!kLanguages.contains(language))
            return failure(QStringLiteral("unknown language \"%1\"; use one of %2.")
                               .arg(language, kLanguages.join(QStringLiteral(", "))));
        result.options.language = language;
    }

    const QStringList paths = parser.positionalArguments();
    if (paths.size() > 1)
        return failure(
            QStringLiteral("give at most one folder or record file, not %1.").arg(paths.size()));
    if (paths.isEmpty())
        return result;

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
