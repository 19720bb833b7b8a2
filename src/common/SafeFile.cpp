#include "common/SafeFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qav::safefile {
namespace {

int WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

// Why what fd refers to is not a regular file, or 0 when it is one.
int NotRegular(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    if (S_ISREG(st.st_mode))
        return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

// Opens path with flags plus no-follow, no-block and close-on-exec, and only
// as a regular file. Returns the descriptor or -errno.
int OpenRegular(const QString& path, int flags, mode_t mode = 0)
{
    const int fd = ::open(path.toLocal8Bit().constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0)
        return -errno;
    if (const int err = NotRegular(fd); err != 0) {
        ::close(fd);
        return -err;
    }
    return fd;
}

int CloseKeepingFirstError(int fd, int err)
{
    if (::close(fd) != 0 && err == 0)
        return errno;
    return err;
}

}  // namespace

ReadResult ReadRegularFile(const QString& path, qsizetype maxBytes)
{
    ReadResult result;
    const int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) {
        result.error = -fd;
        return result;
    }
    // One byte past the maximum tells a file that is too large.
    char chunk[16 * 1024];
    while (result.bytes.size() <= maxBytes) {
        const size_t want = static_cast<size_t>(std::min<qsizetype>(sizeof chunk, maxBytes + 1 - result.bytes.size()));
        const ssize_t n = ::read(fd, chunk, want);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = errno;
            break;
        }
        if (n == 0)
            break;
        result.bytes.append(chunk, n);
    }
    if (result.bytes.size() > maxBytes) {
        result.bytes.truncate(maxBytes);
        result.truncated = true;
    }
    result.error = CloseKeepingFirstError(fd, result.error);
    return result;
}

int CreateEmptyExclusively(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    return CloseKeepingFirstError(fd, 0);
}

int AppendNoFollow(const QString& path, const QByteArray& bytes)
{
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0)
        return -fd;
    return CloseKeepingFirstError(fd, WriteAll(fd, bytes));
}

int ReplaceAtomically(const QString& path, const QByteArray& bytes)
{
    QByteArray tmpl = path.toLocal8Bit() + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return errno;
    int err = ::fchmod(fd, 0644) == 0 ? 0 : errno;
    if (err == 0)
        err = WriteAll(fd, bytes);
    // On disk before the name points at it: a crash after the rename must
    // find the new bytes, not an empty file.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    err = CloseKeepingFirstError(fd, err);
    if (err == 0 && ::rename(tmpl.constData(), path.toLocal8Bit().constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(tmpl.constData());
        return err;
    }
    // Make the rename itself durable; a failure here loses nothing that was there before.
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

int NotARegularFile(const QString& path)
{
    struct stat st {};
    if (::lstat(path.toLocal8Bit().constData(), &st) != 0)
        return errno;
    if (S_ISREG(st.st_mode))
        return 0;
    return S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::lstat(a.toLocal8Bit().constData(), &sa) != 0 || ::lstat(b.toLocal8Bit().constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace qav::safefile
