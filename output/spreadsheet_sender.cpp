#include "output/spreadsheet_sender.h"

#include "output/spreadsheet_export.h"
#include "platform/services/document_opener.h"

#include <QDir>
#include <QTemporaryDir>

bool SendFileToSpreadsheet(const QString& recordPath, DocumentOpener& opener)
{
    if (recordPath.isEmpty())
        return false;
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("QM820_VEriz-XXXXXX")));
    if (!folder.isValid())
        return false;
    const QString workbook = ExportToExcel(recordPath, folder.path());
    // The spreadsheet application opens the workbook after we return.
    folder.setAutoRemove(workbook.isEmpty());
    if (workbook.isEmpty())
        return false;
    opener.open(workbook);
    return true;
}
