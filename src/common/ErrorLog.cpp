#include "common/ErrorLog.h"

#include "common/DateText.h"
#include "common/SafeFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qav {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

ErrorInfo SystemError(int number)
{
    return ErrorInfo{number, QString::fromLocal8Bit(std::strerror(number)), kOwnErrorSource};
}

void ThrowSystemError(int number)
{
    throw QavError(SystemError(number));
}

QString ErrorLog::Report(const ErrorInfo& error, const QString& details)
{
    const QString detailText = details.isEmpty() ? QString() : details + QLatin1Char(' ');
    return QStringLiteral("Date: ") + GeneralDateTime(platform_.Now()) + kCrLf
        + QStringLiteral("Description of Error: ") + error.Description + QStringLiteral(" [")
        + QString::number(error.Number) + QStringLiteral("]") + kCrLf
        + QStringLiteral("Details: ") + detailText + SystemErrorText(error.Number) + kCrLf
        + QStringLiteral("Source: ") + error.Source + kCrLf;
}

void ErrorLog::Append(const LogSite& site, const ErrorInfo& error, const QString& details)
{
    AppendReport(site, Report(error, details));
}

void ErrorLog::AppendReport(const LogSite& site, const QString& report)
{
    const QString entry = report + QStringLiteral("Location: ") + site.Window + QLatin1Char('.') + site.Procedure
        + kCrLf + kCrLf + QStringLiteral("***") + kCrLf + kCrLf;
    // The entry is written as one line, which ends with one more CR LF. When the
    // log itself cannot be written there is nowhere left to report it: a fatal
    // failure still ends the program, any other still returns.
    const QByteArray bytes = (entry + kCrLf).toUtf8();
    const int err = safefile::AppendNoFollow(paths_.ErrorLogFile(), bytes);
    // A link planted at the log's name, symbolic or hard, may lead to any
    // file: a fresh log holding this entry takes its place.
    if (err == ELOOP || err == EMLINK)
        safefile::ReplaceAtomically(paths_.ErrorLogFile(), bytes);
}

void ErrorLog::Fatal(const LogSite& site, const ErrorInfo& error, const QString& details)
{
    const QString report = Report(error, details);
    AppendReport(site, report);
    // The entry is on disk before the box: a user who kills the program at the
    // box still leaves it in the log.
    platform_.MessageBox(QStringLiteral("An error has occured and Marquell needs to shut down.") + kCrLf + report,
                         QStringLiteral("Drovanel Error"), PlatformServices::Icon::Critical);
    platform_.EndProgram(1);
    // Not reached: EndProgram never returns.
    std::abort();
}

QString ErrorLog::SystemErrorText(qint32 number)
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

}  // namespace qav
