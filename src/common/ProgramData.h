#pragma once
// The shared routines every window uses: the error log with the program's
// failure convention, the small file routines, the folder lookup and the page
// writer. One instance per running program, bound to that program's state.
#include "common/DataPaths.h"
#include "common/PlatformServices.h"
#include "common/QavError.h"

#include <QString>
#include <new>
#include <cerrno>

namespace qav {

inline const QString kApplicationTitle = QStringLiteral("QAV Demo");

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
    void LogError(const QString& moduleName, const QString& procedureName, bool fatal, const QString& details);

    // The platform's text for an error number followed by CR LF, or empty text
    // when the platform has none.
    static QString SystemErrorText(qint32 number);

    void DeleteFile(const QString& path);
    void Move_File(const QString& source, const QString& destination);
    bool File_Exists(const QString& path);
    bool Dir_Exists(const QString& path);
    static QString FileNameFromPath(const QString& path);

    // Folder id 35 is the per-machine common application-data folder; the
    // answer ends in "/" or is empty when the lookup fails.
    QString GetSpecialFolderPath(qint32 folderId, qint32 flags);

    // Writes the page file shown by every browser pane, wrapped in a font tag
    // when a question font size is set.
    void Write_HTML(const QString& page);

    // Runs body; any failure it throws becomes Err and is logged under
    // moduleName.procedureName. Returns false when body failed.
    template <class Body>
    bool Trap(const QString& moduleName, const QString& procedureName, bool fatal, const QString& details,
              Body&& body);

    PlatformServices& Platform() { return platform_; }
    const DataPaths& Paths() const { return paths_; }

private:
    void SetSystemError(int number);

    PlatformServices& platform_;
    const DataPaths& paths_;
    const qint16& questionFontSize_;
};

template <class Body>
bool ProgramData::Trap(const QString& moduleName, const QString& procedureName, bool fatal,
                       const QString& details, Body&& body)
{
    try {
        body();
        return true;
    } catch (const QavError& e) {
        Err = e.info();
    } catch (const std::bad_alloc&) {
        Err = ErrorInfo{ENOMEM, QStringLiteral("Out of memory"), kOwnErrorSource};
    } catch (const std::exception& e) {
        Err = ErrorInfo{ENOTRECOVERABLE, QString::fromLocal8Bit(e.what()), kOwnErrorSource};
    }
    LogError(moduleName, procedureName, fatal, details);
    return false;
}

}  // namespace qav
