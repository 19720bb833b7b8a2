#pragma once
// The main window's side of the options: reading option.usr when a bank is
// chosen, and the "Options" entry that opens the options window.
#include "settings/OptionValues.h"

#include <QPointer>

class QWidget;

namespace qav {

class OptionsWizard;
class ErrorLog;
struct DataPaths;

class OptionsController {
public:
    OptionsController(OptionValues& options, ErrorLog& log, const DataPaths& paths, QWidget& window)
        : options_(options), log_(log), paths_(paths), window_(window) {}

    // Reads option.usr into the option values, restoring the default file
    // (with the corrupt-file message) when it cannot be read. Not trapped here:
    // a failure reaches the caller's trap, which names the handler the user chose.
    void ReadOptions();

    // "Options": reads the options, then opens the options window.
    void OpenWizard();
    // The delayed finish after the time is up closes an open window.
    void CloseWizard();

    // The open options window, or null.
    OptionsWizard* Wizard() const;

private:
    OptionValues& options_;
    ErrorLog& log_;
    const DataPaths& paths_;
    QWidget& window_;
    QPointer<OptionsWizard> wizard_;
};

}  // namespace qav
