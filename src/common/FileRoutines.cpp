#include "common/FileRoutines.h"

#include "common/SafeFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace qav {
namespace {

// Files these routines move are progress and score files of a few kilobytes;
// a larger one at such a name is not one of ours and is not copied.
constexpr qsizetype kMaxMovedFileBytes = 16 * 1024 * 1024;

}  // namespace

void FileRoutines::LogFailure(const LogSite& site, int number)
{
    log_.Append(site, SystemError(number));
}

void FileRoutines::DeleteFile(const QString& path)
{
    if (::unlink(path.toLocal8Bit().constData()) != 0)
        LogFailure(logsite::DeleteFile, errno);
}

void FileRoutines::MoveFile(const QString& source, const QString& destination)
{
    // Copying a file onto itself and then deleting the source would delete the
    // only copy.
    if (safefile::SameFile(source, destination)) {
        log_.Append(logsite::MoveFile,
                    ErrorInfo{EINVAL, QStringLiteral("Source and destination are the same file"), kOwnErrorSource});
        return;
    }
    if (const int err = safefile::NotARegularFile(source); err != 0) {
        LogFailure(logsite::MoveFile, err);
        return;
    }
    // Within one file system the move is a rename: nothing is read or copied,
    // no disk space is needed, and at any moment the file is at one name or
    // the other. Across file systems it is a copy, then the source goes.
    if (::rename(source.toLocal8Bit().constData(), destination.toLocal8Bit().constData()) == 0)
        return;
    if (errno != EXDEV) {
        LogFailure(logsite::MoveFile, errno);
        return;
    }
    const safefile::ReadResult in = safefile::ReadRegularFile(source, kMaxMovedFileBytes);
    if (in.error != 0 || in.truncated) {
        LogFailure(logsite::MoveFile, in.error != 0 ? in.error : EFBIG);
        return;
    }
    if (const int err = safefile::ReplaceAtomically(destination, in.bytes); err != 0) {
        LogFailure(logsite::MoveFile, err);
        return;
    }
    if (::unlink(source.toLocal8Bit().constData()) != 0)
        LogFailure(logsite::MoveFile, errno);
}

bool FileRoutines::FileExists(const QString& path) const
{
    return QFileInfo(path).isFile();
}

bool FileRoutines::DirExists(const QString& path) const
{
    return QFileInfo(path).isDir();
}

QString FileRoutines::FileNameFromPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

FileRoutines::Entry FileRoutines::Inspect(const QString& path)
{
    const int why = safefile::NotARegularFile(path);
    if (why == 0)
        return Entry::RegularFile;
    if (why == ENOENT)
        return Entry::Nothing;
    log_.Append(logsite::FileExists, ErrorInfo{why, QStringLiteral("Not a regular file: ") + path, kOwnErrorSource});
    return Entry::Other;
}

}  // namespace qav
