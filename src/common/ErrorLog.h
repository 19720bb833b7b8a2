#pragma once
// The program's failure convention. A procedure that traps failures hands what
// it caught to the error log with the place it happened (LogSites). The entry
// is appended to ErrorLog.log; a fatal failure then shows the report in the
// "Drovanel Error" box and ends the program, which never returns here.
#include "common/ApplicationTitle.h"
#include "common/DataPaths.h"
#include "common/LogSites.h"
#include "common/PlatformServices.h"
#include "common/QavError.h"

#include <QString>
#include <cerrno>
#include <new>
#include <optional>

namespace qav {

class ErrorLog {
public:
    ErrorLog(PlatformServices& platform, const DataPaths& paths) : platform_(platform), paths_(paths) {}

    // Appends the entry for error at site; details (e.g. "[FILE]name.") come
    // before the system's text of the error number.
    void Append(const LogSite& site, const ErrorInfo& error, const QString& details = {});
    // Appends the entry, shows the report and ends the program.
    [[noreturn]] void Fatal(const LogSite& site, const ErrorInfo& error, const QString& details = {});

    // Runs body; a failure it throws is fatal under site.
    template <class Body>
    void Trap(const LogSite& site, Body&& body, const QString& details = {});
    // Runs body; a failure it throws is logged under site without ending
    // anything, and returned to the caller, who tells the user and goes on.
    template <class Body>
    std::optional<ErrorInfo> Attempt(const LogSite& site, Body&& body, const QString& details = {});

    // The platform's text for an error number followed by CR LF, or empty
    // text when the platform has none.
    static QString SystemErrorText(qint32 number);

    PlatformServices& Platform() { return platform_; }

private:
    // The entry's lines 1 to 4, which the fatal box repeats.
    QString Report(const ErrorInfo& error, const QString& details);
    void AppendReport(const LogSite& site, const QString& report);

    PlatformServices& platform_;
    const DataPaths& paths_;
};

// The error a body threw, as the error convention carries it.
template <class Body>
std::optional<ErrorInfo> FailureOf(Body&& body)
{
    try {
        body();
        return std::nullopt;
    } catch (const QavError& e) {
        return e.info();
    } catch (const std::bad_alloc&) {
        return ErrorInfo{ENOMEM, QStringLiteral("Out of memory"), kOwnErrorSource};
    } catch (const std::exception& e) {
        return ErrorInfo{ENOTRECOVERABLE, QString::fromLocal8Bit(e.what()), kOwnErrorSource};
    }
}

template <class Body>
void ErrorLog::Trap(const LogSite& site, Body&& body, const QString& details)
{
    if (const std::optional<ErrorInfo> failure = FailureOf(std::forward<Body>(body)))
        Fatal(site, *failure, details);
}

template <class Body>
std::optional<ErrorInfo> ErrorLog::Attempt(const LogSite& site, Body&& body, const QString& details)
{
    const std::optional<ErrorInfo> failure = FailureOf(std::forward<Body>(body));
    if (failure)
        Append(site, *failure, details);
    return failure;
}

// The failure of a system call, with its errno and the system's description.
ErrorInfo SystemError(int number);
// Throws SystemError(number) as a QavError.
[[noreturn]] void ThrowSystemError(int number);

}  // namespace qav
