#pragma once
#include "common/PlatformServices.h"

#include <QList>
#include <QPointer>

class QMessageBox;

namespace qav {

// The real platform: Qt message boxes and file dialogs, the system clock, the
// process exit.
class QtPlatformServices final : public PlatformServices {
public:
    void MessageBox(const QString& text, const QString& title, Icon icon) override;
    bool AskYesNo(const QString& text, const QString& title) override;
    QString ChooseSaveFile(const QString& caption, const QString& suggestedPath, const QString& filter) override;
    void DismissQuestions() override;
    [[noreturn]] void EndProgram(int status) override;
    QDateTime Now() override;
    quint64 RandomSeed() override;
    QString CommonAppDataFolder() override;
    QString ProgramFolder() override;
    void Beep() override;

private:
    QList<QPointer<QMessageBox>> questions_;
};

}  // namespace qav
