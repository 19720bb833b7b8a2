#include "app/ui/ApplicationIdentity.h"

#include <QApplication>
#include <QDir>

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

void SetApplicationIdentity()
{
    QApplication::setWindowIcon(ApplicationIcon());
    QGuiApplication::setDesktopFileName(kDesktopFileName);
}

}  // namespace qav
