#pragma once
// The main window's saves: progress ("Save Domain Quiz or Exam" and the save
// prompt) and the score of a finished run, each with its message, the empty
// usrdata.usr and the refreshed menus; and the answers of a finished practise
// run, stored in the bank's practice record.
#include "common/LogSites.h"
#include "exam/ExamRun.h"
#include "savedwork/CustomRunFile.h"
#include "savedwork/PracticeRecord.h"

#include <QString>
#include <functional>
#include <optional>

namespace qav {

class ErrorLog;
class FileRoutines;
struct DataPaths;

class SavedWork {
public:
    SavedWork(const ExamRun& run, ErrorLog& log, FileRoutines& files, const DataPaths& paths)
        : run_(run), log_(log), files_(files), paths_(paths) {}

    // A save that fails is logged, told with its reason and ends nothing: the
    // run stays as it was, to be saved again once the cause is gone.

    // Stores the run as the bank's progress file. True when it was stored.
    bool SaveProgress();
    // The steps that ask a Yes/No question return at once and tell their end
    // to done, once the question is answered (at once when none is asked).
    // Stores the finished run as the bank's newest score file, offering to try
    // again while it fails: done(true) once it was stored.
    void SaveScore(std::function<void(bool stored)> done);
    // "Would you like to save your progress before continuing?": saves on Yes.
    // Closed: the time ran out and closed the question.
    enum class Offer { Declined, Saved, Failed, Closed };
    void OfferToSaveProgress(std::function<void(Offer)> done);
    // A run practising missed questions is never saved as progress or as a
    // score, so all three do nothing for it (declined, not stored): its
    // numbers are those of the quiz, not of the bank.

    // Stores the answers of a finished practise run, by the bank's question
    // numbers, in the bank's practice record, offering to try again while it
    // fails. Says nothing when it works: the results follow. A damaged record
    // it replaced is logged. done(true) once they were stored; done(false)
    // for any other run.
    void SavePractice(const PracticeRecord& answers, std::function<void(bool stored)> done);

    // The run's progress file: the bank's, or the custom exam's.
    QString ProgressFile() const;

    // The run is a custom exam of these questions (custom.RunText unused), or
    // no longer one (nothing): its progress and scores are the custom exam's
    // files, holding the questions beside the saved run.
    void SetCustom(std::optional<CustomRun> custom) { custom_ = std::move(custom); }
    const std::optional<CustomRun>& Custom() const { return custom_; }
    // The text of the run's progress or score file.
    QByteArray RunFileText() const;

private:
    // Tells the user and empties usrdata.usr.
    void Saved(const LogSite& procedure, const QString& messageTitle, const QString& message);

    const ExamRun& run_;
    ErrorLog& log_;
    FileRoutines& files_;
    const DataPaths& paths_;
    std::optional<CustomRun> custom_;
};

}  // namespace qav
