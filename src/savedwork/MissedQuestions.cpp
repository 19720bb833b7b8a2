/*
 * Works out, from a bank's saved scores and its practice record, which questions were last
 * answered wrong, and keeps those counts for the practise menu. Every judgement goes through
 * AskedQuestions, which replays a saved run's order and answers against an AnswerKey built by
 * AnswerKeyOf. MissedQuestions merges the scores, newest first, with the practice answers by date.
 * PractiseCounts::MissedOf reads and merges a bank's files, and reuses its last count while the
 * key's serial and the stamps of the files stay the same. BanksToPractise and PractiseCaption turn
 * those counts into entries of the menu.
 */
#include "savedwork/MissedQuestions.h"

#include "common/FolderLock.h"
#include "common/QavError.h"
#include "savedwork/ProgressFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <unordered_map>

namespace qav {

AnswerKey AnswerKeyOf(const QuestionBank& bank)
{
    AnswerKey key;
    key.reserve(size_t(bank.Count()));
    // Entry q - 1 holds question q, which is why every lookup subtracts one.
    for (int q = 1; q <= bank.Count(); ++q)
        key.push_back(QuestionAnswers::Of(bank.Question(q)));
    return key;
}

std::vector<AskedQuestion> AskedQuestions(const RunSnapshot& run, const AnswerKey& key)
{
    const int count = int(key.size());
    // Only the positions the run reached were asked.
    const int reached = std::max(run.CurrentPosition, run.FurthestPosition);
    const int positions = std::min(int(run.Order.size()), reached);
    std::vector<AskedQuestion> asked;
    for (int p = 1; p <= positions; ++p) {
        const int question = run.Order[size_t(p - 1)];
        // A question number of 0 or one past the key is passed over.
        if (question < 1 || question > count)
            continue;
        // A position with no stored answer is judged as an empty Answer.
        const Answer given = size_t(p) <= run.Answers.size() ? run.Answers[size_t(p - 1)] : Answer();
        asked.push_back({question, key[size_t(question - 1)].IsRight(given)});
    }
    return asked;
}

std::vector<int> NeverAnsweredQuestions(const BankAnswers& answers, const AnswerKey& key)
{
    // Entry 0 goes unused, so question numbers index the vector directly.
    std::vector<bool> asked(key.size() + 1, false);
    for (const DatedScore& score : answers.ScoresNewestFirst)
        for (const AskedQuestion& question : AskedQuestions(score.Run, key))
            asked[size_t(question.Question)] = true;
    for (const auto& [question, answer] : answers.Practice)
        if (question >= 1 && question <= int(key.size()))
            asked[size_t(question)] = true;
    std::vector<int> never;
    for (int q = 1; q <= int(key.size()); ++q)
        if (!asked[size_t(q)])
            never.push_back(q);
    return never;
}

std::vector<ListedBank> BanksWithScores(const CatalogueLists& lists, const std::vector<ScoreEntry>& scores)
{
    std::vector<ListedBank> banks;
    for (const ScoreEntry& score : scores) {
        const std::optional<ListedBank> bank = BankOfScoreFile(lists, score.Path);
        // Duplicates are found by Kind and Index with a linear search; the first score of each
        // bank fixes its place in the list.
        if (bank && std::none_of(banks.begin(), banks.end(), [&](const ListedBank& b) {
                return b.Kind == bank->Kind && b.Index == bank->Index;
            }))
            banks.push_back(*bank);
    }
    return banks;
}

std::vector<DatedScore> SavedScoresNewestFirst(const QString& progressFile, int questionCount)
{
    // The read lock is held until the function returns, over every file read below.
    const FolderLock lock = FolderLock::ForReading(QFileInfo(progressFile).absolutePath());
    std::vector<DatedScore> scores;
    const std::vector<QFileInfo> files = KeptScoreFiles(progressFile);
    // The list is walked backwards, so the last file KeptScoreFiles gives comes first.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        try {
            scores.push_back({ReadSavedRunFile(file->filePath(), questionCount), file->lastModified()});
        } catch (const QavError&) {
        }
    }
    return scores;
}

std::vector<int> MissedQuestions(const std::vector<DatedScore>& scoresNewestFirst, const PracticeRecord& practice,
                                 const AnswerKey& key)
{
    // Each question's most recent answer: where it was given, in what order.
    struct Latest {
        bool Right = false;
        QDateTime At;
        size_t Order = 0;
    };
    std::unordered_map<int, Latest> latest;
    size_t order = 0;
    // The scores come newest first, so only a question's first sighting is kept, and that is the
    // newest score that asked it; Order counts up in the order asked.
    for (const DatedScore& score : scoresNewestFirst)
        for (const AskedQuestion& asked : AskedQuestions(score.Run, key))
            if (!latest.count(asked.Question))
                latest[asked.Question] = {asked.Right, score.SavedAt, order++};
    for (const auto& [question, answer] : practice) {
        if (question < 1 || question > int(key.size()))
            continue;
        const auto scored = latest.find(question);
        // A practice answer replaces the score's answer only when strictly newer, so on equal
        // times the score's answer counts.
        if (scored == latest.end() || scored->second.At < answer.At)
            latest[question] = {answer.Right, answer.At, order++};
    }

    // These pointers stay valid because latest is not changed after this point.
    std::vector<std::pair<int, const Latest*>> missed;
    for (const auto& [question, answer] : latest)
        if (!answer.Right)
            missed.emplace_back(question, &answer);
    // Example: a score saved at 10:00 misses questions 7 and then 3 (Order 0 and 1), and practice
    // at 11:00 misses question 5; the result is 5, 7, 3.
    std::sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) {
        if (a.second->At != b.second->At)
            return b.second->At < a.second->At;
        return a.second->Order < b.second->Order;
    });
    std::vector<int> questions;
    questions.reserve(missed.size());
    for (const auto& m : missed)
        questions.push_back(m.first);
    return questions;
}

