#pragma once
// Progress over the kept scores: for every listed bank, the percentages of its
// score files from the oldest kept to the newest with the dates they were
// saved, and the latest score of each domain quiz, so that a candidate sees
// which domain needs more practice. A score is worked out from its score file
// against its bank, as the results window scores it when the file is opened.
#include "questionbank/Catalogue.h"
#include "questionbank/QuestionBank.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qav {

class ProgressCache;

struct ProgressPoint {
    QDateTime SavedAt;
    int Percent = 0;
};

// The scores of one listed bank, oldest first. A bank that is an exam and a
// quiz has a series as each (the same scores), as the score menu lists it.
struct BankProgress {
    QString Title;
    QString FileName;
    BankKind Kind = BankKind::Exam;
    std::vector<ProgressPoint> Points;
};

// The latest score of a domain quiz. Weakest marks the lowest latest score
// when at least two quizzes have scores and they are not all equal (every
// quiz at that lowest score is marked).
struct QuizStanding {
    QString Title;
    int Percent = 0;
    QDateTime SavedAt;
    bool Weakest = false;
};

struct ProgressReport {
    // The banks with at least one score that could be worked out, in the
    // order of the score menu.
    std::vector<BankProgress> Banks;
    // One per quiz of Banks, in the same order.
    std::vector<QuizStanding> LatestQuizScores;
    // Score files left out: unreadable or damaged, or their bank could not
    // be loaded.
    int SkippedScores = 0;
    // The files the report was worked out from (ScoreFilesStamp).
    QStringList Stamp;

    bool Empty() const { return Banks.empty(); }
};

// Fills bank (a fresh one) with the listed bank file of that name; false when
// it cannot be loaded.
using ProgressBankLoader = std::function<bool(const QString& bankFileName, QuestionBank& bank)>;

// Loads the answer keys of banks from questionsFolder with the pass phrase
// (LoadAnswerKeyFile): the answers are all that scoring reads. A bank that
// cannot be read or deciphered is not loaded; a corrupt one loads with the
// questions it holds, as it does when its score is opened.
ProgressBankLoader QuestionsFolderLoader(const QString& questionsFolder, const QString& passPhrase);

// The progress over the score files in userFolder of the listed banks. Each
// bank with score files is loaded once, through loadBank. A score file that
// cannot be read, or whose bank cannot be loaded, is left out and counted in
// SkippedScores; the rest still show. The dates are the files' modification
// times, which the slots keep when they move down.
ProgressReport CollectProgress(const CatalogueLists& lists, const QString& userFolder,
                               const ProgressBankLoader& loadBank);

// The same with the answer keys of the banks in questionsFolder, as
// QuestionsFolderLoader loads them, keeping them and the percentages of the
// score files in cache: a bank or score file that did not change since the
// last report made with cache is not read again.
ProgressReport CollectProgress(const CatalogueLists& lists, const QString& userFolder,
                               const QString& questionsFolder, const QString& passPhrase, ProgressCache& cache);

// Every listed bank's score files, and the bank file in questionsFolder of
// each bank that has any, each known by its identity as the progress cache
// knows it (device, inode, size, modification and change times), in the
// order of the score menu: cheap to take, and different whenever a score
// came, went or changed (rewritten with its time put back included), a bank
// with scores was replaced or changed, or the listed banks changed, since it
// was last taken; the report made then is out of date. Without a questions
// folder the bank files are left out.
QStringList ScoreFilesStamp(const CatalogueLists& lists, const QString& userFolder,
                            const QString& questionsFolder = QString());

// The bank with the most recently saved score (the first of equals), or
// nothing in an empty report: the one a candidate most likely wants to see.
std::optional<size_t> MostRecentBank(const ProgressReport& report);

// A bank's name in the bank chooser: its title, followed by " (Exam)" or
// " (Domain Quiz)" when another bank of the report has the same title.
QString ProgressCaption(const ProgressReport& report, size_t bank);

// The score series as text, for those who cannot see the chart:
// "<title>, oldest first: 60% on <date and time>; 75% on <date and time>."
QString PointsSummary(const BankProgress& bank, const QLocale& locale = QLocale::system());

// The latest quiz scores as text: "<title>: 40% (weakest); <title>: 80%.", or
// that there are none yet.
QString QuizScoresSummary(const std::vector<QuizStanding>& standings);

// The note on score files left out ("1 saved score could not be read and is
// not shown."), or empty text when none was.
QString SkippedScoresNote(int skipped);

inline const QString kNoScoresText = QStringLiteral(
    "No scores have been saved yet. Finish a domain quiz or an exam, and its score will be shown here.");
QString NoQuizScoresText();

}  // namespace qav
