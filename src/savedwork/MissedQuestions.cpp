#include "savedwork/MissedQuestions.h"

#include "common/FolderLock.h"
#include "common/QavError.h"
#include <algorithm>
#include <unordered_set>

namespace qav {

std::vector<ListedBank> BanksWithScores(const CatalogueLists& lists, const std::vector<ScoreEntry>& scores)
{
    std::vector<ListedBank> banks;
    for (const ScoreEntry& score : scores) {
        const std::optional<ListedBank> bank = BankOfScoreFile(lists, score.Path);
        if (bank && std::none_of(banks.begin(), banks.end(), [&](const ListedBank& b) {
                return b.Kind == bank->Kind && b.Index == bank->Index;
            }))
            banks.push_back(*bank);
    }
    return banks;
}

std::vector<RunSnapshot> SavedScoresNewestFirst(const QString& progressFile, int questionCount)
{
    const FolderLock lock = FolderLock::ForReading(QFileInfo(progressFile).absolutePath());
    std::vector<RunSnapshot> scores;
    const std::vector<QFileInfo> files = KeptScoreFiles(progressFile);
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        try {
            scores.push_back(ReadSavedRunFile(file->filePath(), questionCount));
        } catch (const QavError&) {
        }
    }
    return scores;
}

std::vector<int> MissedQuestions(const std::vector<RunSnapshot>& scoresNewestFirst, const QuestionBank& bank)
{
    const int count = bank.Count();
    std::vector<int> missed;
    std::unordered_set<int> seen;
    for (const RunSnapshot& score : scoresNewestFirst) {
        // Only the positions the run reached were asked: up to the further of
        // where it stood and the furthest it had gone (a run that ran out of
        // time at its second question asked two).
        const int reached = std::max<int>(score.CurrentPosition, score.FurthestPosition);
        const int positions = std::min({count, int(score.Order.size()), reached});
        for (int p = 1; p <= positions; ++p) {
            const int question = score.Order[size_t(p - 1)];
            if (question < 1 || question > count || seen.count(question))
                continue;
            const Choice given = size_t(p) <= score.Answers.size() ? score.Answers[size_t(p - 1)] : Choice::None;
            if (LetterOf(given).toUpper() == bank.Question(question).Answer.toUpper())
                continue;
            seen.insert(question);
            missed.push_back(question);
        }
    }
    return missed;
}

QString MissedQuestionsIntro(const QString& title, int missedCount)
{
    QString escapedTitle = title.toHtmlEscaped();
    return QStringLiteral("<b>Missed questions: %1</b><br><br>This quiz holds the %2 you answered wrong in your "
                          "saved scores of this bank, the most recent misses first, asked in a new order. "
                          "Its score is not kept among the bank's scores.<br><br>Press the Start button when you "
                          "are ready.")
        .arg(escapedTitle,
             missedCount == 1 ? QStringLiteral("question") : QString::number(missedCount) + QStringLiteral(" questions"));
}

}  // namespace qav
