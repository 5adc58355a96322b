#include "help_launcher.h"

#include "services/document_opener.h"
#include "services/message_boxes.h"
#include "services/program_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void runAssociated([[maybe_unused]] const QString& verb, const QString& file,
                   [[maybe_unused]] const QString& parameters,
                   [[maybe_unused]] const QString& directory, [[maybe_unused]] qint32 show,
                   DocumentOpener& opener, ProgramLauncher& launcher, MessageBoxes& boxes,
                   QWidget* parent)
{
    if (opener.open(file))
        return;
    // The chooser is asked whether or not the file exists. A program the
    // user chose there and that does not start is told, as the user waits
    // for it; what the program makes of the file is its own business.
    const auto program = launcher.chooseProgram(file, parent);
    if (program && !launcher.start(*program, file))
        boxes.inform(parent, QStringLiteral("QM820_VEriz"),
                     QCoreApplication::translate("HelpLauncher", "無法啟動所選的程式:\n%1")
                         .arg(QDir::toNativeSeparators(*program)));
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
