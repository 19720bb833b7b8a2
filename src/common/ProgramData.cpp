#include "common/ProgramData.h"

#include "common/DateText.h"
#include "common/PageText.h"
#include "common/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace qav {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Files these routines move are progress and score files of a few kilobytes;
// a larger one at such a name is not one of ours and is not copied.
constexpr qsizetype kMaxMovedFileBytes = 16 * 1024 * 1024;

}  // namespace

void ThrowSystemError(int number)
{
    throw QavError(number, QString::fromLocal8Bit(std::strerror(number)));
}

void ProgramData::LogError(const QString& windowName, const QString& procedureName, bool fatal,
                           const QString& details)
{
    const QString detailText = details.isEmpty() ? QString() : details + QLatin1Char(' ');
    const QString report = QStringLiteral("Date: ") + GeneralDateTime(platform_.Now()) + kCrLf
        + QStringLiteral("Description of Error: ") + Err.Description + QStringLiteral(" [")
        + QString::number(Err.Number) + QStringLiteral("]") + kCrLf
        + QStringLiteral("Details: ") + detailText + SystemErrorText(Err.Number) + kCrLf
        + QStringLiteral("Source: ") + Err.Source + kCrLf;
    const QString entry = report + QStringLiteral("Location: ") + windowName + QLatin1Char('.') + procedureName
        + kCrLf + kCrLf + QStringLiteral("***") + kCrLf + kCrLf;

    // The entry is written as one line, which ends with one more CR LF. When the
    // log itself cannot be written there is nowhere left to report it: a fatal
    // call still ends the program, a non-fatal one still returns.
    safefile::AppendNoFollow(paths_.ErrorLogFile(), (entry + kCrLf).toUtf8());

    if (fatal) {
        Ended = true;
        platform_.MessageBox(QStringLiteral("An error has occured and Marquell needs to shut down.") + kCrLf + report,
                             QStringLiteral("Drovanel Error"), PlatformServices::Icon::Critical);
        platform_.EndProgram(1);
        return;
    }
    Err.Clear();
}

QString ProgramData::SystemErrorText(qint32 number)
{
    if (number <= 0)
        return {};
    char buffer[256];
    // The GNU strerror_r returns the message, which may not live in buffer.
    const char* text = ::strerror_r(number, buffer, sizeof buffer);
    if (text == nullptr || std::strncmp(text, "Unknown error", 13) == 0)
        return {};
    // The message carries its own line end, like the platform messages the log
    // format was made for.
    return QString::fromLocal8Bit(text) + kCrLf;
}

void ProgramData::LogSystemFailure(int number, const QString& routine)
{
    Err = ErrorInfo{number, QString::fromLocal8Bit(std::strerror(number)), kOwnErrorSource};
    LogError(kSharedRoutinesLogName, routine, false, QString());
}

void ProgramData::DeleteFile(const QString& path)
{
    if (::unlink(path.toLocal8Bit().constData()) != 0)
        LogSystemFailure(errno, QStringLiteral("DeleteFile"));
}

void ProgramData::MoveFile(const QString& source, const QString& destination)
{
    const QString routine = QStringLiteral("Move_File");
    // Copying a file onto itself and then deleting the source would delete the
    // only copy.
    if (safefile::SameFile(source, destination)) {
        Err = ErrorInfo{EINVAL, QStringLiteral("Source and destination are the same file"), kOwnErrorSource};
        LogError(kSharedRoutinesLogName, routine, false, QString());
        return;
    }
    // Only a regular file is moved, never what a link at the name points to.
    if (const int err = safefile::NotARegularFile(source); err != 0) {
        LogSystemFailure(err, routine);
        return;
    }
    // Within one file system the move is a rename: nothing is read or copied,
    // no disk space is needed, and at any moment the file is at one name or
    // the other. Across file systems it is a copy, then the source goes.
    if (::rename(source.toLocal8Bit().constData(), destination.toLocal8Bit().constData()) == 0)
        return;
    if (errno != EXDEV) {
        LogSystemFailure(errno, routine);
        return;
    }
    const safefile::ReadResult in = safefile::ReadRegularFile(source, kMaxMovedFileBytes);
    if (in.error != 0 || in.truncated) {
        LogSystemFailure(in.error != 0 ? in.error : EFBIG, routine);
        return;
    }
    if (const int err = safefile::ReplaceAtomically(destination, in.bytes); err != 0) {
        LogSystemFailure(err, routine);
        return;
    }
    if (::unlink(source.toLocal8Bit().constData()) != 0)
        LogSystemFailure(errno, routine);
}

bool ProgramData::FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool ProgramData::DirExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

QString ProgramData::FileNameFromPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString ProgramData::CommonAppDataPath()
{
    QString root = platform_.CommonAppDataFolder();
    // A relative root would put the data tree wherever the program happens to
    // be started from.
    if (root.isEmpty() || !QDir::isAbsolutePath(root))
        return {};
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QByteArray ProgramData::PageBytes(const QString& fragment) const
{
    return PageFileBytes(fragment, questionFontSize_);
}

bool ProgramData::WritePage(const QString& fragment)
{
    if (const int err = safefile::ReplaceAtomically(paths_.QuestionPage(), PageBytes(fragment)); err != 0) {
        LogSystemFailure(err, QStringLiteral("Write_HTML"));
        return false;
    }
    return true;
}

}  // namespace qav
