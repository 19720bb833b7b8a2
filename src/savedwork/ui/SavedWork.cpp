/*
 * Saves the main window's current run, either as the bank's progress file or as its newest score
 * file, and tells the user how it went. Neither save runs for a run practising missed questions.
 * After a successful save, Saved shows the message, writes an empty usrdata.usr and calls the menu
 * refresh given at construction. A failed progress save is reported and returns false. A failed
 * score save asks whether to try again, looping until it succeeds or the user answers No.
 */
#include "savedwork/ui/SavedWork.h"

#include "common/ProgramData.h"
#include "questionbank/Catalogue.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

namespace qav {

QString SavedWork::ProgressFile() const
{
    // Built from the User folder and the run's ExamFileName, so both saves go through the same
    // path.
    return ProgressFilePath(data_.Paths().UserFolder, run_.ExamFileName);
}

void SavedWork::Saved(const QString& procedure, const QString& messageTitle, const QString& message)
{
    data_.Platform().MessageBox(message, messageTitle);
    // Read by nothing: a failure here is logged and costs nothing that was saved.
    data_.Attempt(kMainWindowLogName, procedure, QString(), [&] {
        WriteSavedFile(data_.Paths().UserFolder + QStringLiteral("/usrdata.usr"), QByteArray());
    });
    // Runs even when the usrdata.usr write failed, since Attempt's result is not looked at here.
    refreshMenus_();
}

bool SavedWork::SaveProgress()
{
    // Returns before anything is written or asked.
    if (run_.PractisingMissed)
        return false;
    const QString procedure = QStringLiteral("Save_Progress_Click()");
    const std::optional<ErrorInfo> failure = data_.Attempt(kMainWindowLogName, procedure, QString(), [&] {
        WriteSavedFile(ProgressFile(), SavedRunText(run_, bank_.QuestionCount));
    });
    // Attempt yields an error only when the write failed; the run in memory is untouched, so the
    // user can simply save again.
    if (failure) {
        data_.Platform().MessageBox(QStringLiteral("Your current progress could not be saved: ") + failure->Description
                                        + QStringLiteral(".\r\n\r\nNothing was lost: the run goes on as it was, and "
                                                         "you can save it again once the cause is put right."),
                                    QStringLiteral("Save Progress"), PlatformServices::Icon::Warning);
        return false;
    }
    Saved(procedure, QStringLiteral("Save Progress"),
          QStringLiteral("Your current progress has been saved. \r\n\r\nIf you would like to open it at any time, "
                         "go to the file menu, select 'Load Previous Exam or Domain Quiz', then choose the "
                         "appropriate chapter."));
    return true;
}

bool SavedWork::SaveScore()
{
    if (run_.PractisingMissed)
        return false;
    const QString procedure = QStringLiteral("Save_Score_Click()");
    // Each try rebuilds the text and the path afresh.
    for (;;) {
        const std::optional<ErrorInfo> failure = data_.Attempt(kMainWindowLogName, procedure, QString(), [&] {
            StoreScore(data_, ProgressFile(), SavedRunText(run_, bank_.QuestionCount));
        });
        if (!failure)
            break;
        // No returns false before Saved, so neither the message nor the menu refresh happens.
        if (!data_.Platform().AskYesNo(
                QStringLiteral("Your score could not be saved: ") + failure->Description
                    + QStringLiteral(".\r\n\r\nWould you like to try again? Choose No to see your results without "
                                     "keeping the score."),
                QStringLiteral("Save Score")))
            return false;
    }
    Saved(procedure, QStringLiteral("Save Score"),
          QStringLiteral("Your current progress and score has been saved. \r\n\r\nIf you would like to open it at "
                         "any time, go to the file menu, select 'View Previous Scores', then choose the "
                         "appropriate Exam or Domain Quiz."));
    return true;
}

SavedWork::Offer SavedWork::OfferToSaveProgress()
{
    if (run_.PractisingMissed)
        return Offer::Declined;
    if (!data_.Platform().AskYesNo(QStringLiteral("Would you like to save your progress before continuing?"),
                                   QStringLiteral("Save Progress")))
        return Offer::Declined;
    // A Yes whose save fails gives Failed, so the caller can tell it apart from the user
    // declining.
    return SaveProgress() ? Offer::Saved : Offer::Failed;
}

}  // namespace qav
