// The main window's side of the options: reading option.usr and opening the wizard.
#include "app/Form1.h"
#include "common/SafeFile.h"
#include "settings/Config_Wizard_01.h"
#include "settings/OptionsFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace qav {
namespace {

struct ReadResult {
    std::optional<OptionValues> values;
    int error = 0;  // errno of a failed open, else 0
};

ReadResult ReadOptionsFile(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, errno != 0 ? errno : ENOENT};
    // One byte past the limit is enough to recognise a file that is too large.
    return {ParseOptionsText(file.read(kMaxOptionsFileBytes + 1)), 0};
}

[[noreturn]] void ThrowSystemError(int number)
{
    throw QavError(number, QString::fromLocal8Bit(std::strerror(number)));
}

}  // namespace

// Not trapped here: a failure reaches the caller's trap, which names the menu
// handler the user chose.
void Form1::ReadOptions()
{
    const QString path = OptionsFilePath(state_.Paths.UserFolder);
    if (const ReadResult read = ReadOptionsFile(path); read.values) {
        state_.Options = *read.values;
        return;
    }

    state_.Platform.MessageBox(
        QStringLiteral("The options file appears to be corrupt. Default settings will be restored."), kApplicationTitle);
    // The User folder is shared by every user of the machine: the file is
    // replaced, never written through a link someone left at its name.
    if (const int err = safefile::ReplaceAtomically(path, kDefaultOptionsText.toByteArray()); err != 0)
        ThrowSystemError(err);

    // Read the restored file back once. Should it still not read (replaced again
    // in between, or unreadable), restoring once more would only loop: fail.
    const ReadResult again = ReadOptionsFile(path);
    if (!again.values)
        ThrowSystemError(again.error != 0 ? again.error : EIO);
    state_.Options = *again.values;
}

void Form1::mnuOptions_Click()
{
    Trap("mnuOptions_Click()", [&] {
        ReadOptions();
        // The wizard is application-modal, so this menu cannot be reached while
        // it is open; should it be called anyway, the open wizard is brought forward
        // instead of stacking a second one.
        if (OptionsWizard) {
            OptionsWizard->raise();
            OptionsWizard->activateWindow();
            return;
        }
        auto* wizard = new Config_Wizard_01(state_, this);
        wizard->setAttribute(Qt::WA_DeleteOnClose);
        wizard->setWindowModality(Qt::ApplicationModal);
        OptionsWizard = wizard;
        wizard->Form_Load();
        // show(), not exec(): no nested event loop, so the countdown goes on and
        // can close the wizard when the time is up.
        wizard->show();
    });
}

}  // namespace qav
