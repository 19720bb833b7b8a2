/*
 * Builds the program's fixed folder set from a data root and the program's folder, and finds the
 * common application-data root, giving empty text when the platform's answer is empty or relative.
 */
#include "common/DataPaths.h"

#include "common/PlatformServices.h"

#include <QDir>

namespace qav {

DataPaths DataPaths::Under(const QString& root, const QString& programFolder)
{
    DataPaths paths;
    // The root is joined with no separator, so it must already end in "/", as CommonAppDataPath
    // returns it.
    paths.DataRoot = root + QStringLiteral("QORVA/MERIX/All");
    paths.LogFolder = paths.DataRoot + QStringLiteral("/Log");
    paths.UserFolder = paths.DataRoot + QStringLiteral("/User");
    paths.QuestionsFolder = programFolder + QStringLiteral("/Questions/");
    return paths;
}

QString CommonAppDataPath(PlatformServices& platform)
{
    QString root = platform.CommonAppDataFolder();
    if (root.isEmpty() || !QDir::isAbsolutePath(root))
        return {};
    // The "/" is added here so that Under can append its subfolder directly.
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

}  // namespace qav
