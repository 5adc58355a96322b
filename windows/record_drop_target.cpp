/*
 * Filters the drag and drop events of a window and turns an acceptable drop into a signal, one for
 * a folder and another for a record file. The same path check serves the drag and the drop, so the
 * pointer matches what a drop would do.
 */
#include "record_drop_target.h"

#include "records/record_file_list.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

namespace {

// The one local folder or record file that a drag brings; empty otherwise.
QString droppedPath(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().first().isLocalFile())
        return QString();
    // A folder passes whatever its name; a file must exist and have a record file's name.
    const QFileInfo path(data->urls().first().toLocalFile());
    const bool recordFile = path.isFile() && isRecordFileName(path.fileName());
    return path.isDir() || recordFile ? path.absoluteFilePath() : QString();
}

} // namespace

RecordDropTarget::RecordDropTarget(QWidget& window) : QObject(&window)
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool RecordDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast fits both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Left unaccepted, the drag shows the no-drop pointer.
        if (!droppedPath(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the event from the window's own handlers.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedPath(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (QFileInfo(path).isDir())
            emit folderDropped(path);
        else
            emit recordFileDropped(path);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
