#pragma once
// A temporary machine: the common application-data folder with the installed
// QORVA/MERIX/All tree, and a program folder with its Questions folder.
#include "FakePlatform.h"
#include "common/DataPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace qav::test {

class TestDataTree {
public:
    TestDataTree()
    {
        const QString base = dir_.path();
        appData = base + QStringLiteral("/appdata/");
        programFolder = base + QStringLiteral("/program");
        QDir().mkpath(appData + QStringLiteral("QORVA/MERIX/All/Log"));
        QDir().mkpath(appData + QStringLiteral("QORVA/MERIX/All/User"));
        QDir().mkpath(programFolder + QStringLiteral("/Questions"));
    }

    void Install(FakePlatform& platform) const
    {
        platform.appData = appData;
        platform.programFolder = programFolder;
    }

    QString DataRoot() const { return appData + QStringLiteral("QORVA/MERIX/All"); }
    // The paths the program fixes at start-up for this tree.
    DataPaths Paths() const { return DataPaths::Under(appData, programFolder); }
    QString LogFolder() const { return DataRoot() + QStringLiteral("/Log"); }
    QString UserFolder() const { return DataRoot() + QStringLiteral("/User"); }
    QString QuestionsFolder() const { return programFolder + QStringLiteral("/Questions"); }
    QString PageFile() const { return LogFolder() + QStringLiteral("/qtmp.htm"); }
    QString ErrorLog() const { return LogFolder() + QStringLiteral("/ErrorLog.log"); }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

    // Writes bytes over the file at path in place and puts its modification
    // time back to the nanosecond, as a restore that keeps times leaves it:
    // the same file, size and modification time, only the change time tells.
    // Returns once the system's clock for file times has moved on from the
    // file's change time before (a few milliseconds at most), so it differs.
    static bool RewriteKeepingTime(const QString& path, const QByteArray& bytes)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat before {};
        if (::stat(name.constData(), &before) != 0)
            return false;
        Write(path, bytes);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        struct stat after {};
        do {
            if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0 || ::stat(name.constData(), &after) != 0)
                return false;
        } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec && after.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
        return true;
    }
    // Puts a new file holding bytes in the place of the one at path, with the
    // same modification time, as a copy that keeps times and is renamed over
    // the old file leaves it.
    static bool ReplaceKeepingTime(const QString& path, const QByteArray& bytes)
    {
        const QByteArray name = QFile::encodeName(path);
        const QByteArray aside = name + ".aside";
        struct stat before {};
        if (::stat(name.constData(), &before) != 0)
            return false;
        Write(QFile::decodeName(aside), bytes);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        return ::utimensat(AT_FDCWD, aside.constData(), times, 0) == 0
               && std::rename(aside.constData(), name.constData()) == 0;
    }

    QString appData;
    QString programFolder;

private:
    QTemporaryDir dir_;
};

}  // namespace qav::test
