#include "app/AppState.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashScreen.h"
#include "common/ui/QtPlatformServices.h"
#include "questionbank/PassPhraseSetting.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qav-demo"));
    // The main window hides while the results are shown, and the program ends
    // only through its exit confirmation or a fatal error.
    QApplication::setQuitOnLastWindowClosed(false);

    qav::QtPlatformServices platform;
    qav::AppState state(platform, qav::InstallationPassPhrase());
    qav::MainWindow window(state);
    // The splash comes first; the main window loads when it closes.
    auto* splash = new qav::SplashScreen([&window] {
        if (window.StartUp())
            window.show();
    });
    splash->show();
    return app.exec();
}
