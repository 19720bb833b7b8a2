#pragma once
// The main window's saves: progress ("Save Domain Quiz or Exam" and the save
// prompt) and the score of a finished run, each with its message, the empty
// usrdata.usr and the refreshed menus.
#include "exam/ExamRun.h"
#include "questionbank/QuestionTable.h"

#include <QString>
#include <functional>

namespace qav {

class ProgramData;

class SavedWork {
public:
    SavedWork(const ExamRun& run, const QuestionBank& bank, ProgramData& data, std::function<void()> refreshMenus)
        : run_(run), bank_(bank), data_(data), refreshMenus_(std::move(refreshMenus)) {}

    // Stores the run as the bank's progress file (fatal on failure).
    void SaveProgress();
    // Stores the finished run as the bank's newest score file (fatal on failure).
    void SaveScore();
    // "Would you like to save your progress before continuing?": saves on Yes.
    void OfferToSaveProgress();
    // A run practising missed questions is never saved, so all three do
    // nothing for it: its numbers are those of the quiz, not of the bank.

    QString ProgressFile() const;

private:
    // Tells the user, empties usrdata.usr and refreshes the menus.
    void Saved(const QString& messageTitle, const QString& message);

    const ExamRun& run_;
    const QuestionBank& bank_;
    ProgramData& data_;
    std::function<void()> refreshMenus_;
};

}  // namespace qav
