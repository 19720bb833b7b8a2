/*
 * Works out the installation's pass phrase. The INI settings file beside the program is read once,
 * on first use, and the default pass phrase is used when the file or its QuestionBank/PassPhrase
 * key is missing.
 */
#include "questionbank/PassPhraseSetting.h"

#include "questionbank/CipherText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace qav {

QString InstallationSettingsFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kSettingsFileName));
}

QString ReadPassPhraseSetting(const QString& settingsFile)
{
    // A missing path, or a folder of that name, counts as no file and gives the default.
    if (!QFileInfo(settingsFile).isFile())
        return DefaultPassPhrase();
    const QSettings settings(settingsFile, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("QuestionBank/PassPhrase"));
    if (!value.isValid())
        return DefaultPassPhrase();
    // An unquoted value holding commas comes back as a list; put the commas back.
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

const QString& InstallationPassPhrase()
{
    // As a function-local static, this is set once, on the first call. Later edits to the settings
    // file take effect only when the process restarts.
    static const QString passPhrase = ReadPassPhraseSetting(InstallationSettingsFile());
    return passPhrase;
}

}  // namespace qav
