#include "common/ui/QtPlatformServices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>

#include <unistd.h>

namespace qav {
namespace {

// A box runs its own event loop: timers fire inside it and may close the window
// it belongs to. As that window's child the box would then be deleted under its
// own exec(), so it lives on the heap and is deleted here only if it survived.
QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons, QList<QPointer<QMessageBox>>* openBoxes = nullptr)
{
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    if (openBoxes)
        openBoxes->append(box);
    const int answer = box->exec();
    if (openBoxes)
        openBoxes->removeAll(box);
    delete box.data();
    return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace

void QtPlatformServices::MessageBox(const QString& text, const QString& title, Icon icon)
{
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                                   QMessageBox::Warning, QMessageBox::Critical};
    RunBox(kIcons[static_cast<int>(icon)], title, text, QMessageBox::Ok);
}

bool QtPlatformServices::AskYesNo(const QString& text, const QString& title)
{
    return RunBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, &questions_)
        == QMessageBox::Yes;
}

void QtPlatformServices::DismissQuestions()
{
    for (const QPointer<QMessageBox>& box : QList<QPointer<QMessageBox>>(questions_))
        if (box)
            box->done(QMessageBox::No);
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
