#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <optional>

class QFileSystemWatcher;
class QTimer;

// Follows the shown data folder and the loaded record file: record files
// appearing, vanishing or renamed, and the file growing (a recorder
// appending to it) or shrinking or being replaced. The system's notices
// come at once; a poll catches what they miss, such as appends to a file
// the recorder holds open or folders on network drives, and lists the
// folder only when its change time moved. It only reads.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(int pollMilliseconds = 1000, QObject* parent = nullptr);

    // The folder whose record files are followed, listed as it is now;
    // empty for none.
    void setFolder(const QString& folder);
    // The record file just read, taken as it is now; empty for none.
    void setFile(const QString& path);

    // Looks at the folder and the file at once.
    void check();

signals:
    // The folder's record files changed; `names` as listRecordFiles gives them.
    void recordFilesChanged(const QStringList& names);
    // The file has more bytes and begins as before: records were appended.
    void fileGrew();
    // The file is shorter, begins otherwise or was rewritten: read it whole.
    void fileReplaced();

private:
    // What tells a file's changes apart: its size, its time and its first bytes.
    struct FileState {
        qint64 size = -1;    // -1: no such file
        qint64 modified = 0; // nanoseconds
        QByteArray head;
        bool operator==(const FileState&) const = default;
    };
    static FileState stateOf(const QString& path);

    void checkFolder();
    void listFolder();
    std::optional<QStringList> listNow();
    void checkFile();
    void updatePolling();

    QFileSystemWatcher* watcher_;
    QTimer* poll_;
    QString folder_;
    QStringList names_;
    // The folder's change time when it was last listed, and when that was.
    QDateTime listedChangeTime_;
    QDateTime listedAt_;
    QString file_;
    FileState fileState_;
};
