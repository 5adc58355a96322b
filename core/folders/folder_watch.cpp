#include "folders/folder_watch.h"

#include "records/record_file_list.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Bytes compared at the start of the file to tell an append from a new file.
constexpr qint64 kHeadBytes = 4096;

} // namespace

FolderWatch::FolderWatch(int pollMilliseconds, QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), poll_(new QTimer(this))
{
    poll_->setInterval(pollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &FolderWatch::check);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::checkFolder);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatch::checkFile);
}

void FolderWatch::setFolder(const QString& folder)
{
    if (!folder_.isEmpty())
        watcher_->removePath(folder_);
    folder_ = folder;
    names_ = listRecordFiles(folder).value_or(QStringList());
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
    if (folder_.isEmpty())
        return;
    // A folder that cannot be listed for a moment keeps the last list.
    const auto names = listRecordFiles(folder_);
    if (!names || *names == names_)
        return;
    names_ = *names;
    emit recordFilesChanged(names_);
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
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    state.size = file.size();
    state.modified = info.lastModified();
    state.head = file.read(kHeadBytes);
    return state;
}
