#pragma once
// Practising what was missed: a quiz made of the questions of a bank whose
// most recent answer was wrong. The answers come from two places: the bank's
// saved scores, which hold the order the questions were asked in and the
// answers given, dated by their files; and the bank's practice record, which
// finished practise runs fill. A question leaves the missed ones once its most
// recent answer, in a score or in practice, is right, and comes back when a
// newer one is wrong.
#include "exam/QuestionAnswers.h"
#include "questionbank/QuestionBank.h"
#include "savedwork/ProgressCache.h"
#include "savedwork/PracticeRecord.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"
#include "savedwork/ScoreProgress.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qav {

// The choices and key of every question of a bank, question 1 first: all that
// telling a right answer from a wrong one needs of it.
using AnswerKey = std::vector<QuestionAnswers>;
AnswerKey AnswerKeyOf(const QuestionBank& bank);

// A question a run asked, and whether the answer given there was right. A
// question asked and left unanswered was answered wrong, as it scored.
struct AskedQuestion {
    int Question = 0;
    bool Right = false;
};

// The questions a run asked, in the order it asked them: the positions up to
// the further of where it stood and the furthest it had gone (a run that ran
// out of time at its second question asked two). Question numbers the key
// does not hold (the bank shrank since) are passed over.
std::vector<AskedQuestion> AskedQuestions(const RunSnapshot& run, const AnswerKey& key);

// A saved score and when it was saved (its file's modification time, as the
// score menu dates it).
struct DatedScore {
    RunSnapshot Run;
    QDateTime SavedAt;
};

// The listed banks with at least one saved score, each once, in the order of
// the score menu.
std::vector<ListedBank> BanksWithScores(const CatalogueLists& lists, const std::vector<ScoreEntry>& scores);

// The saved scores of the bank whose progress file is progressFile, newest
// first, each read for a bank of questionCount questions. A slot that is
// missing or cannot be read is passed over: the others still count.
std::vector<DatedScore> SavedScoresNewestFirst(const QString& progressFile, int questionCount);

// The questions whose most recent answer was wrong, each once, the most
// recent misses first. A question's most recent answer in the scores is the
// one of the newest score that asked it (by slot); its practice answer counts
// instead when it is newer than that score (on equal times the score counts):
// the stores date each in the order of storing, whatever the clock said
// (StoreScore, StorePracticeAnswers). The
// misses are ordered by the time of that answer, newest first; misses of one
// score in the order asked, of one practise run by question number.
std::vector<int> MissedQuestions(const std::vector<DatedScore>& scoresNewestFirst, const PracticeRecord& practice,
                                 const AnswerKey& key);

// Whether any of the scores answered any question wrong, whatever came after.
bool AnyScoreMissed(const std::vector<DatedScore>& scores, const AnswerKey& key);

// What a bank's files say: its saved scores and its practice record (a
// damaged or unreadable record holds nothing).
struct BankAnswers {
    std::vector<DatedScore> ScoresNewestFirst;
    PracticeRecord Practice;
};
BankAnswers ReadBankAnswers(const QString& progressFile, int questionCount);

// The answers of a finished practise run at time at, by bank question number:
// bankNumbers[i] is the bank's number of the quiz's question i + 1, and
// quizKey the quiz's own answer key. Only the questions the run asked count.
PracticeRecord PractisedAnswers(const RunSnapshot& run, const AnswerKey& quizKey, const std::vector<int>& bankNumbers,
                                const QDateTime& at);

// The questions of a bank that no saved score asked and the practice record
// does not hold, ascending.
std::vector<int> NeverAnsweredQuestions(const BankAnswers& answers, const AnswerKey& key);

// The introduction page of the quiz of missedCount questions from the bank titled title.
QString MissedQuestionsIntro(const QString& title, int missedCount);

// What the practise menu needs of the banks, kept between refreshes of the
// menus: each bank's number of misses, worked out again only when its answer
// key (the session's cache hands out another when the bank file changed), one
// of its score slots or its practice record changed. Without it every refresh
// would read all the score files of every bank with scores. A file's stamp
// (its identity, size and times, taken without following a link) tells a
// change; it is taken before the file is read, so a change made while it is
// read shows at the next refresh.
class PractiseCounts {
public:
    // The answer key of the bank file in questionsFolder (ending in "/"),
    // from keys, or nothing when it cannot be loaded.
    static std::optional<AnswerKey> KeyOf(const QString& questionsFolder, const QString& bankFileName,
                                          ProgressCache& keys, const QString& passPhrase);
    // The number of questions of the bank missed, as MissedQuestions counts
    // them over its files in userFolder, or nothing when the bank cannot be
    // loaded.
    std::optional<int> MissedOf(const QString& questionsFolder, const QString& userFolder,
                                const QString& bankFileName, ProgressCache& keys, const QString& passPhrase);

private:
    // A file's identity, nothing when nothing is at the name.
    using Stamp = std::optional<FileIdentity>;
    struct Bank {
        std::uint64_t KeySerial = 0;
        std::vector<Stamp> Saved;  // the score slots and the practice record
        int Missed = 0;
    };

    std::map<QString, Bank> banks_;
};

// A practise entry: a bank with saved scores and how many of its questions
// are missed, or nothing when its bank cannot be loaded to tell.
struct BankToPractise {
    ListedBank Bank;
    std::optional<int> Missed;
};

// The banks with saved scores (BanksWithScores) with their misses; missedOf
// gives a bank file's number of misses (each file is asked once).
std::vector<BankToPractise> BanksToPractise(
    const CatalogueLists& lists, const std::vector<ScoreEntry>& scores,
    const std::function<std::optional<int>(const QString& bankFileName)>& missedOf);

// The caption of a practise entry: "<title> (<n> missed)", or the title alone
// when the count is not known.
QString PractiseCaption(const QString& title, std::optional<int> missed);

}  // namespace qav
