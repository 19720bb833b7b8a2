#include "app/AppState.h"
#include "app/Form1.h"
#include "app/QtPlatformServices.h"
#include "questionbank/PassPhraseSetting.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qav-demo"));

    qav::QtPlatformServices platform;
    qav::AppState state(platform, qav::InstallationPassPhrase());
    qav::Form1 form(state);
    if (!form.Form_Load())
        return 1;
    form.show();
    return app.exec();
}
