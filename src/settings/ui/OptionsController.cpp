#include "settings/ui/OptionsController.h"

#include "common/ErrorLog.h"
#include "settings/OptionsFile.h"
#include "settings/OptionsStore.h"
#include "settings/ui/OptionsWizard.h"


namespace qav {

void OptionsController::ReadOptions()
{
    const ReadOptionsResult read = ReadOptionsRestoringDefaults(paths_.UserFolder, [this] {
        log_.Platform().MessageBox(
            QStringLiteral("The options file appears to be corrupt. Default settings will be restored."),
            kApplicationTitle);
    });
    options_ = read.Values;
    // Defaults that cannot be written hold for this run of the program; the
    // log names the file, and the exam goes on.
    if (read.RestoreError != 0) {
        log_.Append(logsite::ReadOptions, SystemError(read.RestoreError),
                    QStringLiteral("[FILE]") + OptionsFilePath(paths_.UserFolder) + QLatin1Char('.'));
    }
}

void OptionsController::OpenWizard()
{
    log_.Trap(logsite::OpenOptions, [&] {
        ReadOptions();
        // The window is application-modal, so this entry cannot be reached while
        // it is open; should it be called anyway, the open window comes forward
        // instead of stacking a second one.
        if (wizard_) {
            wizard_->raise();
            wizard_->activateWindow();
            return;
        }
        wizard_ = new OptionsWizard(options_, log_, paths_, &window_);
        wizard_->ShowCurrentValues();
        // show(), not exec(): no nested event loop, so the countdown goes on and
        // can close the window when the time is up.
        wizard_->show();
    });
}

OptionsWizard* OptionsController::Wizard() const
{
    return wizard_.data();
}

void OptionsController::CloseWizard()
{
    if (wizard_)
        wizard_->close();
}

}  // namespace qav
