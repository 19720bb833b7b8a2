#include "common/SafeFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <dirent.h>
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

// What the user's umask leaves of 0666. Read from the process's status, since
// setting the umask to learn it would, for a moment, leave it wrong for any
// other thread creating a file.
mode_t UmaskMode()
{
    mode_t mask = 022;
    if (const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC); fd >= 0) {
        char text[4096];
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n > 0) {
            text[n] = '\0';
            if (const char* line = std::strstr(text, "\nUmask:"))
                mask = mode_t(std::strtoul(line + 7, nullptr, 8));
        }
    }
    return mode_t(0666 & ~mask & 0777);
}

// Gives the file just created at path, open as fd, the mode its kind asks for
// (see Mode); in a folder its group may write, the file takes the folder's
// group when it has another one.
int SetNewFileMode(int fd, const QString& path, Mode kind)
{
    mode_t bits = UmaskMode();
    if (kind == Mode::DataTree) {
        bits &= ~mode_t(S_IWOTH);
        struct stat folder {};
        struct stat file {};
        const QByteArray folderPath = QFileInfo(path).absolutePath().toLocal8Bit();
        if (::stat(folderPath.constData(), &folder) == 0 && (folder.st_mode & S_IWGRP) != 0
            && ::fstat(fd, &file) == 0
            && (file.st_gid == folder.st_gid || ::fchown(fd, uid_t(-1), folder.st_gid) == 0))
            bits |= S_IRGRP | S_IWGRP;
    }
    return ::fchmod(fd, bits) == 0 ? 0 : errno;
}

// Opens the regular file of the data tree at path with flags, creating it with
// its mode when nothing has the name. Returns the descriptor or -errno.
int OpenOrCreate(const QString& path, int flags)
{
    int fd = OpenRegular(path, flags);
    if (fd != -ENOENT)
        return fd;
    fd = OpenRegular(path, flags | O_CREAT | O_EXCL, UmaskMode());
    // Another program created it meanwhile.
    if (fd == -EEXIST)
        return OpenRegular(path, flags);
    // Created here: usable whether or not its mode could be widened.
    if (fd >= 0)
        (void)SetNewFileMode(fd, path, Mode::DataTree);
    return fd;
}

// A writer's leftover is old enough to be removed whoever wrote it: no save
// takes an hour.
constexpr time_t kLeftoverAge = 60 * 60;

