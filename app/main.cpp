#include "chart_option_panel.h"
#include "main_window.h"
#include "report_pdf/review_report_writer.h"
#include "startup/command_line.h"
#include "startup/translations.h"
#include "wiring/desktop_services.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <cstdio>

namespace {

QString defaultDataFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\QM820_DATA");
#else
    return QDir::home().filePath(QStringLiteral("QM820_DATA"));
#endif
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/qm820_veriz_%1.png").arg(size));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("QM820_VEriz"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QM820_VERSION));

    // The arguments are read before any window system is reached, so that
    // --help, --version and bad arguments work without a display.
    CommandLineResult parsed;
    {
        QCoreApplication arguments(argc, argv);
        parsed =
            parseCommandLine(QCoreApplication::arguments(), QCoreApplication::applicationVersion());
    }
    if (parsed.action != CommandLineResult::Action::Run) {
        std::FILE* stream =
            parsed.action == CommandLineResult::Action::PrintAndExit ? stdout : stderr;
        std::fputs(parsed.text.toLocal8Bit().constData(), stream);
        return parsed.exitCode;
    }
    if (!parsed.options.language.isEmpty())
        QLocale::setDefault(QLocale(parsed.options.language));
    // A report needs no display: the chart is drawn off the screen.
    const std::optional<ReportRequest>& report = parsed.options.report;
    if (report)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // Without a translation the windows still work, in Chinese or with Qt's
    // own English buttons.
    installTranslations(app, parsed.options.language);
    if (report) {
        QString error;
        if (writeReviewReport(report->input, report->outPath, &error))
            return 0;
        std::fputs(QStringLiteral("QM820_VEriz: %1\n").arg(error).toLocal8Bit().constData(),
                   stderr);
        return kReportFailedExitCode;
    }
    Q_INIT_RESOURCE(resources); // the resources live in the static library
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.qm820_veriz.QM820_VEriz"));

    DesktopServices services(QCoreApplication::applicationDirPath(), defaultDataFolder());
    MainWindow mainWindow(services.context());
    if (parsed.options.timeAxis)
        mainWindow.options().setTimeAxis(true);
    // Shown first, so that a long load of the file given shows its progress.
    mainWindow.show();
    if (!parsed.options.recordFile.isEmpty())
        mainWindow.openRecordFile(parsed.options.recordFile);
    else if (!parsed.options.dataFolder.isEmpty())
        mainWindow.showDataFolder(parsed.options.dataFolder);
    return QApplication::exec();
}
