#include "common/ProgramData.h"

#include "common/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cstring>
#include <unistd.h>

namespace qav {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr qint32 kCommonAppDataFolderId = 35;

}  // namespace

void ProgramData::LogError(const QString& moduleName, const QString& procedureName, bool fatal,
                           const QString& details)
{
    const QString detailText = details.isEmpty() ? QString() : details + QLatin1Char(' ');
    const QString now = QLocale::system().toString(platform_.Now(), QLocale::ShortFormat);
    const QString report = QStringLiteral("Date: ") + now + kCrLf
        + QStringLiteral("Description of Error: ") + Err.Description + QStringLiteral(" [")
        + QString::number(Err.Number) + QStringLiteral("]") + kCrLf
        + QStringLiteral("Details: ") + detailText + SystemErrorText(Err.Number) + kCrLf
        + QStringLiteral("Source: ") + Err.Source + kCrLf;
    const QString entry = report + QStringLiteral("Location: ") + moduleName + QLatin1Char('.') + procedureName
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

void ProgramData::SetSystemError(int number)
{
    Err = ErrorInfo{number, QString::fromLocal8Bit(std::strerror(number)), kOwnErrorSource};
}

void ProgramData::DeleteFile(const QString& path)
{
    if (::unlink(path.toLocal8Bit().constData()) != 0) {
        SetSystemError(errno);
        LogError(QStringLiteral("Program_Data"), QStringLiteral("DeleteFile"), false, QString());
    }
}

void ProgramData::Move_File(const QString& source, const QString& destination)
{
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        SetSystemError(errno != 0 ? errno : ENOENT);
        LogError(QStringLiteral("Program_Data"), QStringLiteral("Move_File"), false, QString());
        return;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    if (const int err = safefile::ReplaceAtomically(destination, bytes); err != 0) {
        SetSystemError(err);
        LogError(QStringLiteral("Program_Data"), QStringLiteral("Move_File"), false, QString());
        return;
    }
    if (::unlink(source.toLocal8Bit().constData()) != 0) {
        SetSystemError(errno);
        LogError(QStringLiteral("Program_Data"), QStringLiteral("Move_File"), false, QString());
    }
}

bool ProgramData::File_Exists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool ProgramData::Dir_Exists(const QString& path)
{
    return QFileInfo(path).isDir();
}

QString ProgramData::FileNameFromPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString ProgramData::GetSpecialFolderPath(qint32 folderId, qint32 /*flags*/)
{
    if (folderId != kCommonAppDataFolderId)
        return {};
    QString root = platform_.CommonAppDataFolder();
    if (root.isEmpty())
        return {};
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

void ProgramData::Write_HTML(const QString& page)
{
    const qint16 fontSize = questionFontSize_;
    const QString text = fontSize != 0
        ? QStringLiteral("<font size=") + QString::number(fontSize) + QStringLiteral(">") + kCrLf + page + kCrLf
              + QStringLiteral("</font>")
        : page;
    if (const int err = safefile::ReplaceAtomically(paths_.QuestionPage(), (text + kCrLf).toUtf8()); err != 0) {
        SetSystemError(err);
        LogError(QStringLiteral("Program_Data"), QStringLiteral("Write_HTML"), false, QString());
    }
}

}  // namespace qav
