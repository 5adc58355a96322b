#include "export/workbook_notice.h"

#include <QCoreApplication>
#include <QDir>

std::optional<WorkbookNotice> workbookOpenNotice(OpenOutcome outcome, const QString& workbookPath)
{
    if (outcome == OpenOutcome::Opened)
        return std::nullopt;
    // Whether the opener was missing or gave up, the user does the same:
    // opens the workbook by hand from where it lies.
    return WorkbookNotice{
        QCoreApplication::translate("WorkbookNotice", "沒有程式開啟活頁簿。活頁簿存於:\n%1")
            .arg(QDir::toNativeSeparators(workbookPath)),
        QCoreApplication::translate("WorkbookNotice", "開啟資料夾")};
}

std::optional<WorkbookNotice> folderOpenNotice(OpenOutcome outcome, const QString& folderPath)
{
    if (outcome == OpenOutcome::Opened)
        return std::nullopt;
    return WorkbookNotice{QCoreApplication::translate("WorkbookNotice", "資料夾也無法開啟:\n%1")
                              .arg(QDir::toNativeSeparators(folderPath)),
                          QString()};
}

QString workbookNotWrittenText(const QString& reason)
{
    if (reason.isEmpty())
        return QCoreApplication::translate("WorkbookNotice", "無法寫入活頁簿。");
    return QCoreApplication::translate("WorkbookNotice", "無法寫入活頁簿:\n%1").arg(reason);
}
