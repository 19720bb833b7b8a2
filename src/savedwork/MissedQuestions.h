#pragma once
// Practising what was missed: a quiz made of the questions a bank's saved
// scores answered wrong. It needs nothing stored beyond the score files, which
// hold the order the questions were asked in and the answers given.
#include "questionbank/QuestionBank.h"
#include "savedwork/SavedRun.h"
#include "savedwork/ScoreHistory.h"

#include <QString>
#include <vector>

namespace qav {

// The listed banks with at least one saved score, each once, in the order of
// the score menu.
std::vector<ListedBank> BanksWithScores(const CatalogueLists& lists, const std::vector<ScoreEntry>& scores);

// The saved scores of the bank whose progress file is progressFile, newest
// first, each read for a bank of questionCount questions. A slot that is
// missing or cannot be read is passed over: the others still count.
std::vector<RunSnapshot> SavedScoresNewestFirst(const QString& progressFile, int questionCount);

// The questions answered wrong in the scores, each once, the most recent
// misses first: the newest score's misses in the order they were asked, then
// the next older score's new ones, and so on. A question that was asked and
// left unanswered is a miss, as it scored; a position beyond the further of
// the run's current and furthest positions was never reached, asked nothing
// and is passed over, as is a question number the bank does not hold (the
// bank shrank since the score was saved).
std::vector<int> MissedQuestions(const std::vector<RunSnapshot>& scoresNewestFirst, const QuestionBank& bank);

// The introduction page of the quiz of missedCount questions from the bank titled title.
QString MissedQuestionsIntro(const QString& title, int missedCount);

}  // namespace qav
