#include "folders/folder_watch.h"

#include "records/record_file_list.h"
#include "records/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

namespace {

// Bytes compared at the start of the file to tell an append from a new file.
constexpr qint64 kHeadBytes = 4096;

// A folder's change time is trusted to tell a later change only once the
// listing came this long after it: file systems keep times as coarse as
// two seconds, and a change within the same tick leaves the time as it was.
constexpr qint64 kChangeTimeTick = 3000;

// A burst of changes (files copied in) is listed once, this long after
// its first notice.
constexpr int kSettleMilliseconds = 100;

QDateTime folderChangeTime(const QString& folder)
{
    return QFileInfo(folder).lastModified();
}

} // namespace

FolderWatch::FolderWatch(int pollMilliseconds, QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), poll_(new QTimer(this)),
      settle_(new QTimer(this))
{
    poll_->setInterval(pollMilliseconds);
    settle_->setSingleShot(true);
    settle_->setInterval(kSettleMilliseconds);
    connect(poll_, &QTimer::timeout, this, &FolderWatch::check);
    connect(settle_, &QTimer::timeout, this, &FolderWatch::startListing);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::listSoon);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatch::checkFile);
}

// A listing under way finishes on its own thread; its result is dropped.
FolderWatch::~FolderWatch() = default;

void FolderWatch::setFolder(const QString& folder)
{
    wanted_ = folder;
    fresh_ = true;
    settle_->stop();
    startListing();
}

bool FolderWatch::isListing() const
{
    return listingRuns_ || settle_->isActive();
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
    if (folder_.isEmpty() || isListing())
        return;
    // One stat a poll: the folder is listed only when its entries changed.
    const bool unchanged = listedChangeTime_.isValid() &&
                           folderChangeTime(folder_) == listedChangeTime_ &&
                           listedChangeTime_.msecsTo(listedAt_) >= kChangeTimeTick;
    if (!unchanged)
        listSoon();
}

void FolderWatch::listSoon()
{
    if (!wanted_)
        wanted_ = folder_;
    if (!settle_->isActive())
        settle_->start();
}

FolderWatch::Listing FolderWatch::listNow(const QString& folder)
{
    Listing listing;
    listing.folder = folder;
    // Taken before the listing, so that a change made meanwhile is seen next time.
    listing.changeTime = folderChangeTime(folder);
    listing.listedAt = QDateTime::currentDateTimeUtc();
    listing.names = listRecordFiles(folder);
    return listing;
}

void FolderWatch::startListing()
{
    if (listingRuns_) {
        listAgain_ = true;
        return;
    }
    if (!wanted_)
        return;
    if (wanted_->isEmpty()) {
        wanted_.reset();
        fresh_ = false;
        // No folder: nothing followed, nothing to list.
        if (!folder_.isEmpty())
            watcher_->removePath(folder_);
        folder_.clear();
        names_.clear();
        updatePolling();
        return;
    }
    listingRuns_ = true;
    auto promise = std::make_shared<QPromise<Listing>>();
    auto* done = new QFutureWatcher<Listing>(this);
    connect(done, &QFutureWatcherBase::finished, this, [this, done] {
        done->deleteLater();
        listingRuns_ = false;
        listed(done->result());
        // A change noticed during the listing may have come after the entry it changed was read.
        if (std::exchange(listAgain_, false)) {
            if (!wanted_)
                wanted_ = folder_;
            startListing();
        }
    });
    done->setFuture(promise->future());
    QThreadPool::globalInstance()->start([promise, folder = *wanted_] {
        promise->start();
        promise->addResult(listNow(folder));
        promise->finish();
    });
}

void FolderWatch::listed(const Listing& listing)
{
    if (wanted_ != listing.folder)
        return; // another folder was asked for meanwhile: its listing follows
    wanted_.reset();
    const bool fresh = std::exchange(fresh_, false);
    // A folder that cannot be listed for a moment keeps the last list; a new
    // one that cannot be listed is not followed.
    if (!listing.names)
        return;
    listedChangeTime_ = listing.changeTime;
    listedAt_ = listing.listedAt;
    if (listing.folder != folder_ || fresh) {
        if (!folder_.isEmpty())
            watcher_->removePath(folder_);
        folder_ = listing.folder;
        names_ = *listing.names;
        watcher_->addPath(folder_);
        updatePolling();
        emit folderListed(folder_, names_);
        return;
    }
    if (*listing.names == names_)
        return;
    names_ = *listing.names;
    emit recordFilesChanged(names_);
}

void FolderWatch::setOtherFiles(const QStringList& paths)
{
    for (const auto& [path, state] : otherFiles_)
        watcher_->removePath(path);
    otherFiles_.clear();
    for (const QString& path : paths) {
        otherFiles_.append({path, stateOf(path)});
        if (otherFiles_.back().second.size >= 0)
            watcher_->addPath(path);
    }
}

bool FolderWatch::otherFileChanged()
{
    bool changed = false;
    for (auto& [path, state] : otherFiles_) {
        const FileState now = stateOf(path);
        changed = changed || now != state;
        state = now;
    }
    return changed;
}

void FolderWatch::checkFile()
{
    if (file_.isEmpty())
        return;
    if (otherFileChanged()) {
        fileState_ = stateOf(file_);
        emit fileReplaced();
        return;
    }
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
