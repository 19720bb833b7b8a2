/*
 * Loads question banks for the main window through two entry points, each of which runs its
 * reading inside TrapBankFailure. Open drives the status bar's progress bar by one step per loader
 * callback. It then shows the bank's intro page, resets the status and warns when the load report
 * marks the bank corrupt. ReadTitle only reads the title.
 */
#include "app/ui/BankOpener.h"

#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "common/PageWriter.h"
#include "common/ui/HtmlPane.h"
#include "common/ui/MainStatusBar.h"
#include "questionbank/QuestionFileLoader.h"

#include <QProgressBar>

namespace qav {
namespace {

QString FileDetails(const QString& path)
{
    // The details text is "[FILE]", then the name FileNameFromPath gives for the path, then a full
    // stop.
    return QStringLiteral("[FILE]") + FileRoutines::FileNameFromPath(path) + QLatin1Char('.');
}

// Runs body; a bank failure is fatal under the step that failed, anything
// else under fallback. The log names the file either way, so it tells which
// bank in the Questions folder is bad.
template <class Body>
void TrapBankFailure(ErrorLog& log, const LogSite& fallback, const QString& path, Body&& body)
{
    try {
        body();
    } catch (const QuestionFileError& e) {
        log.Fatal(LogSite{logsite::kMainWindow, e.procedure()}, e.info(), FileDetails(path));
    } catch (...) {
        // Inside the handler, the lambda rethrows the exception being handled, so Trap receives
        // the original exception.
        log.Trap(fallback, [] { throw; }, FileDetails(path));
    }
}

}  // namespace

void BankOpener::Open(const QString& path)
{
    QProgressBar& progress = *statusBar_.progressBar;
    progress.setValue(1);
    progress.setVisible(true);
    statusBar_.SetStatus(QStringLiteral("Please wait while the questions are loaded..."));

    LoadReport report;
    TrapBankFailure(log_, logsite::ReadFile, path, [&] {
        report = LoadQuestionFile(path, passPhrase_, bank_, [&progress] {
            // The bar starts at 1 and gains one per load step, stopping at 100; a bank of 150
            // steps leaves it full from step 99 on.
            if (progress.value() < 100)
                progress.setValue(progress.value() + 1);
        });
    });

    ShowPage(pane_, pages_, bank_.QuestionTable[1].Intro, options_.QuestionFontSize());
    statusBar_.SetStatus(QStringLiteral("Ready"));
    progress.hide();
    if (report.Corrupt)
        log_.Platform().MessageBox(
            QStringLiteral("The question file appears to be corrupt. As a result, some questions may not have answers."),
            kApplicationTitle);
}

QString BankOpener::ReadTitle(const QString& path)
{
    QString title;
    TrapBankFailure(log_, logsite::GetTitle, path, [&] { title = GetTitle(path, passPhrase_); });
    return title;
}

}  // namespace qav
