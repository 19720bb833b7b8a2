// Loading a question bank into the main window: the title for the menus, the
// whole bank with its progress bar and status texts, and its intro page.
#include "app/Form1.h"

#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"

#include <QProgressBar>

namespace qav {
namespace {

QString FileDetails(const QString& path)
{
    return QStringLiteral("[FILE]") + ProgramData::FileNameFromPath(path) + QLatin1Char('.');
}

}  // namespace

// A bank that cannot be read is fatal, reported under the step that failed and
// naming the file, so the log tells which bank in the Questions folder is bad.
template <class Body>
static bool TrapBankFailure(ProgramData& data, const QString& fallbackProcedure, const QString& path, Body&& body)
{
    try {
        body();
        return true;
    } catch (const QuestionFileError& e) {
        data.Err = e.info();
        data.LogError(QStringLiteral("Form1"), e.procedure(), true, FileDetails(path));
    } catch (...) {
        // Anything else goes through the ordinary trap under the caller's name.
        return data.Trap(QStringLiteral("Form1"), fallbackProcedure, true, FileDetails(path),
                         [] { throw; });
    }
    return false;
}

void Form1::ReadFile(const QString& path)
{
    ProgramData& data = state_.Program_Data;
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(true);
    SetStatusPanelText(2, QStringLiteral("Please wait while the questions are loaded..."));

    LoadReport report;
    const bool loaded = TrapBankFailure(data, kReadFileProcedure, path, [&] {
        report = LoadQuestionFile(path, state_.PassPhrase, state_.Bank, [this] {
            if (ProgressBar1->value() < 100)
                ProgressBar1->setValue(ProgressBar1->value() + 1);
        });
    });
    if (!loaded)
        return;

    ShowPage(state_.Bank.QuestionTable[1].Intro);
    SetStatusPanelText(2, QStringLiteral("Ready"));
    ProgressBar1->hide();
    if (report.Corrupt)
        state_.Platform.MessageBox(
            QStringLiteral("The question file appears to be corrupt. As a result, some questions may not have answers."),
            kApplicationTitle);
}

QString Form1::GetTitle(const QString& filename)
{
    QString title;
    TrapBankFailure(state_.Program_Data, kGetTitleProcedure, filename,
                    [&] { title = qav::GetTitle(filename, state_.PassPhrase); });
    return title;
}

QString Form1::DecryptString(const QString& sEncryptedText, const QString& sEncryptionKey)
{
    QString clear;
    Trap("DecryptString()", [&] { clear = qav::DecryptString(sEncryptedText, sEncryptionKey); });
    return clear;
}

}  // namespace qav
