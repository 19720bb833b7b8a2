/*
 * Saves the current run as progress, as a score, or as a practise run's answers, and tells the
 * user how it went. SaveProgress and SaveScore both take their text from RunFileText, which wraps
 * the run's text in the custom exam's file when one is set, and write it to ProgressFile or a
 * score slot beside it; on success Saved shows the message and empties usrdata.usr. SaveScore and
 * SavePractice ask whether to retry through an asynchronous Yes/No question and call themselves
 * again on Yes. OfferToSaveProgress asks first and runs SaveProgress on Yes. Runs practising
 * missed questions are turned away by the three progress and score paths, while SavePractice
 * accepts only them.
 */
#include "savedwork/SavedWork.h"

#include "common/ErrorLog.h"
#include "common/FileRoutines.h"
#include "questionbank/Catalogue.h"
#include "savedwork/ProgressFiles.h"
#include "savedwork/RunMarksFile.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

#include <QCoreApplication>

#include <cerrno>

namespace qav {
namespace {

QString SaveProgressTitle()
{
    return QCoreApplication::translate("qav::SavedWork", "Save Progress");
}

}  // namespace

QString SavedWork::ProgressFile() const
{
    // A custom exam's progress path depends only on the user folder; a bank run's path comes from
    // the run's bank file name.
    return custom_ ? CustomProgressPath(paths_.UserFolder) : ProgressFilePath(paths_.UserFolder, run_.FileName());
}

QByteArray SavedWork::RunFileText() const
{
    QByteArray text = SavedRunText(run_.Snapshot());
    if (!custom_)
        return text;
    // A copy, so custom_ keeps its RunText unused and this const method changes nothing.
    CustomRun custom = *custom_;
    custom.RunText = std::move(text);
    return CustomRunText(custom);
}

void SavedWork::Saved(const LogSite& procedure, const QString& messageTitle, const QString& message)
{
    // The message is shown whether or not emptying usrdata.usr below succeeds.
    log_.Platform().MessageBox(message, messageTitle);
    // Read by nothing: a failure here is logged and costs nothing that was saved.
    log_.Attempt(procedure, [&] {
        WriteSavedFile(paths_.UserFolder + QStringLiteral("/usrdata.usr"), QByteArray());
    });
}

bool SavedWork::SaveProgress()
{
    if (run_.PractisingMissed())
        return false;
    const LogSite& procedure = logsite::SaveProgress;
    // Built once and used for both the progress file and the marks file, so the marks are made
    // from exactly the bytes saved as progress.
    const QByteArray text = RunFileText();
    // Attempt returns the logged error when the write threw and nothing when it worked; a failed
    // write leaves any old progress file as it was.
    const std::optional<ErrorInfo> failure = log_.Attempt(procedure, [&] { WriteSavedFile(ProgressFile(), text); });
    if (failure) {
        log_.Platform().MessageBox(QCoreApplication::translate("qav::SavedWork", "Your current progress could not be saved: %1.\r\n\r\nNothing was lost: the run goes on as "
                                                              "it was, and you can save it again once the cause is put right.")
                                       .arg(failure->Description),
                                   SaveProgressTitle(), PlatformServices::Icon::Warning);
        return false;
    }
    // The marks go beside the progress. Should they fail, the progress stands
    // without them: the failure is logged, and the marks file left behind
    // belongs to other progress, so it is not applied when the run is loaded.
    const QString marksFile = RunMarksFilePath(ProgressFile());
    // The third argument adds the marks file's path to the log entry, so a failure names the file.
    log_.Attempt(
        procedure, [&] { WriteSavedFile(marksFile, RunMarksText(run_.Marks(), text)); },
        QStringLiteral("[FILE]") + marksFile + QLatin1Char('.'));
    Saved(procedure, SaveProgressTitle(),
          QCoreApplication::translate("qav::SavedWork", "Your current progress has been saved. \r\n\r\nIf you would like to open it at "
                                      "any time, go to the file menu, select 'Load Previous Exam or Domain Quiz', "
                                      "then choose the appropriate chapter."));
    return true;
}

void SavedWork::SaveScore(std::function<void(bool)> done)
{
    if (run_.PractisingMissed()) {
        done(false);
        return;
    }
    const LogSite& procedure = logsite::SaveScore;
    const std::optional<ErrorInfo> failure = log_.Attempt(procedure, [&] {
        // StoreScore writes the text in full beside the slots, makes room and renames it into
        // place; any QavError it throws comes back here as failure.
        StoreScore(files_, ProgressFile(), RunFileText());
    });
    if (failure) {
        // On Yes SaveScore runs again with the same done, so done is called only once the score is
        // stored or the user chooses No. The callback holds this, so the SavedWork must outlive
        // the question.
        log_.Platform().AskYesNo(
            QCoreApplication::translate("qav::SavedWork", "Your score could not be saved: %1.\r\n\r\nWould you like to try again? "
                                              "Choose No to see your results without keeping the score.")
                .arg(failure->Description),
            QCoreApplication::translate("qav::SavedWork", "Save Score"),
            [this, done = std::move(done)](PlatformServices::Reply reply) {
                if (reply == PlatformServices::Reply::Yes)
                    SaveScore(done);
                else
                    done(false);
            });
        return;
    }
    Saved(procedure, QCoreApplication::translate("qav::SavedWork", "Save Score"),
          QCoreApplication::translate("qav::SavedWork", "Your current progress and score has been saved. \r\n\r\nIf you would like to "
                                      "open it at any time, go to the file menu, select 'View Previous Scores', "
                                      "then choose the appropriate Exam or Domain Quiz."));
    done(true);
}

void SavedWork::SavePractice(const PracticeRecord& answers, std::function<void(bool)> done)
{
    if (!run_.PractisingMissed()) {
        done(false);
        return;
    }
    const LogSite& procedure = logsite::SavePractice;
    // Derived from ProgressFile, so a custom exam's practice record sits beside its own progress
    // file.
    const QString path = PracticeFilePath(ProgressFile());
    PracticeFile old;
    // old receives what the record held before it was replaced; its Error tells whether that could
    // be read.
    const std::optional<ErrorInfo> failure = log_.Attempt(procedure, [&] { old = StorePracticeAnswers(path, answers); });
    if (failure) {
        log_.Platform().AskYesNo(
            QCoreApplication::translate("qav::SavedWork", "Your practice answers could not be saved: %1.\r\n\r\nWould you like to try "
                                              "again? Choose No to see your results without keeping these "
                                              "answers; your missed questions stay as they were.")
                .arg(failure->Description),
            QCoreApplication::translate("qav::SavedWork", "Save Practice"),
            [this, answers, done = std::move(done)](PlatformServices::Reply reply) {
                if (reply == PlatformServices::Reply::Yes)
                    SavePractice(answers, done);
                else
                    done(false);
            });
        return;
    }
    // The answers it held could not be read and are gone: support sees why
    // the missed questions changed.
    if (old.Error == EBADMSG)
        log_.Append(procedure, SystemError(EBADMSG),
                    QStringLiteral("[FILE]") + FileRoutines::FileNameFromPath(path) + QLatin1Char('.'));
    done(true);
}

void SavedWork::OfferToSaveProgress(std::function<void(Offer)> done)
{
    if (run_.PractisingMissed()) {
        done(Offer::Declined);
        return;
    }
    log_.Platform().AskYesNo(
        QCoreApplication::translate("qav::SavedWork", "Would you like to save your progress before continuing?"),
        SaveProgressTitle(), [this, done = std::move(done)](PlatformServices::Reply reply) {
            // Closed is told apart from No so the caller can tell a timeout from a refusal; any
            // other reply saves, and Failed reports a save that did not work.
            if (reply == PlatformServices::Reply::Closed)
                done(Offer::Closed);
            else if (reply == PlatformServices::Reply::No)
                done(Offer::Declined);
            else
                done(SaveProgress() ? Offer::Saved : Offer::Failed);
        });
}

}  // namespace qav