// Unlike MissedQuestions, a later right answer does not clear an earlier miss here.
bool AnyScoreMissed(const std::vector<DatedScore>& scores, const AnswerKey& key)
{
    for (const DatedScore& score : scores)
        for (const AskedQuestion& asked : AskedQuestions(score.Run, key))
            if (!asked.Right)
                return true;
    return false;
}

BankAnswers ReadBankAnswers(const QString& progressFile, int questionCount)
{
    return {SavedScoresNewestFirst(progressFile, questionCount),
            ReadPracticeFile(PracticeFilePath(progressFile)).Record};
}

PracticeRecord PractisedAnswers(const RunSnapshot& run, const AnswerKey& quizKey, const std::vector<int>& bankNumbers,
                                const QDateTime& at)
{
    PracticeRecord answers;
    for (const AskedQuestion& asked : AskedQuestions(run, quizKey))
        if (size_t(asked.Question) <= bankNumbers.size())
            answers[bankNumbers[size_t(asked.Question - 1)]] = {asked.Right, at};
    return answers;
}

QString MissedQuestionsIntro(const QString& title, int missedCount)
{
    // The title is escaped because it goes into HTML. arg with three strings fills %1 to %3 in one
    // pass, so a "%2" inside the title is not replaced.
    QString escapedTitle = title.toHtmlEscaped();
    return QStringLiteral(
               "<b>Missed questions: %1</b><br><br>This quiz holds the %2 you answered wrong the last "
               "time you answered %3, in a saved score of this bank or in practice, the most recent "
               "misses first, asked in a new order. Its score is not kept among the bank's scores: your "
               "answers are kept apart, and a question you answer right here is no longer missed, unless "
               "a newer score misses it again.<br><br>Press the Start button when you are ready.")
        .arg(escapedTitle,
             missedCount == 1 ? QStringLiteral("question")
                              : QString::number(missedCount) + QStringLiteral(" questions"),
             missedCount == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

std::optional<AnswerKey> PractiseCounts::KeyOf(const QString& questionsFolder, const QString& bankFileName,
                                               ProgressCache& keys, const QString& passPhrase)
{
    const ProgressCache::AnswerKey key =
        keys.KeyOf(questionsFolder + bankFileName, passPhrase, ProgressCache::Pass::Counts);
    if (!key.Bank)
        return std::nullopt;
    return AnswerKeyOf(*key.Bank);
}

std::optional<int> PractiseCounts::MissedOf(const QString& questionsFolder, const QString& userFolder,
                                            const QString& bankFileName, ProgressCache& keys,
                                            const QString& passPhrase)
{
    const ProgressCache::AnswerKey key =
        keys.KeyOf(questionsFolder + bankFileName, passPhrase, ProgressCache::Pass::Counts);
    if (!key.Bank) {
        // A bank that cannot be loaded loses its cached entry, so the next successful load counts
        // it afresh.
        banks_.erase(bankFileName);
        return std::nullopt;
    }
    const QString progressFile = ProgressFilePath(userFolder, bankFileName);
    std::vector<Stamp> saved;
    // Every score slot and the practice file are stamped, missing ones as nothing, so a file
    // appearing or disappearing also counts as a change.
    for (int n = 1; n <= kScoreSlots; ++n)
        saved.push_back(FileIdentity::Of(ScoreFilePath(progressFile, n)));
    saved.push_back(FileIdentity::Of(PracticeFilePath(progressFile)));
    const auto kept = banks_.find(bankFileName);
    // The cached count is reused only when the key serial and every stamp match.
    if (kept != banks_.end() && kept->second.KeySerial == key.Serial && kept->second.Saved == saved)
        return kept->second.Missed;
    const AnswerKey answers = AnswerKeyOf(*key.Bank);
    const BankAnswers read = ReadBankAnswers(progressFile, int(answers.size()));
    Bank& bank = banks_[bankFileName];
    bank = Bank{key.Serial, std::move(saved),
                int(MissedQuestions(read.ScoresNewestFirst, read.Practice, answers).size())};
    return bank.Missed;
}

std::vector<BankToPractise> BanksToPractise(
    const CatalogueLists& lists, const std::vector<ScoreEntry>& scores,
    const std::function<std::optional<int>(const QString& bankFileName)>& missedOf)
{
    std::vector<BankToPractise> banks;
    // A bank listed as an exam and as a quiz is counted once.
    std::map<QString, std::optional<int>> counted;
    for (const ListedBank& bank : BanksWithScores(lists, scores)) {
        const QString& fileName = lists.List(bank.Kind)[size_t(bank.Index)].FileName;
        auto found = counted.find(fileName);
        if (found == counted.end())
            found = counted.emplace(fileName, missedOf(fileName)).first;
        banks.push_back({bank, found->second});
    }
    return banks;
}

QString PractiseCaption(const QString& title, std::optional<int> missed)
{
    if (!missed)
        return title;
    // The caption is translatable; for example, the title "Networking" with 4 misses gives
    // "Networking (4 missed)".
    return QCoreApplication::translate("qav::MissedQuestions", "%1 (%2 missed)").arg(title, QString::number(*missed));
}

}  // namespace qav
