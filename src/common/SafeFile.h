#pragma once
// Files at fixed names in the per-machine data folders. Every user of the
// machine can write there, so another local account can plant a symbolic link,
// a named pipe or a device at one of those names. Every open here therefore
// never follows a link at the name, never blocks (a pipe without a writer would
// hang the program), and accepts only a regular file. Each routine returns 0
// or the errno of the failure; anything but a regular file at the name is
// EISDIR for a folder, ELOOP for a link and EINVAL for anything else.
#include <QByteArray>
#include <QString>

namespace qav::safefile {

struct ReadResult {
    QByteArray bytes;
    int error = 0;
    // More than the maximum was there; bytes holds the first maxBytes only.
    bool truncated = false;
};

// Makes a write past the file size limit (RLIMIT_FSIZE, `ulimit -f`) fail
// with EFBIG, as a write to a full disk fails, instead of ending the process
// with SIGXFSZ: such a save is then told, logged and loses nothing. The
// program calls it when it starts; it sets a process-wide signal disposition.
void IgnoreFileSizeSignal();

// Reads up to maxBytes of the regular file at path.
ReadResult ReadRegularFile(const QString& path, qsizetype maxBytes);

// The mode of a file the program creates.
enum class Mode {
    // A file of the data tree: what the user's umask leaves of 0666, never
    // writable by others, and readable and writable by the folder's group
    // whatever the umask when the group may write the folder (a tree shared by
    // the accounts that take exams). Those accounts replace each other's files
    // by rename anyway; a file only its creator can read would cost the others
    // their options, scores and practice answers. The routines that create a
    // file at a fixed name (CreateEmptyExclusively, AppendNoFollow,
    // OpenLockFile) always give this mode.
    DataTree,
    // A file saved elsewhere (an exported report): what the umask leaves of
    // 0666, as any file an editor creates for the user.
    Umask,
};

// Creates an empty file at path when nothing is there. Fails with EEXIST when
// anything, a link included, already has the name.
int CreateEmptyExclusively(const QString& path);

// Appends bytes to the regular file at path, creating it when absent. Nothing
// is written through a link: a symbolic link at path fails (ELOOP), and so
// does a file that has another name besides path, a hard link (EMLINK).
int AppendNoFollow(const QString& path, const QByteArray& bytes);

// A file written in full under a temporary name beside its final one:
// "<path>.tmp<pid>.XXXXXX", so that a leftover of a writer killed half-way can
// be told from every name the program reads and from another program's save
// still under way (RemoveLeftovers).
struct StagedFile {
    QString path;  // the temporary name; empty when staging failed
    int error = 0;
};

// Writes bytes to a fresh temporary file beside path and flushes it to disk.
// Nothing is left behind when this fails.
StagedFile Stage(const QString& path, const QByteArray& bytes, Mode mode = Mode::DataTree);

// Renames a staged file to path (a link or pipe at path is replaced, never
// followed) and makes the rename durable. On failure the staged file is
// removed.
int Commit(const StagedFile& staged, const QString& path);

// Replaces path by a file holding exactly bytes: Stage, then Commit. A crash
// or a full disk leaves the old file whole, readers never see a half-written
// file, and a link at path is replaced, not followed.
int ReplaceAtomically(const QString& path, const QByteArray& bytes, Mode mode = Mode::DataTree);

// Removes the temporary files that saves of path cut short left beside it:
// regular files named as Stage names them whose writer is no longer running,
// or older than an hour (also the "<path>.XXXXXX" of earlier versions).
// Nothing is followed; another program's save under way is left alone.
// Returns how many were removed.
int RemoveLeftovers(const QString& path);

// The same for every name in folder: the leftovers of every save there.
int RemoveLeftoversIn(const QString& folder);

// Opens the regular file at path read-only, which is all an advisory lock
// (flock) needs, so any account that may read the file can take turns on it.
// With create, an empty file is created when nothing has the name. Returns the
// descriptor (close-on-exec) or -errno.
int OpenLockFile(const QString& path, bool create);

// 0 when a regular file stands at path itself (a link at the name is not
// followed), else why not: its errno, or ELOOP, EISDIR or EINVAL.
int NotARegularFile(const QString& path);

// Whether the two paths name the same existing file (one device, one inode),
// following no link at either name.
bool SameFile(const QString& a, const QString& b);

}  // namespace qav::safefile
