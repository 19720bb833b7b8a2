/*
 * Loads a question bank, or only its title, for the main window. Both paths go through one trap
 * that logs any failure as fatal and names the file. Open steps the status bar's progress bar from
 * the loader's per-step callback. It then shows the Intro of question-table entry 1 and warns when
 * the load reported corruption. ReadTitle wraps GetTitle in the same trap.
 */
#include "questionbank/ui/BankOpener.h"

#include "common/ProgramData.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "questionbank/QuestionFileLoader.h"

#include <QProgressBar>

namespace qav {
namespace {

QString FileDetails(const QString& path)
{
    return QStringLiteral("[FILE]") + ProgramData::FileNameFromPath(path) + QLatin1Char('.');
}

// Runs body; a bank failure is logged as fatal under the step that failed,
// anything else under fallbackProcedure. The log names the file either way, so
// it tells which bank in the Questions folder is bad.
template <class Body>
bool TrapBankFailure(ProgramData& data, const QString& fallbackProcedure, const QString& path, Body&& body)
{
    try {
        body();
        return true;
    } catch (const QuestionFileError& e) {
        data.Err = e.info();
        data.LogError(kMainWindowLogName, e.procedure(), true, FileDetails(path));
    } catch (...) {
        // The lambda rethrows the exception in flight for Trap to handle under the fallback
        // procedure, and Trap's result becomes the caller's answer.
        return data.Trap(kMainWindowLogName, fallbackProcedure, true, FileDetails(path), [] { throw; });
    }
    // Reached only after a QuestionFileError was logged: that case always reports failure.
    return false;
}

}  // namespace

bool BankOpener::Open(const QString& path)
{
    QProgressBar& progress = *statusBar_.progressBar;
    progress.setValue(1);
    progress.setVisible(true);
    statusBar_.SetStatus(QStringLiteral("Please wait while the questions are loaded..."));

    LoadReport report;
    const bool loaded = TrapBankFailure(data_, kReadFileProcedure, path, [&] {
        report = LoadQuestionFile(path, passPhrase_, bank_, [&progress] {
            // The bar advances once per callback and stops at 100, so a bank with more steps than
            // that leaves the bar full rather than pushing it past 100.
            if (progress.value() < 100)
                progress.setValue(progress.value() + 1);
        });
    });
    // On failure the bar and the wait message are left as they are, and the intro page is not
    // shown.
    if (!loaded)
        return false;

    // Entry 1 of the question table holds the Intro page shown once the bank is loaded.
    ShowPage(pane_, data_, bank_.QuestionTable[1].Intro);
    statusBar_.SetStatus(QStringLiteral("Ready"));
    progress.hide();
    if (report.Corrupt)
        data_.Platform().MessageBox(
            QStringLiteral("The question file appears to be corrupt. As a result, some questions may not have answers."),
            kApplicationTitle);
    return true;
}

std::optional<QString> BankOpener::ReadTitle(const QString& path)
{
    QString title;
    if (!TrapBankFailure(data_, kGetTitleProcedure, path, [&] { title = GetTitle(path, passPhrase_); }))
        return std::nullopt;
    return title;
}

}  // namespace qav
