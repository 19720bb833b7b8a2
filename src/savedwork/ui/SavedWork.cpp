#include "savedwork/ui/SavedWork.h"

#include "common/ProgramData.h"
#include "questionbank/Catalogue.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

namespace qav {

QString SavedWork::ProgressFile() const
{
    return ProgressFilePath(data_.Paths().UserFolder, run_.ExamFileName);
}

void SavedWork::Saved(const QString& messageTitle, const QString& message)
{
    data_.Platform().MessageBox(message, messageTitle);
    WriteSavedFile(data_.Paths().UserFolder + QStringLiteral("/usrdata.usr"), QByteArray());
    refreshMenus_();
}

void SavedWork::SaveProgress()
{
    if (run_.PractisingMissed)
        return;
    data_.Trap(kMainWindowLogName, QStringLiteral("Save_Progress_Click()"), true, QString(), [&] {
        WriteSavedFile(ProgressFile(), SavedRunText(run_, bank_.QuestionCount));
        Saved(QStringLiteral("Save Progress"),
             QStringLiteral("Your current progress has been saved. \r\n\r\nIf you would like to open it at any time, "
                            "go to the file menu, select 'Load Previous Exam or Domain Quiz', then choose the "
                            "appropriate chapter."));
    });
}

void SavedWork::SaveScore()
{
    if (run_.PractisingMissed)
        return;
    data_.Trap(kMainWindowLogName, QStringLiteral("Save_Score_Click()"), true, QString(), [&] {
        StoreScore(data_, ProgressFile(), SavedRunText(run_, bank_.QuestionCount));
        Saved(QStringLiteral("Save Score"),
             QStringLiteral("Your current progress and score has been saved. \r\n\r\nIf you would like to open it at "
                            "any time, go to the file menu, select 'View Previous Scores', then choose the "
                            "appropriate Exam or Domain Quiz."));
    });
}

void SavedWork::OfferToSaveProgress()
{
    if (run_.PractisingMissed)
        return;
    if (data_.Platform().AskYesNo(QStringLiteral("Would you like to save your progress before continuing?"),
                                  QStringLiteral("Save Progress")))
        SaveProgress();
}

}  // namespace qav
