#include "help_launcher.h"

#include "services/document_opener.h"
#include "services/program_launcher.h"

#include <QDir>
#include <QFileInfo>

void runAssociated([[maybe_unused]] const QString& verb, const QString& file,
                   [[maybe_unused]] const QString& parameters,
                   [[maybe_unused]] const QString& directory, [[maybe_unused]] qint32 show,
                   DocumentOpener& opener, ProgramLauncher& launcher, QWidget* parent)
{
    if (opener.open(file))
        return;
    // The chooser is asked whether or not the file exists; its outcome is
    // not looked at, as the help button has nothing to report.
    if (const auto program = launcher.chooseProgram(file, parent))
        launcher.start(*program, file);
}

QString helpDocumentPath(const QString& programFolder)
{
    QString beside = QDir(programFolder).filePath(QStringLiteral("Help/QM820_VEriz_ENG.chm"));
    const QString installed =
        QDir(programFolder)
            .filePath(QStringLiteral("../share/QM820_VEriz/Help/QM820_VEriz_ENG.chm"));
    if (!QFileInfo::exists(beside) && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return beside;
}
