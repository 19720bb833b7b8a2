#pragma once
#include "common/PlatformServices.h"

#include <QList>
#include <QPointer>

#include <list>

class QMessageBox;

namespace qav {

// The real platform: Qt message boxes and file dialogs, the system clock, the
// process exit.
class QtPlatformServices final : public PlatformServices {
public:
    void MessageBox(const QString& text, const QString& title, Icon icon) override;
    void AskYesNo(const QString& text, const QString& title, ReplyHandler replied) override;
    QString ChooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override;
    void DismissQuestions() override;
    [[noreturn]] void EndProgram(int status) override;
    QDateTime Now() override;
    quint64 RandomSeed() override;
    QString CommonAppDataFolder() override;
    QString ProgramFolder() override;
    void Beep() override;

private:
    // The questions asked without waiting that are open, each with the
    // handler its answer goes to.
    struct OpenQuestion {
        QPointer<QMessageBox> box;
        ReplyHandler replied;
    };
    std::list<OpenQuestion> openQuestions_;
};

}  // namespace qav
