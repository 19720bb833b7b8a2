#include "app/AppState.h"
#include "app/ui/MainWindow.h"
#include "common/ui/QtPlatformServices.h"
#include "questionbank/PassPhraseSetting.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qav-demo"));

    qav::QtPlatformServices platform;
    qav::AppState state(platform, qav::InstallationPassPhrase());
    qav::MainWindow window(state);
    if (!window.StartUp())
        return 1;
    window.show();
    return app.exec();
}
