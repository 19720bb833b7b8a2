#include "common/FolderLock.h"

#include "common/ErrorLog.h"
#include "common/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qav {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::atomic<qint64> changeWaitMs{FolderLockWaits{}.Change.count()};
std::atomic<qint64> readingWaitMs{FolderLockWaits{}.Reading.count()};
// When a reader last gave up waiting (steady clock, milliseconds); none yet.
std::atomic<qint64> readerGaveUpAt{std::numeric_limits<qint64>::min() / 2};

qint64 NowMs()
{
    return std::chrono::duration_cast<milliseconds>(Clock::now().time_since_epoch()).count();
}

// The locks this thread holds, one per lock file, however often nested.
struct HeldLock {
    QString path;
    int fd;
    bool exclusive;
    int count;
};
thread_local std::vector<HeldLock> heldLocks;

// A child process holds none of its parent's locks: it closes its copies of
// the descriptors, so that it never keeps a lock after the parent gave it up.
void ForgetLocksInChild()
{
    for (const HeldLock& held : heldLocks)
        ::close(held.fd);
    heldLocks.clear();
}

HeldLock* HeldByThisThread(const QString& lockPath)
{
    static const bool forkHandled = ::pthread_atfork(nullptr, nullptr, ForgetLocksInChild) == 0;
    (void)forkHandled;
    const auto found =
        std::find_if(heldLocks.begin(), heldLocks.end(), [&](const HeldLock& h) { return h.path == lockPath; });
    return found == heldLocks.end() ? nullptr : &*found;
}

// Whether fd is still the file at path: a lock on a file that was removed or
// replaced in the meantime keeps nobody out.
bool StillAtName(int fd, const QString& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.toLocal8Bit().constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens the lock file and locks it within wait, polling: a blocking flock
// cannot be given up after a while. Returns the descriptor or -errno
// (-EWOULDBLOCK when the wait ran out).
int OpenAndLock(const QString& lockPath, bool exclusive, milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        // Only a change creates the file: a reader of a folder that nothing
        // has changed yet has nothing to wait for.
        const int fd = safefile::OpenLockFile(lockPath, exclusive);
        if (fd < 0)
            return fd;
        std::chrono::microseconds pause{250};
        bool waited = false;
        for (;;) {
            if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0)
                break;
            const int err = errno;
            if (err == EINTR)
                continue;
            const Clock::time_point now = Clock::now();
            if (err != EWOULDBLOCK || now >= deadline) {
                ::close(fd);
                return -err;
            }
            std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
            pause = std::min<std::chrono::microseconds>(pause * 2, milliseconds(16));
            waited = true;
        }
        // The lock file is removed or replaced only by hand; a wait leaves
        // time for that to happen in between.
        if (!waited || StillAtName(fd, lockPath))
            return fd;
        ::close(fd);
        if (Clock::now() >= deadline)
            return -EWOULDBLOCK;
    }
}

ErrorInfo LockFailure(int err, const QString& lockPath, milliseconds wait)
{
    if (err == EWOULDBLOCK)
        return {err,
                QStringLiteral("Another QAV Demo program on this computer kept the saved work busy for more than %1 "
                               "seconds")
                    .arg(double(wait.count()) / 1000.0),
                kOwnErrorSource};
    if (err == EDEADLK)
        return {err, QStringLiteral("A change of the files beside %1 began while they were being read").arg(lockPath),
                kOwnErrorSource};
    return {
        err,
        QStringLiteral("The lock file %1 cannot be used: %2").arg(lockPath, QString::fromLocal8Bit(std::strerror(err))),
        kOwnErrorSource};
}

}  // namespace

FolderLock FolderLock::Take(const QString& folder, bool exclusive)
{
    FolderLock lock;
    lock.lockPath_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath() + QLatin1Char('/') + kFolderLockName);
    if (HeldLock* held = HeldByThisThread(lock.lockPath_)) {
        if (exclusive && !held->exclusive) {
            lock.failure_ = LockFailure(EDEADLK, lock.lockPath_, milliseconds(0));
            return lock;
        }
        ++held->count;
        lock.held_ = true;
        return lock;
    }

    milliseconds wait{exclusive ? changeWaitMs.load() : readingWaitMs.load()};
    // A reader soon after another one gave up tries once and goes on.
    if (!exclusive && NowMs() - readerGaveUpAt.load() < std::chrono::duration_cast<milliseconds>(kReaderPause).count())
        wait = milliseconds(0);
    const int fd = OpenAndLock(lock.lockPath_, exclusive, wait);
    if (fd < 0) {
        if (!exclusive && fd == -EWOULDBLOCK)
            readerGaveUpAt = NowMs();
        lock.failure_ = LockFailure(-fd, lock.lockPath_, wait);
        return lock;
    }
    heldLocks.push_back({lock.lockPath_, fd, exclusive, 1});
    lock.held_ = true;
    return lock;
}

FolderLock FolderLock::ForChange(const QString& folder)
{
    FolderLock lock = Take(folder, true);
    if (!lock.held_)
        throw QavError(lock.failure_);
    return lock;
}

FolderLock FolderLock::TryForChange(const QString& folder)
{
    return Take(folder, true);
}

FolderLock FolderLock::ForReading(const QString& folder)
{
    FolderLock lock = Take(folder, false);
    lock.failure_.Clear();
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : lockPath_(std::move(other.lockPath_)), held_(other.held_), failure_(std::move(other.failure_))
{
    other.held_ = false;
}

FolderLock::~FolderLock()
{
    if (!held_)
        return;
    HeldLock* held = HeldByThisThread(lockPath_);
    if (held == nullptr || --held->count > 0)
        return;
    // Closing the last descriptor of the open file gives the lock up.
    ::close(held->fd);
    heldLocks.erase(heldLocks.begin() + (held - heldLocks.data()));
}

FolderLockWaits FolderLock::Waits()
{
    return {milliseconds(changeWaitMs.load()), milliseconds(readingWaitMs.load())};
}

void FolderLock::SetWaits(const FolderLockWaits& waits)
{
    changeWaitMs = waits.Change.count();
    readingWaitMs = waits.Reading.count();
    readerGaveUpAt = std::numeric_limits<qint64>::min() / 2;
}

void ReplaceUnderFolderLock(const QString& path, const QByteArray& bytes)
{
    safefile::RemoveLeftovers(path);
    const safefile::StagedFile staged = safefile::Stage(path, bytes);
    if (staged.error != 0)
        ThrowSystemError(staged.error);
    const FolderLock lock = FolderLock::TryForChange(QFileInfo(path).absolutePath());
    if (!lock.Held()) {
        ::unlink(staged.path.toLocal8Bit().constData());
        throw QavError(lock.Failure());
    }
    if (const int err = safefile::Commit(staged, path); err != 0)
        ThrowSystemError(err);
}

}  // namespace qav
