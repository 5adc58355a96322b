#include "spreadsheet_sender.h"

#include "services/document_opener.h"

#include <QDir>
#include <QTemporaryDir>

SentWorkbook exportForSpreadsheet(const QString& recordPath, const ExportOptions& options)
{
    if (recordPath.isEmpty())
        return {};
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("QM820_VEriz-XXXXXX")));
    if (!folder.isValid())
        return {};
    const ExportResult exported = exportToExcel(recordPath, folder.path(), options);
    SentWorkbook sent;
    sent.path = exported.path;
    sent.status = exported.status;
    sent.linesCut = exported.linesCut;
    // The spreadsheet application opens the workbook after we return, and
    // without one the user is told where it lies.
    folder.setAutoRemove(sent.path.isEmpty());
    return sent;
}

bool SentWorkbook::openWith(DocumentOpener& opener)
{
    opened = !path.isEmpty() && opener.open(path);
    return opened;
}