// Whether the process that wrote a temporary file is still running. Another
// account's process answers EPERM: it runs.
bool StillRunning(qint64 pid)
{
    if (pid <= 0 || pid == ::getpid() || pid > qint64(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Names under which the program itself keeps a file. A leftover of an earlier
// version is "<one of them>.XXXXXX"; the score slots "<progress>.score1" and
// so on look like that too and are never leftovers.
bool IsProgramFileName(const QString& name)
{
    static const QRegularExpression ours(
        QStringLiteral(R"(^(.+\.usr(\.score[1-5]|\.score\.new)?|qtmp\.htm)$)"));
    return ours.match(name).hasMatch();
}

// Whether name in a data folder is a temporary file of a save that was cut
// short: base is the name the save was for ("" for any).
bool IsLeftoverName(const QString& name, const QString& base, const struct stat& st)
{
    static const QRegularExpression staged(QStringLiteral(R"(^(.+)\.tmp(\d{1,10})\.[A-Za-z0-9]{6}$)"));
    static const QRegularExpression legacy(QStringLiteral(R"(^(.+)\.([A-Za-z0-9]{6})$)"));
    const bool old = ::time(nullptr) - st.st_mtime >= kLeftoverAge;
    if (const QRegularExpressionMatch m = staged.match(name); m.hasMatch())
        return (base.isEmpty() || m.captured(1) == base) && (old || !StillRunning(m.captured(2).toLongLong()));
    if (!old)
        return false;
    if (const QRegularExpressionMatch m = legacy.match(name); m.hasMatch()) {
        const QString of = m.captured(1);
        static const QRegularExpression slot(QStringLiteral("^score[1-5]$"));
        return (base.isEmpty() ? IsProgramFileName(of) : of == base) && !slot.match(m.captured(2)).hasMatch();
    }
    // The fixed staging name of earlier versions' score saves.
    return name.endsWith(QStringLiteral(".usr.score.new")) && (base.isEmpty() || name == base + QStringLiteral(".new"));
}

// Whether name is that of a kept score (".score1" to ".score5" at its end),
// which is never a leftover: told apart before any look at the file, since a
// long history is mostly such names.
bool IsScoreSlotName(const QByteArray& name)
{
    const qsizetype n = name.size();
    return n > 7 && name.at(n - 7) == '.' && name.sliced(n - 6, 5) == "score" && name.at(n - 1) >= '1'
           && name.at(n - 1) <= '5';
}

// Removes the leftovers among the names in folder; base as in IsLeftoverName.
int RemoveLeftoverNames(const QString& folder, const QString& base)
{
    const QByteArray native = folder.toLocal8Bit();
    const int dirFd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    const QByteArray prefix = base.toLocal8Bit();
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (!raw.startsWith(prefix) || raw == "." || raw == ".." || IsScoreSlotName(raw))
            continue;
        struct stat st {};
        // Only a regular file at the name itself: a link is never followed.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (IsLeftoverName(QString::fromLocal8Bit(raw), base, st) && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace

void IgnoreFileSizeSignal()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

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
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, UmaskMode());
    if (fd < 0)
        return errno;
    return CloseKeepingFirstError(fd, SetNewFileMode(fd, path, Mode::DataTree));
}

int AppendNoFollow(const QString& path, const QByteArray& bytes)
{
    const int fd = OpenOrCreate(path, O_WRONLY | O_APPEND);
    if (fd < 0)
        return -fd;
    // A file with another name besides this one (a hard link) may be any file
    // of the machine that whoever made the link could reach.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink > 1)
        return CloseKeepingFirstError(fd, st.st_nlink > 1 ? EMLINK : errno);
    return CloseKeepingFirstError(fd, WriteAll(fd, bytes));
}

StagedFile Stage(const QString& path, const QByteArray& bytes, Mode mode)
{
    QByteArray tmpl = path.toLocal8Bit() + ".tmp" + QByteArray::number(qint64(::getpid())) + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return {QString(), errno};
    // mkstemp makes the file for its owner alone.
    int err = SetNewFileMode(fd, path, mode);
    if (err == 0)
        err = WriteAll(fd, bytes);
    // On disk before a name points at it: a crash after the rename must find
    // the new bytes, not an empty file.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    err = CloseKeepingFirstError(fd, err);
    if (err != 0) {
        ::unlink(tmpl.constData());
        return {QString(), err};
    }
    return {QString::fromLocal8Bit(tmpl), 0};
}

int Commit(const StagedFile& staged, const QString& path)
{
    if (staged.error != 0)
        return staged.error;
    const QByteArray from = staged.path.toLocal8Bit();
    if (::rename(from.constData(), path.toLocal8Bit().constData()) != 0) {
        const int err = errno;
        ::unlink(from.constData());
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

int ReplaceAtomically(const QString& path, const QByteArray& bytes, Mode mode)
{
    RemoveLeftovers(path);
    return Commit(Stage(path, bytes, mode), path);
}

int RemoveLeftovers(const QString& path)
{
    const QFileInfo info(path);
    return RemoveLeftoverNames(info.absolutePath(), info.fileName());
}

int RemoveLeftoversIn(const QString& folder)
{
    return RemoveLeftoverNames(folder, QString());
}

int OpenLockFile(const QString& path, bool create)
{
    return create ? OpenOrCreate(path, O_RDONLY) : OpenRegular(path, O_RDONLY);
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
