#pragma once
// The small file routines the saves use. A failure is logged under the
// routine's name, without a message, and the routine returns its default: the
// caller carries on.
#include "common/ErrorLog.h"

#include <QString>

namespace qav {

class FileRoutines {
public:
    explicit FileRoutines(ErrorLog& log) : log_(log) {}

    void DeleteFile(const QString& path);
    // Moves source over destination: a rename within one file system, else a
    // copy, then the source goes. Only a regular file is moved, never what a
    // link at the name points to; moving a file onto itself is a failed copy.
    void MoveFile(const QString& source, const QString& destination);
    bool FileExists(const QString& path) const;
    bool DirExists(const QString& path) const;
    static QString FileNameFromPath(const QString& path);

    // What stands at a fixed name. Anything but a regular file is never
    // followed: it is logged, under the existence test, and told as Other.
    enum class Entry { Nothing, RegularFile, Other };
    Entry Inspect(const QString& path);

private:
    void LogFailure(const LogSite& site, int number);

    ErrorLog& log_;
};

}  // namespace qav
