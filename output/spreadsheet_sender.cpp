#include "output/spreadsheet_sender.h"

#include "output/spreadsheet_export.h"
#include "platform/services/document_opener.h"

#include <QDir>
#include <QTemporaryDir>

SentWorkbook SendFileToSpreadsheet(const QString& recordPath, DocumentOpener& opener)
{
    if (recordPath.isEmpty())
        return {};
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("QM820_VEriz-XXXXXX")));
    if (!folder.isValid())
        return {};
    SentWorkbook sent;
    sent.path = ExportToExcel(recordPath, folder.path());
    // The spreadsheet application opens the workbook after we return, and
    // without one the user is told where it lies.
    folder.setAutoRemove(sent.path.isEmpty());
    if (!sent.path.isEmpty())
        sent.opened = opener.open(sent.path);
    return sent;
}
