// The questions a bank's saved scores and practice missed: which count, in
// what order, the answers a practise run leaves, and the quiz bank made of
// the misses.
#include "savedwork/MissedQuestions.h"

#include "exam/ExamRun.h"

#include "FakePlatform.h"
#include "Routines.h"
#include "savedwork/ProgressFiles.h"
#include "TestDataTree.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qav;
using qav::test::TestDataTree;

namespace {

// A bank of six questions; question k's answer is "abcd"[k % 4].
QuestionBank SixQuestions()
{
    std::vector<QuestionRecord> questions;
    for (int k = 1; k <= 6; ++k)
        questions.push_back({QStringLiteral("Q%1").arg(k), QStringLiteral("E%1").arg(k), QString(QChar(u'a' + k % 4))});
    return QuestionBank(QStringLiteral("the bank's intro"), std::move(questions));
}

// The key of a bank whose answers are the given letters.
AnswerKey Keys(std::initializer_list<const char*> letters)
{
    AnswerKey key;
    for (const char* letter : letters)
        key.push_back(QuestionAnswers(kBankFileChoiceCount, QString::fromLatin1(letter)));
    return key;
}

// A finished run's score, as its file reads back: its question order and
// answer letters, position 1 first, and the position past the last question.
RunSnapshot Score(std::vector<int> order, const QString& letters)
{
    RunSnapshot run;
    run.Order = std::move(order);
    for (size_t p = 0; p < run.Order.size(); ++p)
        run.Answers.push_back(ChoiceOfLetter(QStringView(letters).mid(qsizetype(p), 1)));
    run.CurrentPosition = run.FurthestPosition = int(run.Order.size()) + 1;
    return run;
}

// The score the program saves of a run of the six-question bank whose time
// ran out at position timedOutAt, every position before it answered with
// letters in turn: started, answered and moved on as the exam window does,
// written and read back by the saved-run format.
RunSnapshot TimedOut(int timedOutAt, const QString& letters)
{
    ExamRun run;
    run.ResetForBank(QStringLiteral("Six"), QStringLiteral("six.qst"), BankKind::Quiz, 6, std::chrono::seconds(60));
    run.Begin(SeededUniform(20261213));
    for (int p = 1; p < timedOutAt; ++p) {
        run.RecordChoice(ChoiceOfLetter(QStringView(letters).mid(p - 1, 1)));
        run.Advance(SeededUniform(1));
    }
    return ReadSavedRun(SavedRunText(run.Snapshot()), 6);
}

// A score whose time ran out at the position given.
RunSnapshot OutAt(RunSnapshot run, int position)
{
    run.CurrentPosition = run.FurthestPosition = position;
    return run;
}

// An hour of the day the scores and practice below are dated with.
QDateTime At(int hour)
{
    return QDateTime(QDate(2026, 12, 13), QTime(hour, 0), Qt::UTC);
}

// Scores saved at the hours given, the newest first.
std::vector<DatedScore> Dated(std::vector<RunSnapshot> scores, std::vector<int> hours)
{
    std::vector<DatedScore> dated;
    for (size_t i = 0; i < scores.size(); ++i)
        dated.push_back({std::move(scores[i]), At(hours[i])});
    return dated;
}

TEST(MissedQuestions, EachMissOnceTheNewestScoreFirst)
{
    const QuestionBank bank = SixQuestions();  // answers: 1 b, 2 c, 3 d, 4 a, 5 b, 6 c
    const auto asked = [](const RunSnapshot& run, std::vector<int> positions) {
        std::vector<int> questions;
        for (const int p : positions)
            questions.push_back(run.Order[size_t(p - 1)]);
        return questions;
    };
    const RunSnapshot outAtSecond = TimedOut(2, QStringLiteral("a"));
    const RunSnapshot outAtFourth = TimedOut(4, QStringLiteral("abc"));
    // Right answers for whatever the shuffle put at positions 1 to 3.
    QString right;
    for (int p = 1; p <= 3; ++p)
        right += bank.Question(outAtFourth.Order[size_t(p - 1)]).Answer;
    const RunSnapshot rightUntilOut = TimedOut(4, right);

    struct Case {
        const char* what;
        std::vector<RunSnapshot> scores;
        std::vector<int> missed;
    } const cases[] = {
        {"no scores", {}, {}},
        {"all right", {Score({1, 2, 3, 4, 5, 6}, QStringLiteral("bcdabc"))}, {}},
        {"misses in the order asked", {Score({6, 2, 5, 1, 3, 4}, QStringLiteral("acabaa"))}, {6, 5, 3}},
        {"an asked question left unanswered is a miss", {Score({3, 1, 2, 4, 5, 6}, QStringLiteral(" bcabc"))},
         {3}},
        // The newer ran out of time at its fourth question: question 1 was
        // missed by the older score and answered right since; 6 was not
        // asked again.
        {"the newest answer counts, the newest misses first",
         {OutAt(Score({4, 3, 2, 1, 5, 6}, QStringLiteral("bdab")), 4),
          Score({1, 2, 3, 4, 5, 6}, QStringLiteral("aadaba"))},
         {4, 2, 6}},
        {"a question the bank no longer holds", {Score({9, 1, 2, 3, 4, 5}, QStringLiteral("aacdab"))},
         {1}},
        // Out of time: the positions after the one on screen were never shown.
        {"out of time at the second question", {outAtSecond},
         bank.Question(outAtSecond.Order[0]).Answer == QStringLiteral("a")
             ? asked(outAtSecond, {2})
             : asked(outAtSecond, {1, 2})},
        {"out of time at the fourth, the three before it right", {rightUntilOut}, asked(rightUntilOut, {4})},
    };
    for (const Case& c : cases) {
        std::vector<int> hours;
        for (size_t i = 0; i < c.scores.size(); ++i)
            hours.push_back(12 - int(i));
        EXPECT_EQ(MissedQuestions(Dated(c.scores, hours), {}, AnswerKeyOf(bank)), c.missed) << c.what;
    }
}

TEST(MissedQuestions, APractiseAnswerCountsWhenItIsNewerThanTheScoreThatAskedTheQuestion)
{
    const AnswerKey key = AnswerKeyOf(SixQuestions());  // answers: 1 b, 2 c, 3 d, 4 a, 5 b, 6 c
    // Saved at 10 (newest; out of time at its third question) and 8. The
    // newer misses 6 and 5, the older 1 and 5.
    const std::vector<DatedScore> scores = Dated({OutAt(Score({6, 2, 5, 1, 3, 4}, QStringLiteral("aca")), 3),
                                                  Score({1, 2, 3, 4, 5, 6}, QStringLiteral("acdaac"))},
                                                 {10, 8});
    ASSERT_EQ(MissedQuestions(scores, {}, key), (std::vector<int>{6, 5, 1}));

    struct Case {
        const char* what;
        PracticeRecord practice;
        std::vector<int> missed;
    } const cases[] = {
        {"right since: no longer missed", {{5, {true, At(11)}}, {1, {true, At(9)}}}, {6}},
        {"right, then missed again by a newer score", {{5, {true, At(9)}}, {1, {true, At(9)}}}, {6, 5}},
        {"right at the very time of the score that missed it: the score counts", {{5, {true, At(10)}}}, {6, 5, 1}},
        {"wrong again in practice: missed, the newest misses first",
         {{1, {false, At(11)}}, {5, {false, At(11)}}},
         {1, 5, 6}},
        {"practised before the bank shrank", {{7, {false, At(11)}}, {6, {true, At(11)}}}, {5, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MissedQuestions(scores, c.practice, key), c.missed) << c.what;

    // A right answer in a newer score ends a miss as practice does.
    EXPECT_TRUE(AnyScoreMissed(scores, key));
    EXPECT_FALSE(AnyScoreMissed({scores[0]}, Keys({"b", "c", "a", "a", "a", "a"})));
}

TEST(MissedQuestions, APractiseRunCountsOnlyTheQuestionsItAsked)
{
    // Three questions, out of time at the second: the third was never shown.
    const AnswerKey quizKey = Keys({"a", "b", "c"});
    const QDateTime at = At(9);
    EXPECT_EQ(PractisedAnswers(OutAt(Score({3, 1, 2}, QStringLiteral("c")), 2), quizKey, {40, 7, 12}, at),
              (PracticeRecord{{12, {true, at}}, {40, {false, at}}}));
}

TEST(MissedQuestions, TheQuizBankHoldsTheQuestionsInOrderUnderItsOwnIntro)
{
    const QuestionBank bank = SixQuestions();
    const QuestionBank quiz = bank.Subset({5, 1, 4}, MissedQuestionsIntro(QStringLiteral("A <b> & c"), 3));

    ASSERT_EQ(quiz.Count(), 3);
    const int from[] = {5, 1, 4};
    for (int i = 1; i <= 3; ++i) {
        const QuestionRecord& r = quiz.Question(i);
        EXPECT_EQ(r.Question, bank.Question(from[i - 1]).Question);
        EXPECT_EQ(r.Explanation, bank.Question(from[i - 1]).Explanation);
        EXPECT_EQ(r.Answer, bank.Question(from[i - 1]).Answer);
    }
    EXPECT_TRUE(quiz.Question(4).Question.isEmpty());
    EXPECT_TRUE(quiz.Intro().startsWith(QStringLiteral("<b>Missed questions: A &lt;b&gt; &amp; c</b>")));
    EXPECT_TRUE(quiz.Intro().contains(QStringLiteral("the 3 questions you answered wrong")));
    EXPECT_TRUE(MissedQuestionsIntro(QStringLiteral("T"), 1).contains(QStringLiteral("the question you answered")));
}

TEST(MissedQuestions, SavedScoresAreReadNewestFirstPassingOverSlotsThatCannotBeRead)
{
    TestDataTree tree;
    const QString progress = tree.UserFolder() + QStringLiteral("/bank.qst.usr");
    TestDataTree::Write(progress + QStringLiteral(".score1"), "000100300200\r\n001002\r\nbb");
    TestDataTree::Write(progress + QStringLiteral(".score3"), "000100300200\r\n002001\r\nca");
    TestDataTree::Write(progress + QStringLiteral(".score4"), "000100300200\r\n00x001\r\nca");  // damaged
    const std::vector<DatedScore> scores = SavedScoresNewestFirst(progress, 2);

    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].Run.Order[0], 2);
    EXPECT_EQ(scores[0].Run.Answers[1], Choice::A);
    EXPECT_EQ(scores[1].Run.Order[0], 1);
    // Dated as the score menu dates them.
    EXPECT_EQ(scores[0].SavedAt, QFileInfo(progress + QStringLiteral(".score3")).lastModified());
}

// A score is dated by its file and a practise answer by the record, both by
// the clock of the moment. A clock that ran ahead must not make a later
// answer count as the older one: the scores and the answers count in the
// order they were stored.
TEST(MissedQuestions, ScoresAndPractiseAnswersCountInTheOrderTheyWereStoredWhateverTheClockSaid)
{
    TestDataTree tree;
    test::FakePlatform platform;
    test::Routines routines{platform, tree.Paths()};
    const QString progress = ProgressFilePath(tree.UserFolder(), QStringLiteral("bank.qst"));
    const QString practice = PracticeFilePath(progress);
    const AnswerKey key = AnswerKeyOf(SixQuestions());  // answers: 1 b, 2 c, 3 d, 4 a, 5 b, 6 c
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto missed = [&] {
        const BankAnswers answers = ReadBankAnswers(progress, 6);
        return MissedQuestions(answers.ScoresNewestFirst, answers.Practice, key);
    };

    // A score missing 1 and 5, saved while the clock ran a day ahead.
    StoreScore(routines.files, progress, SavedRunText(Score({1, 2, 3, 4, 5, 6}, QStringLiteral("acdaac"))));
    {
        QFile file(ScoreFilePath(progress, 1));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addDays(1), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(missed(), (std::vector<int>{1, 5}));

    // Practised since with the clock right again: 1 right, 5 wrong.
    StorePracticeAnswers(practice, {{1, {true, now}}, {5, {false, now}}});
    EXPECT_EQ(missed(), (std::vector<int>{5}));
    // 5 practised right while the clock ran two days ahead.
    StorePracticeAnswers(practice, {{5, {true, now.addDays(2)}}});
    EXPECT_EQ(missed(), (std::vector<int>{}));

    // A newer score, the clock right again, misses 5 and 1 once more.
    StoreScore(routines.files, progress, SavedRunText(Score({5, 1, 2, 3, 4, 6}, QStringLiteral("aacdac"))));
    EXPECT_EQ(missed(), (std::vector<int>{5, 1}));
    // And 1 practised right after it counts.
    StorePracticeAnswers(practice, {{1, {true, now}}});
    EXPECT_EQ(missed(), (std::vector<int>{5}));
}

}  // namespace
