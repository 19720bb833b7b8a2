#include "app/QtPlatformServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QRandomGenerator>

#include <unistd.h>

namespace qav {

void QtPlatformServices::MessageBox(const QString& text, const QString& title, Icon icon)
{
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                   QMessageBox::Warning, QMessageBox::Critical};
    QMessageBox box(kIcons[static_cast<int>(icon)], title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtPlatformServices::AskYesNo(const QString& text, const QString& title)
{
    return QMessageBox::question(QApplication::activeWindow(), title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void QtPlatformServices::EndProgram(int status)
{
    // At once: no further events, no close handlers, no unload of any window.
    ::_exit(status);
}

QDateTime QtPlatformServices::Now()
{
    return QDateTime::currentDateTime();
}

quint64 QtPlatformServices::RandomSeed()
{
    return QRandomGenerator::system()->generate64();
}

QString QtPlatformServices::CommonAppDataFolder()
{
    // The per-machine data tree lives under /var/lib unless the environment
    // points elsewhere (tests, portable runs, users without root).
    if (qEnvironmentVariableIsSet("QAV_COMMON_APPDATA"))
        return qEnvironmentVariable("QAV_COMMON_APPDATA");
    return QStringLiteral("/var/lib/");
}

QString QtPlatformServices::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

void QtPlatformServices::Beep()
{
    QApplication::beep();
}

}  // namespace qav
