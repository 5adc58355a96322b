#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <optional>
#include <utility>

class QFileSystemWatcher;
class QTimer;

// Follows the shown data folder and the loaded record file: record files
// appearing, vanishing or renamed, and the file growing (a recorder
// appending to it) or shrinking or being replaced. It only reads.
//
// The folder is listed on a thread of the pool, never on this one, so that
// a folder of many files keeps the window answering; the names come back
// by a queued signal. The system's change notices on the folder ask for a
// new listing; while nothing changes nothing is listed. A poll catches
// what the notices miss (appends to a file the recorder holds open, a
// folder on a network drive, a folder the system cannot watch) at the cost
// of a stat: the folder is listed again only when its change time moved.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(int pollMilliseconds = 1000, QObject* parent = nullptr);
    ~FolderWatch() override;

    // Lists `folder`; once listed it is the folder followed, told by
    // folderListed() (the folder followed too: listed anew). A folder that
    // cannot be listed is not followed: the one before stays. Empty for none.
    void setFolder(const QString& folder);
    // The folder followed: the last one listed.
    QString folder() const { return folder_; }
    // A listing is under way or waits to start.
    bool isListing() const;
    // The record file just read, taken as it is now; empty for none.
    void setFile(const QString& path);

    // Files read with the file (the earlier files of a join), taken as they
    // are now: any change of one tells fileReplaced(). Empty for none.
    void setOtherFiles(const QStringList& paths);

    // Looks at the folder and the file at once.
    void check();

signals:
    // `folder`, asked for by setFolder(), was listed: its record files as
    // listRecordFiles gives them.
    void folderListed(const QString& folder, const QStringList& names);
    // The followed folder's record files changed.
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
    struct Listing {
        QString folder;
        std::optional<QStringList> names; // none: the folder could not be listed
        QDateTime changeTime;
        QDateTime listedAt;
    };
    static Listing listNow(const QString& folder);

    void checkFolder();
    void listSoon();
    void startListing();
    void listed(const Listing& listing);
    void checkFile();
    // Whether one of the other files changed since taken.
    bool otherFileChanged();
    void updatePolling();

    QFileSystemWatcher* watcher_;
    QTimer* poll_;
    // Gathers a burst of change notices into one listing.
    QTimer* settle_;
    QString folder_;
    // The folder a listing is asked for: a new one, the followed one again,
    // or none (empty); no value when nothing is asked.
    std::optional<QString> wanted_;
    // The folder asked for by setFolder() is told by folderListed(), even
    // when it is the one followed.
    bool fresh_ = false;
    bool listingRuns_ = false;
    bool listAgain_ = false;
    QStringList names_;
    // The folder's change time when it was last listed, and when that was.
    QDateTime listedChangeTime_;
    QDateTime listedAt_;
    QString file_;
    FileState fileState_;
    QList<std::pair<QString, FileState>> otherFiles_;
};
