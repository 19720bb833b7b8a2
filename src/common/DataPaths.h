#pragma once
// The program's folders, fixed once at start-up and never changed.
#include <QString>

namespace qav {

class PlatformServices;

struct DataPaths {
    QString DataRoot;         // <common app data>/QORVA/MERIX/All
    QString LogFolder;        // DataRoot + "/Log": ErrorLog.log and the page file
    QString UserFolder;       // DataRoot + "/User": options, progress and score files
    QString QuestionsFolder;  // the program's folder + "/Questions/": the banks

    // The folders under the common application-data root (ending in "/", or
    // empty when the lookup failed) and beside the program.
    static DataPaths Under(const QString& root, const QString& programFolder);

    QString QuestionPage() const { return LogFolder + QStringLiteral("/qtmp.htm"); }
    QString ErrorLogFile() const { return LogFolder + QStringLiteral("/ErrorLog.log"); }
};

// The per-machine common application-data folder, ending in "/"; empty when
// the lookup fails or gives anything but an absolute path (a relative root
// would put the data tree wherever the program happens to be started from).
QString CommonAppDataPath(PlatformServices& platform);

}  // namespace qav
