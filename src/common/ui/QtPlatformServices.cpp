#include "common/ui/QtPlatformServices.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include <unistd.h>

namespace qav {
namespace {

// A box runs its own event loop: timers fire inside it and may close the window
// it belongs to. As that window's child the box would then be deleted under its
// own exec(), so it lives on the heap and is deleted here only if it survived.
QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons buttons)
{
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, buttons, QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    const int answer = box->exec();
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

void QtPlatformServices::AskYesNo(const QString& text, const QString& title, ReplyHandler replied)
{
    auto* box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                                QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    // "No" is the default and has the focus: a stray Return changes nothing.
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    openQuestions_.push_back({box, std::move(replied)});
    QObject::connect(box, &QMessageBox::finished, box, [this, box](int answer) {
        const auto open = std::find_if(openQuestions_.begin(), openQuestions_.end(),
                                       [box](const OpenQuestion& q) { return q.box == box; });
        // Closed by DismissQuestions, which replies itself.
        if (open == openQuestions_.end())
            return;
        const ReplyHandler replied = std::move(open->replied);
        openQuestions_.erase(open);
        replied(answer == QMessageBox::Yes ? Reply::Yes : Reply::No);
    });
    // Application-modal, as a box that runs its own loop is; open() would make
    // it modal to its window alone.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

QString QtPlatformServices::ChooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter)
{
    // On the heap behind a guard for the same reason as the boxes: a window
    // closed under the dialog's event loop may take the dialog with it.
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), caption);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    // A name typed without a suffix gets the filter's, and the dialog asks
    // before replacing a file under the name it then saves to.
    const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    if (suffix.hasMatch())
        dialog->setDefaultSuffix(suffix.captured(1));
    const QFileInfo suggested(suggestedPath);
    dialog->setDirectory(suggested.absolutePath());
    dialog->selectFile(suggested.fileName());
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return {};
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

void QtPlatformServices::DismissQuestions()
{
    // The flows that asked learn of it once the event that closed their
    // questions is handled: a deferred deletion waits for the event loop it
    // was asked in, never runs in one a box inside that event runs (the hand-
    // over tells of the score in one).
    std::list<OpenQuestion> closed;
    closed.swap(openQuestions_);
    for (OpenQuestion& question : closed) {
        // Gone with its window: the flow that asked went with it.
        if (!question.box)
            continue;
        question.box->done(QMessageBox::No);
        auto* closing = new QObject;
        QObject::connect(closing, &QObject::destroyed,
                         [replied = std::move(question.replied)] { replied(Reply::Closed); });
        closing->deleteLater();
    }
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
