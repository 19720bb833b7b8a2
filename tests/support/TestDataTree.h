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

    QString appData;
    QString programFolder;

private:
    QTemporaryDir dir_;
};

}  // namespace qav::test
