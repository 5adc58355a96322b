#include "spreadsheet_sender.h"

#include "export/spreadsheet_export.h"
#include "services/document_opener.h"

#include <QDir>
#include <QTemporaryDir>

SentWorkbook sendFileToSpreadsheet(const QString& recordPath, DocumentOpener& opener)
{
    if (recordPath.isEmpty())
        return {};
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("QM820_VEriz-XXXXXX")));
    if (!folder.isValid())
        return {};
    SentWorkbook sent;
    sent.path = exportToExcel(recordPath, folder.path());
    // The spreadsheet application opens the workbook after we return, and
    // without one the user is told where it lies.
    folder.setAutoRemove(sent.path.isEmpty());
    if (!sent.path.isEmpty())
        sent.opened = opener.open(sent.path);
    return sent;
}
