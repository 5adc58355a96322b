#include "services/desktop/desktop_document_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool DesktopDocumentOpener::open(const QString& path)
{
    // The desktop's opener reports success as soon as it has started, even
    // for a file that is not there; a missing document cannot be opened.
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
