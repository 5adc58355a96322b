#include "services/desktop/xdg_file_opener.h"

#include <QProcess>
#include <QStandardPaths>

void XdgFileOpener::open(const QString& path, std::function<void(OpenOutcome)> done)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        done(OpenOutcome::NotStarted);
        return;
    }
    // Without a parent: the opener may outlive the window that asked, and
    // is let go of once it has ended.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, done](int code, QProcess::ExitStatus status) {
                         const bool opened = status == QProcess::NormalExit && code == 0;
                         done(opened ? OpenOutcome::Opened : OpenOutcome::Failed);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, done](QProcess::ProcessError error) {
                         // Other errors end in finished() as well.
                         if (error != QProcess::FailedToStart)
                             return;
                         done(OpenOutcome::NotStarted);
                         process->deleteLater();
                     });
    process->start();
}
