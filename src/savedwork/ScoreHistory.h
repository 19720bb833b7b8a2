#pragma once
// The score history: every finished run leaves a score file beside the bank's
// progress file, ".usr.score1" (the oldest kept) to ".usr.score5" (the newest),
// and the "View Previous Scores" menu lists them.
#include "questionbank/Catalogue.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <optional>
#include <vector>

namespace qav {

class FileRoutines;

inline constexpr int kScoreSlots = 5;

// base + ".score" + slot, where base is the bank's progress file path.
QString ScoreFilePath(const QString& progressFile, int slot);

// The slots of the bank whose progress file is progressFile that hold a score
// (a regular file; whatever else stands at a slot is not followed), oldest
// first (slot 1 up): what the score menu, the progress and the quiz of missed
// questions read.
std::vector<QFileInfo> KeptScoreFiles(const QString& progressFile);

// The score file to write next for the bank whose progress file is
// progressFile: the slot after the highest one that holds a score (a gap below
// it stays), or, when that is the fifth, the fifth after the scores above the
// lowest gap have moved down one slot; only when all five hold a score does
// the oldest go to make that gap. Anything but a regular file at a slot is
// logged, never followed, and taken out of the way (a folder that is not
// empty keeps its slot out of use). A score that cannot be moved down stops
// the move there, so no score but the oldest is ever lost: the failure is
// logged and thrown (QavError), and nothing is to be written.
QString NextScoreFile(FileRoutines& files, const QString& progressFile);

// Stores text as the bank's newest score. It is written in full beside the
// slots first, so a full disk or a failed write leaves every kept score as it
// was; only then do the slots make room (NextScoreFile) and the new score take
// its slot by a rename. Leftovers of saves cut short are removed first. The
// score is dated after every answer of the bank's practice record, whatever
// the clock says (1 ms after the newest when that is not earlier than now),
// since it was stored after them.
// Returns the slot's path; throws QavError on failure.
QString StoreScore(FileRoutines& files, const QString& progressFile, const QByteArray& text);

// One entry of the score menu.
struct ScoreEntry {
    QString Title;
    QString Path;
    QDateTime SavedAt;
};

// The score files of the listed banks, in the order the Questions folder lists
// the banks (a bank that is an exam and a quiz counts once as each, the exam
// first), each bank's oldest first.
std::vector<ScoreEntry> ScoreEntries(const CatalogueLists& lists, const QString& userFolder);

// The caption of a score entry: "<title> (Saved on: <date and time>)".
QString ScoreCaption(const ScoreEntry& entry);

// The listed bank a score file belongs to: its name without ".usr.scoreN",
// looked up among the exams first, then the quizzes (the last equal entry of a
// list wins). Nothing when the bank is no longer listed.
struct ListedBank {
    BankKind Kind;
    int Index;
};
std::optional<ListedBank> BankOfScoreFile(const CatalogueLists& lists, const QString& scoreFilePath);

// The listed banks in the order the Questions folder lists them, a bank that
// is an exam and a quiz once as each, the exam first: the order of the score
// menu and of the progress window.
std::vector<ListedBank> BanksInListingOrder(const CatalogueLists& lists);

}  // namespace qav
