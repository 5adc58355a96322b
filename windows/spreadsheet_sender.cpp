#include "spreadsheet_sender.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

SentWorkbook exportForSpreadsheet(const QString& recordPath, const ExportOptions& options)
{
    return exportForSpreadsheet(recordPath.isEmpty() ? QStringList() : QStringList{recordPath},
                                options);
}

SentWorkbook exportForSpreadsheet(const QStringList& recordPaths, const ExportOptions& options)
{
    if (recordPaths.isEmpty())
        return {};
    SentWorkbook sent;
    // Qt names no temporary folder when TMPDIR names one that is not there;
    // the workbook must not land in the working folder instead.
    const QString temporary = QDir::tempPath();
    if (temporary.isEmpty()) {
        sent.error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(std::strerror(ENOENT)),
                                                  qEnvironmentVariable("TMPDIR"));
        return sent;
    }
    QTemporaryDir folder(QDir(temporary).filePath(QStringLiteral("QM820_VEriz-XXXXXX")));
    if (!folder.isValid()) {
        sent.error = folder.errorString();
        return sent;
    }
    const ExportResult exported = exportFilesToExcel(recordPaths, folder.path(), options);
    sent.path = exported.path;
    sent.status = exported.status;
    sent.linesCut = exported.linesCut;
    sent.error = exported.error;
    // The spreadsheet application opens the workbook after we return, and
    // without one the user is told where it lies.
    folder.setAutoRemove(sent.path.isEmpty());
    return sent;
}
