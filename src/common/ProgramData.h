#pragma once
// The shared routines every window uses: the error log with the program's
// failure convention, the small file routines, the data-root lookup and the
// page writer. One instance per running program, bound to that program's state.
#include "common/DataPaths.h"
#include "common/PlatformServices.h"
#include "common/QavError.h"

#include <QString>
#include <cerrno>
#include <new>
#include <optional>

namespace qav {

inline const QString kApplicationTitle = QStringLiteral("QAV Demo");

// The window names the error log's "Location:" lines carry. Support staff read
// the log against these names, so they stay as they are whatever our classes
// are called.
inline const QString kMainWindowLogName = QStringLiteral("Form1");
inline const QString kSharedRoutinesLogName = QStringLiteral("Program_Data");

class ProgramData {
public:
    ProgramData(PlatformServices& platform, const DataPaths& paths, const qint16& questionFontSize)
        : platform_(platform), paths_(paths), questionFontSize_(questionFontSize) {}

    // The current error: what the last trap caught. LogError reads it.
    ErrorInfo Err;
    // Set by a fatal LogError. The real platform never returns from ending the
    // program; under a test platform the handlers that called a failing
    // procedure check this and stop, as the real program would have.
    bool Ended = false;

    // Appends an entry for Err to ErrorLog.log. Fatal: shows the report in the
    // "Drovanel Error" box and ends the program. Otherwise clears Err and returns.
    void LogError(const QString& windowName, const QString& procedureName, bool fatal, const QString& details);

    // The platform's text for an error number followed by CR LF, or empty text
    // when the platform has none.
    static QString SystemErrorText(qint32 number);

    // The file routines log a failure silently and return their default.
    void DeleteFile(const QString& path);
    // Copies source over destination, then deletes source. Moving a file onto
    // itself is a failed copy: the file stays.
    void MoveFile(const QString& source, const QString& destination);
    bool FileExists(const QString& path);
    bool DirExists(const QString& path);
    static QString FileNameFromPath(const QString& path);

    // The per-machine common application-data folder, ending in "/"; empty
    // when the lookup fails or gives anything but an absolute path.
    QString CommonAppDataPath();

    // Writes the page file shown by every browser pane (PageFileBytes of the
    // fragment at the current question font size). False when it could not be
    // written (the failure is logged).
    bool WritePage(const QString& fragment);
    // The text the page file holds for a fragment at the current font size.
    QByteArray PageBytes(const QString& fragment) const;

    // Runs body; any failure it throws becomes Err and is logged under
    // windowName.procedureName. Returns false when body failed.
    template <class Body>
    bool Trap(const QString& windowName, const QString& procedureName, bool fatal, const QString& details,
              Body&& body);
    // Runs body; a failure it throws is logged under windowName.procedureName
    // as Trap logs it, without ending anything, and returned to the caller,
    // who tells the user and goes on.
    template <class Body>
    std::optional<ErrorInfo> Attempt(const QString& windowName, const QString& procedureName, const QString& details,
                                     Body&& body);

    PlatformServices& Platform() { return platform_; }
    const DataPaths& Paths() const { return paths_; }

private:
    void LogSystemFailure(int number, const QString& routine);

    PlatformServices& platform_;
    const DataPaths& paths_;
    const qint16& questionFontSize_;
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
bool ProgramData::Trap(const QString& windowName, const QString& procedureName, bool fatal,
                       const QString& details, Body&& body)
{
    const std::optional<ErrorInfo> failure = FailureOf(std::forward<Body>(body));
    if (!failure)
        return true;
    Err = *failure;
    LogError(windowName, procedureName, fatal, details);
    return false;
}

template <class Body>
std::optional<ErrorInfo> ProgramData::Attempt(const QString& windowName, const QString& procedureName,
                                              const QString& details, Body&& body)
{
    const std::optional<ErrorInfo> failure = FailureOf(std::forward<Body>(body));
    if (failure) {
        Err = *failure;
        LogError(windowName, procedureName, false, details);
    }
    return failure;
}

// A failure of the system call that set errno, as the error convention carries it.
[[noreturn]] void ThrowSystemError(int number);

}  // namespace qav
