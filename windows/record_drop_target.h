#pragma once

#include <QObject>

class QWidget;

// Lets a window take one local folder or record file dropped on it; any
// other drag shows the no-drop pointer over it.
class RecordDropTarget : public QObject {
    Q_OBJECT
public:
    // Takes drops on `window` for the life of the window.
    explicit RecordDropTarget(QWidget& window);

signals:
    void folderDropped(const QString& folder);
    void recordFileDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
