#pragma once
// The main window's saves: progress ("Save Domain Quiz or Exam" and the save
// prompt) and the score of a finished run, each with its message, the empty
// usrdata.usr and the refreshed menus.
#include "common/LogSites.h"
#include "exam/ExamRun.h"

#include <QString>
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
    // Stores the finished run as the bank's newest score file, offering to try
    // again while it fails. True when it was stored.
    bool SaveScore();
    // "Would you like to save your progress before continuing?": saves on Yes.
    enum class Offer { Declined, Saved, Failed };
    Offer OfferToSaveProgress();
    // A run practising missed questions is never saved, so all three do
    // nothing for it (declined, not stored): its numbers are those of the
    // quiz, not of the bank.

    QString ProgressFile() const;

private:
    // Tells the user and empties usrdata.usr.
    void Saved(const LogSite& procedure, const QString& messageTitle, const QString& message);

    const ExamRun& run_;
    ErrorLog& log_;
    FileRoutines& files_;
    const DataPaths& paths_;
};

}  // namespace qav
