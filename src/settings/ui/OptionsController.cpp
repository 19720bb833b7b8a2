#include "settings/ui/OptionsController.h"

#include "common/ProgramData.h"
#include "settings/OptionsStore.h"
#include "settings/ui/OptionsWizard.h"

namespace qav {

void OptionsController::ReadOptions()
{
    options_ = ReadOptionsRestoringDefaults(data_.Paths().UserFolder, [this] {
        data_.Platform().MessageBox(
            QStringLiteral("The options file appears to be corrupt. Default settings will be restored."),
            kApplicationTitle);
    });
}

void OptionsController::OpenWizard()
{
    data_.Trap(kMainWindowLogName, QStringLiteral("mnuOptions_Click()"), true, QString(), [&] {
        ReadOptions();
        // The window is application-modal, so this entry cannot be reached while
        // it is open; should it be called anyway, the open window comes forward
        // instead of stacking a second one.
        if (wizard_) {
            wizard_->raise();
            wizard_->activateWindow();
            return;
        }
        wizard_ = new OptionsWizard(options_, data_, &window_);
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
