#include "folders/folder_watch.h"

#include "records/record_file_list.h"
#include "records/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <sys/stat.h>

namespace {

// Bytes compared at the start of the file to tell an append from a new file.
constexpr qint64 kHeadBytes = 4096;

// A folder's change time is trusted to tell a later change only once the
// listing came this long after it: file systems keep times as coarse as
// two seconds, and a change within the same tick leaves the time as it was.
constexpr qint64 kChangeTimeTick = 3000;

QDateTime folderChangeTime(const QString& folder)
{
    return QFileInfo(folder).lastModified();
}

} // namespace

FolderWatch::FolderWatch(int pollMilliseconds, QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), poll_(new QTimer(this))
{
    poll_->setInterval(pollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &FolderWatch::check);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::listFolder);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatch::checkFile);
}

void FolderWatch::setFolder(const QString& folder)
{
    if (!folder_.isEmpty())
        watcher_->removePath(folder_);
    folder_ = folder;
    names_ = listNow().value_or(QStringList());
    if (!folder_.isEmpty())
        watcher_->addPath(folder_);
    updatePolling();
}

void FolderWatch::setFile(const QString& path)
{
    if (!file_.isEmpty())
        watcher_->removePath(file_);
    file_ = path;
    fileState_ = stateOf(path);
    if (!file_.isEmpty() && fileState_.size >= 0)
        watcher_->addPath(file_);
    updatePolling();
}

void FolderWatch::updatePolling()
{
    if (folder_.isEmpty() && file_.isEmpty())
        poll_->stop();
    else if (!poll_->isActive())
        poll_->start();
}

void FolderWatch::check()
{
    checkFolder();
    checkFile();
}

void FolderWatch::checkFolder()
{
    // The poll lists a folder of many files only when its entries changed,
    // so that following it costs next to nothing while nothing happens.
    const bool unchanged = listedChangeTime_.isValid() &&
                           folderChangeTime(folder_) == listedChangeTime_ &&
                           listedChangeTime_.msecsTo(listedAt_) >= kChangeTimeTick;
    if (!unchanged)
        listFolder();
}

void FolderWatch::listFolder()
{
    if (folder_.isEmpty())
        return;
    // A folder that cannot be listed for a moment keeps the last list.
    const auto names = listNow();
    if (!names || *names == names_)
        return;
    names_ = *names;
    emit recordFilesChanged(names_);
}

std::optional<QStringList> FolderWatch::listNow()
{
    // Taken before the listing, so that a change made meanwhile is seen next time.
    listedChangeTime_ = folderChangeTime(folder_);
    listedAt_ = QDateTime::currentDateTimeUtc();
    return listRecordFiles(folder_);
}

void FolderWatch::checkFile()
{
    if (file_.isEmpty())
        return;
    const FileState now = stateOf(file_);
    if (now == fileState_)
        return;
    const bool grew =
        fileState_.size >= 0 && now.size > fileState_.size && now.head.startsWith(fileState_.head);
    fileState_ = now;
    if (now.size < 0)
        return; // gone: the folder's list tells
    // A file replaced by another of the same name is no longer watched.
    if (!watcher_->files().contains(file_))
        watcher_->addPath(file_);
    if (grew)
        emit fileGrew();
    else
        emit fileReplaced();
}

FolderWatch::FileState FolderWatch::stateOf(const QString& path)
{
    FileState state;
    QFile file;
    qint64 size = 0;
    struct stat status {};
    if (path.isEmpty() || !openRegularFile(file, path, size) ||
        ::fstat(file.handle(), &status) != 0)
        return state;
    state.size = size;
    state.modified = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    state.head = file.read(kHeadBytes);
    return state;
}
