#include "app/ui/ApplicationIdentity.h"

#include "common/EnglishPluralForms.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

// The resources of a static library are linked only when referred to.
static void InitApplicationResources()
{
    Q_INIT_RESOURCE(application);
}

namespace qav {

QIcon ApplicationIcon()
{
    InitApplicationResources();
    QIcon icon;
    const QDir folder(QStringLiteral(":/qav-demo/icons"));
    for (const QString& name : folder.entryList({QStringLiteral("qav-demo-*.png")}, QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}

void SetDesktopFileName()
{
    QGuiApplication::setDesktopFileName(kDesktopFileName);
}

void SetApplicationIdentity()
{
    QApplication::setWindowIcon(ApplicationIcon());
    SetDesktopFileName();
}

bool InstallTranslations(const QString& programFolder, const QLocale& locale)
{
    // The plural forms of the program's own English texts, for every user.
    auto english = std::make_unique<QTranslator>(qApp);
    if (LoadEnglishPluralForms(*english, programFolder + QStringLiteral("/translations")))
        QCoreApplication::installTranslator(english.release());
    // The first of the user's languages that has a translation wins, so a
    // German user whose list starts with English sees English.
    for (const QString& language : locale.uiLanguages()) {
        if (language.startsWith(QLatin1String("en")))
            return false;
        auto program = std::make_unique<QTranslator>(qApp);
        if (!program->load(QLocale(language), QStringLiteral("qav-demo"), QStringLiteral("_"),
                           programFolder + QStringLiteral("/translations")))
            continue;
        QCoreApplication::installTranslator(program.release());
        auto qt = std::make_unique<QTranslator>(qApp);
        if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt.release());
        return true;
    }
    return false;
}

}  // namespace qav
