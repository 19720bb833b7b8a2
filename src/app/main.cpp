#include "app/Session.h"
#include "app/ui/ApplicationIdentity.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashScreen.h"
#include "common/SafeFile.h"
#include "common/ui/QtPlatformServices.h"
#include "questionbank/PassPhraseSetting.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    // Before Qt starts, which may already write (font caches): a write past a
    // file size limit fails with EFBIG instead of ending the program.
    qav::safefile::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qav-demo"));
    // The menu entry the desktop matches the windows to; the icon of every
    // window follows once the main window is painted (below).
    qav::SetDesktopFileName();
    // The main window hides while the results are shown, and the program ends
    // only through its exit confirmation or a fatal error.
    QApplication::setQuitOnLastWindowClosed(false);

    qav::QtPlatformServices platform;
    // The texts in the user's language, where the program has a translation.
    qav::InstallTranslations(platform.ProgramFolder(), QLocale());
    // The user's settings (the folder of the last saved report) live in the
    // user's configuration folder; without one nothing is remembered.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    qav::Session session(platform, qav::InstallationPassPhrase(),
                         config.isEmpty() ? QString() : config + QStringLiteral("/qav-demo.ini"));
    qav::MainWindow window(session);
    // The splash comes first; the main window loads when it closes.
    auto* splash = new qav::SplashScreen;
    QObject::connect(splash, &qav::SplashScreen::closed, &window, [&window] {
        window.StartUp();
        window.show();
    });
    QObject::connect(&window, &qav::MainWindow::firstPainted, &window, [] { qav::SetApplicationIdentity(); });
    splash->show();
    return app.exec();
}
