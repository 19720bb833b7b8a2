#pragma once
#include <QString>

namespace qav {

// The data folders, fixed once when the main window loads and never changed.
struct DataPaths {
    QString DataRoot;    // <common app data>/QORVA/MERIX/All
    QString LogFolder;   // DataRoot + "/Log": ErrorLog.log and the page file
    QString UserFolder;  // DataRoot + "/User": options, progress and score files

    QString QuestionPage() const { return LogFolder + QStringLiteral("/qtmp.htm"); }
    QString ErrorLogFile() const { return LogFolder + QStringLiteral("/ErrorLog.log"); }
};

}  // namespace qav
