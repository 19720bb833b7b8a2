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

// Reads up to maxBytes of the regular file at path.
ReadResult ReadRegularFile(const QString& path, qsizetype maxBytes);

// Creates an empty file at path when nothing is there (mode 0644). Fails with
// EEXIST when anything, a link included, already has the name.
int CreateEmptyExclusively(const QString& path);

// Appends bytes to the regular file at path, creating it (mode 0644) when absent.
int AppendNoFollow(const QString& path, const QByteArray& bytes);

// Replaces path by a file holding exactly bytes: written to a fresh temporary
// file in the same folder, flushed to disk, then renamed over path. A crash or
// a full disk leaves the old file whole, readers never see a half-written
// file, and a link at path is replaced, not followed.
int ReplaceAtomically(const QString& path, const QByteArray& bytes);

// 0 when a regular file stands at path itself (a link at the name is not
// followed), else why not: its errno, or ELOOP, EISDIR or EINVAL.
int NotARegularFile(const QString& path);

// Whether the two paths name the same existing file (one device, one inode),
// following no link at either name.
bool SameFile(const QString& a, const QString& b);

}  // namespace qav::safefile
