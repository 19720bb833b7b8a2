#pragma once
// Programs sharing a data folder take turns at changing it. Several programs
// can work on one data tree at once (two candidates, or one who started the
// program twice), and a change that looks at the folder before it writes, such
// as making room among a bank's score slots, must not run into another
// program's. So a change holds an advisory lock (flock) on the folder's lock
// file, exclusively and only for the few milliseconds of the change; whoever
// lists and reads files that a change moves holds it shared meanwhile. The
// lock goes with its holder: a program that ends or is killed gives it up.
//
// Nothing waits long: a change that cannot have the lock within the change
// wait fails as a save that cannot be written fails (nothing is lost, and it
// can be tried again); a reader that cannot have it within the reading wait
// reads without it.
#include "common/QavError.h"

#include <QByteArray>
#include <QString>
#include <chrono>

namespace qav {

// The lock file in the folder, opened as every fixed name is (no link
// followed, without blocking, a regular file only) and created with the mode
// of the data tree's files (safefile::Mode::DataTree). Every name the program derives from a bank contains
// ".usr", so no bank can take this one. A change creates it when it is
// missing; nothing removes it.
inline const QString kFolderLockName = QStringLiteral(".lock");

struct FolderLockWaits {
    // How long a change waits for another program's change: far longer than
    // any change takes (a few renames and a flush).
    std::chrono::milliseconds Change{5000};
    // How long a reader waits before it reads without the lock. After one gave
    // up, readers do not wait again for a while (kReaderPause), so a lock that
    // someone keeps slows a menu down once, not at every refresh.
    std::chrono::milliseconds Reading{500};
};
inline constexpr std::chrono::seconds kReaderPause{10};

class FolderLock {
public:
    // The exclusive lock of folder, for a change of its files. Throws QavError
    // when it cannot be had (see Failure).
    static FolderLock ForChange(const QString& folder);
    // The same, leaving the failure in Failure() instead of throwing it.
    static FolderLock TryForChange(const QString& folder);
    // The shared lock of folder, for listing and reading what a change moves.
    // Never fails: when the lock file is missing or cannot be opened, or the
    // wait runs out, the lock is simply not held and the reader goes on.
    static FolderLock ForReading(const QString& folder);

    // A lock of a folder that this thread already holds is held at once: a
    // change inside a change, or a reading inside either, waits for nothing. A
    // change inside a reading of the same folder fails (EDEADLK).

    FolderLock(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

    bool Held() const { return held_; }
    // Why a change lock is not held; Number 0 when it is. EWOULDBLOCK: another
    // program kept the lock for the whole change wait. The system's number
    // (ELOOP, EISDIR or EINVAL for anything but a regular file at the name)
    // when the lock file cannot be opened or locked.
    const ErrorInfo& Failure() const { return failure_; }

    // The waits of this process. Only tests change them.
    static FolderLockWaits Waits();
    static void SetWaits(const FolderLockWaits& waits);

private:
    FolderLock() = default;
    static FolderLock Take(const QString& folder, bool exclusive);

    QString lockPath_;
    bool held_ = false;
    ErrorInfo failure_;
};

// Replaces the file at path by bytes as safefile::ReplaceAtomically does, with
// only the rename into place under the change lock of the file's folder: the
// bytes are written and flushed under a name of their own first. Throws
// QavError: the lock's failure or the system's number. The old file stays as
// it was whenever this fails.
void ReplaceUnderFolderLock(const QString& path, const QByteArray& bytes);

}  // namespace qav
