// The exam run's logic without windows: kind, order, navigation, countdown, answer page.
#include "exam/AnswerPage.h"
#include "exam/Countdown.h"
#include "exam/CustomExam.h"
#include "exam/ExamKind.h"
#include "exam/ExamRun.h"
#include "exam/ExamOrder.h"
#include "exam/QuestionAnswers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>

using namespace qav;

namespace {

// Draws that land on the given candidates of 1..n, in order, and fail the
// test when more are asked for than scripted.
UniformDraw Scripted(int n, std::vector<int> candidates, size_t* used = nullptr)
{
    // The counter sits behind a shared pointer because the lambda captures by value and is not
    // mutable. Every copy of the draw advances the same count.
    auto next = std::make_shared<size_t>(0);
    return [=] {
        if (*next >= candidates.size())
            throw std::logic_error("more draws than scripted");
        // used holds the number of draws taken so far: after the third draw it is 3.
        if (used)
            *used = *next + 1;
        const int c = candidates[(*next)++];
        // DrawCandidate maps r in [(c-1)/n, c/n) to c, so the midpoint lands on c safely. For n =
        // 5 and c = 3 this gives 2.5 / 5 = 0.5, which maps back to 3.
        return (c - 1 + 0.5) / n;  // the middle of c's interval
    };
}

// Any draw throws, so a test using this passes only if the code under test never draws.
UniformDraw NeverDraws()
{
    return [] () -> double { throw std::logic_error("no draw expected"); };
}

// True when order holds each of 1..n exactly once, in any order. For n = 0 that means an empty
// order.
bool IsPermutation(const std::vector<int>& order, int n)
{
    std::vector<int> got = order;
    std::sort(got.begin(), got.end());
    std::vector<int> want(static_cast<size_t>(n), 0);
    std::iota(want.begin(), want.end(), 1);
    return got == want;
}

// A run of n questions, loaded and not started, with a minute per question.
ExamRun Loaded(int n)
{
    ExamRun run;
    run.ResetForBank(QStringLiteral("Sample QAV Demo Exam"), QStringLiteral("sample.qst"), BankKind::Exam, n,
                     std::chrono::minutes(1));
    return run;
}

// A run of n questions taken up again with the given positions and order.
ExamRun Resumed(int n, int current, int furthest, std::vector<int> order)
{
    // Only positions and order are restored. The answers of the saved snapshot are left empty.
    ExamRun run = Loaded(n);
    RunSnapshot saved;
    saved.CurrentPosition = current;
    saved.FurthestPosition = furthest;
    saved.Order = std::move(order);
    run.Resume(saved);
    return run;
}

// A title is an exam when it contains "QAV Demo" in any case, and a domain quiz when it contains
// "Domain Demo". When both are present the exam marker wins. The markers need their space, and
// "Exam" alone in a title counts for nothing.
TEST(ExamKindTest, ExamMarkerFirstThenQuizMarkerInAnyCase)
{
    const struct {
        const char* title;
        ExamKind kind;
    } cases[] = {
        {"Sample QAV Demo Exam", ExamKind::Exam},
        {"sample qav demo", ExamKind::Exam},
        {"Network DOMAIN DEMO 2", ExamKind::DomainQuiz},
        {"Domain Demo and QAV Demo", ExamKind::Exam},
        {"Sample Exam", ExamKind::None},
        {"qavdemo domaindemo", ExamKind::None},
        {"", ExamKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExamKindOf(QString::fromLatin1(c.title)), c.kind) << c.title;
}

TEST(ExamOrderTest, QuestionLineNamesTitlePositionAndCount)
{
    EXPECT_EQ(QuestionLine(QStringLiteral("Sample Exam"), 3, 40), QStringLiteral("Sample Exam | Question 3 of 40"));
    // The position is not checked against the count, and an empty title still leaves the
    // separator.
    EXPECT_EQ(QuestionLine(QString(), 1001, 1000), QStringLiteral(" | Question 1001 of 1000"));
}

// The candidate is floor(r × n) + 1. For example, 0.5 of 40 gives 21, and the largest double below
// 1 gives n, so the whole interval is used.
TEST(ExamOrderTest, CandidatesCoverOneToNFromTheWholeUnitInterval)
{
    const double belowOne = std::nextafter(1.0, 0.0);
    const struct {
        int n;
        double r;
        int candidate;
    } cases[] = {{40, 0.0, 1}, {40, 0.5, 21}, {40, belowOne, 40}, {1000, belowOne, 1000}, {1, 0.7, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DrawCandidate(c.n, [&] { return c.r; }), c.candidate) << c.n << " " << c.r;
}

// Position 1 takes 2. Position 2 rejects 2 twice, then takes 1. Position 3 rejects 1 and 2, then
// takes 3. That is seven draws in all, even though only one candidate was left for the last
// position.
TEST(ExamOrderTest, ShuffleRedrawsOnlyCandidatesAlreadyPlaced)
{
    size_t used = 0;
    EXPECT_EQ(ShuffledOrder(3, Scripted(3, {2, 2, 2, 1, 1, 2, 3}, &used)), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(used, 7u);
}

// Small banks can give the same order for two seeds, so only from 40 questions on must all five
// seeds give different orders.
TEST(ExamOrderTest, SeededShufflesArePermutationsAndSeedsGiveNewOrders)
{
    for (int n : {1, 2, 40, 999, 1000}) {
        std::set<std::vector<int>> orders;
        for (quint64 seed : {1u, 2u, 3u, 20261212u, 0xFFFFFFFFu}) {
            const std::vector<int> order = ShuffledOrder(n, SeededUniform(seed));
            EXPECT_TRUE(IsPermutation(order, n)) << "n " << n << " seed " << seed;
            orders.insert(order);
        }
        if (n >= 40) {
            EXPECT_EQ(orders.size(), 5u) << n;
        }
    }
}

TEST(ExamOrderTest, EmptyBankDrawsNothing)
{
    EXPECT_TRUE(ShuffledOrder(0, NeverDraws()).empty());
}

// A draw happens only when the step leaves the furthest position for an empty slot inside the
// bank. Behind the furthest position, an empty slot stays empty (the expected question there is
// 0). Stepping past the last position never draws.
TEST(ExamOrderTest, OnlyAnEmptyPositionWithinTheBankAtTheFrontIsDrawnFor)
{
    const struct {
        const char* name;
        int current;
        int furthest;
        std::vector<int> order;
        int drawnAt;  // 0: no draw expected
    } cases[] = {
        {"empty front position", 3, 3, {3, 1, 0, 0, 0}, 4},
        {"already drawn", 3, 3, {3, 1, 2, 4, 0}, 0},
        {"behind the furthest", 3, 5, {3, 1, 0, 0, 0}, 0},
        {"finishing step", 5, 5, {3, 1, 2, 4, 5}, 0},
    };
    for (const auto& c : cases) {
        ExamRun run = Resumed(5, c.current, c.furthest, c.order);
        // A choice is recorded first, as the Next button follows an answer.
        run.RecordChoice(Choice::A);
        if (c.drawnAt) {
            // At position 4, the draws of 3 and 1 are rejected because those questions already
            // stand at positions 1 and 2, so 5 is placed.
            run.Advance(Scripted(5, {3, 1, 5}));
            EXPECT_EQ(run.QuestionAt(c.drawnAt), 5) << c.name;
        } else {
            run.Advance(NeverDraws());
            // Without a draw, the new position shows whatever the order already held there, or 0
            // past the bank's last position.
            EXPECT_EQ(run.QuestionAt(c.current + 1), c.current + 1 <= 5 ? c.order[size_t(c.current)] : 0) << c.name;
        }
        EXPECT_EQ(run.CurrentPosition(), c.current + 1) << c.name;
    }
}

TEST(ExamOrderTest, DrawAtTheFrontRejectsQuestionsOnEarlierPositions)
{
    size_t used = 0;
    // With 3 and 1 on the first two positions, the draws of 3 and 1 are rejected and the third
    // draw, 5, is returned.
    EXPECT_EQ(DrawUnplaced({3, 1, 0, 0, 0}, 3, 5, Scripted(5, {3, 1, 5}, &used)), 5);
    EXPECT_EQ(used, 3u);
}

// A key's letter in either case gives the choice at that place in the alphabet (e is 5, Z is 26).
// Digits, space, non-ASCII letters such as 0x00E4 and '{' give None. Letters and button numbers
// round-trip for every lettered choice.
TEST(ChoiceTest, AnswerKeysAndLettersMapToTheLetteredChoices)
{
    const std::pair<int, Choice> keys[] = {{'a', Choice::A}, {'A', Choice::A}, {'b', Choice::B}, {'B', Choice::B},
                                           {'c', Choice::C}, {'C', Choice::C}, {'d', Choice::D}, {'D', Choice::D},
                                           {'e', Choice(5)},  {'Z', Choice(26)}, {'1', Choice::None},
                                           {' ', Choice::None}, {0x00E4, Choice::None}, {'{', Choice::None}};
    for (const auto& [key, choice] : keys)
        EXPECT_EQ(ChoiceOfKey(key), choice) << key;
    for (const Choice choice : {Choice::A, Choice::B, Choice::C, Choice::D, Choice(5), Choice(26)}) {
        EXPECT_EQ(ChoiceOfLetter(LetterOf(choice)), choice);
        EXPECT_EQ(ChoiceOfButton(ButtonOf(choice)), choice);
    }
    EXPECT_EQ(LetterOf(Choice::C), QStringLiteral("c"));  // saved runs write lower case
    EXPECT_EQ(ChoiceOfLetter(u"E"), Choice(5));
    EXPECT_EQ(ChoiceOfLetter(u"ab"), Choice::None);
    EXPECT_EQ(ChoiceOfLetter(QString()), Choice::None);
    EXPECT_EQ(LetterOf(Choice::None), QString());
    EXPECT_EQ(ChoiceOfButton(0), Choice::None);
    // Button numbers run 1 to 26, so 0 and 27 map to None.
    EXPECT_EQ(ChoiceOfButton(27), Choice::None);
}

TEST(QuestionAnswersTest, OnlyTheChoiceTheKeyNamesIsRight)
{
    const Choice E = Choice(5);  // a fifth choice, past the bank file's four
    const struct {
        const char* what;
        int choices;
        const char* key;
        Choice right;  // the one answer the rule takes, None when it takes none
    } cases[] = {
        {"a letter", 4, "c", Choice::C},
        {"a capital letter", 4, "C", Choice::C},
        {"the first choice", 4, "a", Choice::A},
        {"a letter past the choices names none", 3, "d", Choice::None},
        {"a fifth choice", 5, "e", E},
        {"two letters (a damaged bank) name none", 4, "ab", Choice::None},
        {"no letter", 4, "1", Choice::None},
    };
    // A letter past the question's choices and a key of two letters both name no right choice.
    // Whatever the key, KeyText shows it upper-cased.
    for (const auto& c : cases) {
        const QuestionAnswers q(c.choices, QString::fromLatin1(c.key));
        EXPECT_EQ(q.RightChoice(), c.right) << c.what;
        // A choice is right exactly when it equals the key's choice. So when the key names none,
        // no choice is right, including the out-of-range Choice(6) and Choice(-1).
        for (const Choice given : {Choice::A, Choice::B, Choice::C, Choice::D, E, Choice(6), Choice(-1)})
            EXPECT_EQ(q.IsRight(given), given == c.right) << c.what << ", given " << int(given);
        EXPECT_FALSE(q.IsRight(Choice::None)) << c.what;
        EXPECT_EQ(q.KeyText(), QString::fromLatin1(c.key).toUpper()) << c.what;
    }
    // A question whose answer line is missing has an empty key: no answer
    // matches it, as an empty letter always has.
    const QuestionAnswers keyless(4, QString());
    EXPECT_TRUE(keyless.IsRight(Choice::None));
    EXPECT_FALSE(keyless.IsRight(Choice::A));

    // A bank record offers the bank file's four choices and no texts.
    QuestionRecord record;
    record.Question = QStringLiteral("Which?<br><br>a. x<br>b. y");
    record.Answer = QStringLiteral("b");
    const QuestionAnswers recorded = QuestionAnswers::Of(record);
    EXPECT_EQ(recorded.ChoiceCount(), 4);
    EXPECT_TRUE(recorded.IsRight(Choice::B));
    EXPECT_EQ(recorded.ChoiceText(Choice::B), QString());
    // Texts given directly are looked up by choice. A choice past the list, or None, gives an
    // empty text.
    const QuestionAnswers texts(2, QStringLiteral("a"), {QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(texts.ChoiceText(Choice::B), QStringLiteral("y"));
    EXPECT_EQ(texts.ChoiceText(Choice::C), QString());
    EXPECT_EQ(texts.ChoiceText(Choice::None), QString());
}

// Only the writer's layout yields texts: each choice starts a line as "\r\n<br>" followed by its
// letter and ". ", and the letters run in order. Tags are dropped and continuation lines are
// joined with a space. Anything else, including a skipped letter or <br> without CR LF, yields
// none.
TEST(QuestionAnswersTest, TheChoicesTextsComeFromTheWritersLayoutOnly)
{
    const struct {
        const char* html;
        std::vector<QString> texts;
    } cases[] = {
        // As the bank writer lays a question out: a choice may go on over lines.
        {"First line\r\nsecond\r\n<br><br>a. A1\r\n<br>b. <b>B1</b>\r\nmore of b\r\n<br>c. C1\r\n<br>d. D1",
         {"A1", "B1 more of b", "C1", "D1"}},
        {"Is it?\r\n<br><br>a. True\r\n<br>b. False", {"True", "False"}},
        // Any other layout gives no texts rather than wrong ones.
        {"Which?<br><br>a. x<br>b. y", {}},
        {"Which?\r\n<br><br>a. x\r\n<br>c. y", {}},
        {"Which one?<br>A) x<br>B) y", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoiceTextsOf(QString::fromUtf8(c.html)), c.texts) << c.html;
}

TEST(QuestionAnswersTest, SeveralRightChoicesCountOnlyAllTogether)
{
    // Five choices with key "ace" and a count hint, so three must be chosen.
    const QuestionAnswers q(5, QStringLiteral("ace"), {}, QuestionKind::SeveralRight, ChooseHint::Count);
    EXPECT_TRUE(q.TakesSeveral());
    EXPECT_EQ(q.ChoicesToChoose(), 3);
    EXPECT_EQ(q.RightChoice(), Choice::None);  // no one choice is the answer
    const struct {
        const char* given;
        bool right;
        bool complete;
        const char* shown;
    } cases[] = {
        {"ace", true, true, "A (right), C (right), E (right)"},
        {"ac", false, false, "A (right), C (right)"},  // all or nothing: two of three is wrong
        {"acd", false, true, "A (right), C (right), D (wrong)"},
        {"acde", false, false, "A (right), C (right), D (wrong), E (right)"},
        {"e", false, false, "E (right)"},
    };
    for (const auto& c : cases) {
        const Answer given = Answer::OfLetters(QString::fromLatin1(c.given));
        EXPECT_EQ(q.IsRight(given), c.right) << c.given;
        EXPECT_EQ(q.IsComplete(given), c.complete) << c.given;
        EXPECT_EQ(q.GivenText(given), QString::fromLatin1(c.shown)) << c.given;
    }
    EXPECT_FALSE(q.IsRight(Answer()));
    // Several key letters are listed with commas and a final "and".
    EXPECT_EQ(q.KeyText(), QStringLiteral("A, C and E"));
    EXPECT_EQ(q.ChooseText(), QStringLiteral("Choose three."));
    // The hint decides the prompt: a count gives "Choose three.", All gives "Select all that
    // apply.", and no hint gives nothing.
    EXPECT_EQ(QuestionAnswers(4, QStringLiteral("bd"), {}, QuestionKind::SeveralRight, ChooseHint::All).ChooseText(),
              QStringLiteral("Select all that apply."));
    EXPECT_EQ(QuestionAnswers(4, QStringLiteral("bd"), {}, QuestionKind::SeveralRight).ChooseText(), QString());
    // A key naming a letter past the choices names nothing right.
    EXPECT_FALSE(QuestionAnswers(3, QStringLiteral("ad"), {}, QuestionKind::SeveralRight).IsRight(Answer::OfLetters(u"ad")));
    // One choice of a question of one right choice shows as its letter alone.
    EXPECT_EQ(QuestionAnswers(6, QStringLiteral("f")).GivenText(Choice::F), QStringLiteral("F"));
}

// The resumed run was at position 4 with an answer there. Begin discards both, draws a whole new
// order, and leaves no position reached yet.
TEST(ExamRunTest, ARunBeginsAtTheFirstPositionWithoutAnswers)
{
    ExamRun run = Resumed(5, 4, 4, {2, 1, 3, 0, 0});
    run.RecordChoice(Choice::B);

    run.Begin(SeededUniform(7));

    EXPECT_EQ(run.Phase(), RunPhase::Running);
    EXPECT_EQ(run.CurrentPosition(), 1);
    EXPECT_EQ(run.FurthestPosition(), 0);
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(run.AnswerAt(position), Choice::None) << position;
    EXPECT_TRUE(IsPermutation(run.Snapshot().Order, 5));
}

TEST(ExamRunTest, NextAndPreviousMoveOnePositionAndReturnTheStoredChoice)
{
    ExamRun run = Loaded(3);
    run.Begin(SeededUniform(1));
    const std::vector<int> order = run.Snapshot().Order;

    run.RecordChoice(Choice::B);
    EXPECT_EQ(run.Advance(NeverDraws()), Choice::None);  // never answered at 2
    EXPECT_EQ(run.CurrentPosition(), 2);
    EXPECT_EQ(run.FurthestPosition(), 2);
    EXPECT_EQ(NextButtonCaption(run), QStringLiteral("&Next Question"));
    run.RecordChoice(Choice::D);
    EXPECT_EQ(run.StepBack(), Choice::B);
    EXPECT_EQ(run.CurrentPosition(), 1);
    EXPECT_EQ(run.FurthestPosition(), 2);
    EXPECT_EQ(run.StepBack(), Choice::B);  // never before the first
    EXPECT_EQ(run.CurrentPosition(), 1);
    EXPECT_EQ(run.Advance(NeverDraws()), Choice::D);
    EXPECT_EQ(run.Advance(NeverDraws()), Choice::None);
    // At the last position the Next button turns into Finish.
    EXPECT_EQ(NextButtonCaption(run), QStringLiteral("Fi&nish"));
    EXPECT_FALSE(run.PastLastQuestion());

    // Confirming the last answer passes the last question without a draw.
    run.RecordChoice(Choice::A);
    // Confirming the last answer moves to position count + 1, which counts as past the last
    // question.
    run.Advance(NeverDraws());
    EXPECT_EQ(run.CurrentPosition(), 4);
    EXPECT_TRUE(run.PastLastQuestion());
    run.RecordChoice(Choice::C);  // past the last question: held nowhere
    EXPECT_EQ(run.Advance(NeverDraws()), Choice::None);  // nowhere further to go
    EXPECT_EQ(run.CurrentPosition(), 4);
    const RunSnapshot snapshot = run.Snapshot();
    EXPECT_EQ(snapshot.Order, order);
    // Only the three positions of the bank hold answers. The C given past the end is not among
    // them.
    EXPECT_EQ(snapshot.Answers, (std::vector<Answer>{Choice::B, Choice::D, Choice::A}));
}

TEST(ExamRunTest, TheCountdownStopsTheRunOnTheStepThatFindsNoTimeLeft)
{
    ExamRun run;
    // Two questions at one second each give two seconds. The steps go 2→1 and 1→0 without ending
    // the run, and the third step finds zero and ends it.
    run.ResetForBank(QStringLiteral("Quiz"), QStringLiteral("q.qst"), BankKind::Quiz, 2, std::chrono::seconds(1));
    run.Begin(SeededUniform(3));
    EXPECT_FALSE(run.CountdownStep());
    EXPECT_FALSE(run.CountdownStep());
    EXPECT_TRUE(run.Time().IsZero());
    EXPECT_EQ(run.Phase(), RunPhase::Running);
    EXPECT_TRUE(run.CountdownStep());
    EXPECT_EQ(run.Phase(), RunPhase::TimeUp);
    EXPECT_TRUE(run.TimedOut());
}

TEST(ExamRunTest, ASavedRunOfALargerBankKeepsOnlyThePositionsOfThisOne)
{
    // The saved run has five positions but the bank has three. Order and answers beyond position 3
    // are dropped, and position 5 counts as past the last question.
    ExamRun run = Loaded(3);
    RunSnapshot saved;
    saved.CurrentPosition = 5;
    saved.FurthestPosition = 5;
    saved.Order = {3, 1, 2, 5, 4};
    saved.Answers = {Choice::A, Choice::B, Choice::C, Choice::D, Choice::A};
    run.Resume(saved);
    EXPECT_EQ(run.QuestionCount(), 3);
    EXPECT_EQ(run.QuestionAt(4), 0);
    EXPECT_EQ(run.AnswerAt(4), Choice::None);
    run.RecordChoice(Choice::D);  // position 5 lies outside the bank
    EXPECT_EQ(run.Snapshot().Answers, (std::vector<Answer>{Choice::A, Choice::B, Choice::C}));
    EXPECT_TRUE(run.PastLastQuestion());
}

TEST(ExamRunTest, TheQuestionAtAPositionIsTheOneTheOrderNames)
{
    const QuestionBank bank(QString(), {{QStringLiteral("first"), {}, {}},
                                        {QStringLiteral("second"), {}, {}},
                                        {QStringLiteral("third"), {}, {}}});
    // Positions 1 and 2 hold questions 3 and 1, and position 3 is still 0.
    const ExamRun run = Resumed(3, 2, 2, {3, 1, 0});
    EXPECT_EQ(bank.Question(run.QuestionAt(1)).Question, QStringLiteral("third"));
    EXPECT_EQ(bank.Question(run.QuestionAt(2)).Question, QStringLiteral("first"));
    // Question 0 yields a record with an empty question text.
    EXPECT_EQ(bank.Question(run.QuestionAt(3)).Question, QString());  // nothing placed yet
}

// Step reports time-up only when it is called at 0:0:0, and then leaves the time as it was.
// Otherwise it takes a second off and borrows from minutes and hours. Minutes or seconds above 59,
// as a restored run may hold, simply count down (0:75:0 becomes 0:74:59).
TEST(CountdownTest, TestsForTimeUpBeforeTakingOffOneSecond)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const struct {
        TimeLeft before;
        TimeLeft after;
        bool timeUp;
    } cases[] = {
        {{hours(1), minutes(0), seconds(0)}, {hours(0), minutes(59), seconds(59)}, false},
        {{hours(0), minutes(1), seconds(0)}, {hours(0), minutes(0), seconds(59)}, false},
        {{hours(0), minutes(0), seconds(1)}, {hours(0), minutes(0), seconds(0)}, false},
        {{hours(0), minutes(0), seconds(0)}, {hours(0), minutes(0), seconds(0)}, true},
        {{hours(2), minutes(0), seconds(30)}, {hours(2), minutes(0), seconds(29)}, false},
        {{hours(3), minutes(10), seconds(0)}, {hours(3), minutes(9), seconds(59)}, false},
        {{hours(24000), minutes(0), seconds(0)}, {hours(23999), minutes(59), seconds(59)}, false},
        {{hours(0), minutes(75), seconds(0)}, {hours(0), minutes(74), seconds(59)}, false},  // restored above 59
        {{hours(0), minutes(0), seconds(75)}, {hours(0), minutes(0), seconds(74)}, false},
    };
    for (const auto& c : cases) {
        TimeLeft time = c.before;
        EXPECT_EQ(time.Step(), c.timeUp) << c.before.Caption().toStdString();
        EXPECT_EQ(time, c.after) << c.before.Caption().toStdString();
    }
}

// No field is padded, and hours are not bounded at 24.
TEST(CountdownTest, CaptionIsPlainDecimalWithoutLeadingZeros)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const struct {
        TimeLeft time;
        const char* caption;
    } cases[] = {{{hours(1), minutes(5), seconds(9)}, "1:5:9"},
                 {{}, "0:0:0"},
                 {{hours(0), minutes(10), seconds(0)}, "0:10:0"},
                 {{hours(24000), minutes(59), seconds(59)}, "24000:59:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.time.Caption(), QString::fromLatin1(c.caption));
}

// In these rows the early mark is a tenth of the allowance cut to whole minutes and capped at five
// minutes. The last mark is the tenth cut to whole seconds and capped at one minute. For example,
// 49:59 gives 4 minutes. The early mark is dropped when it equals the last one (10 minutes), and a
// mark of 0 means none (9 seconds).
TEST(CountdownTest, WarningsComeAtFiveAndOneMinuteButNeverBeforeTheLastTenth)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const struct {
        seconds allowance;
        seconds early;  // 0: none
        seconds last;   // 0: none
        const char* earlyText;
        const char* lastText;
    } cases[] = {
        {hours(2), minutes(5), minutes(1), "5 minutes left", "1 minute left"},
        {hours(1), minutes(5), minutes(1), "5 minutes left", "1 minute left"},
        {minutes(50), minutes(5), minutes(1), "5 minutes left", "1 minute left"},
        {minutes(49) + seconds(59), minutes(4), minutes(1), "4 minutes left", "1 minute left"},
        {minutes(30), minutes(3), minutes(1), "3 minutes left", "1 minute left"},
        {minutes(20), minutes(2), minutes(1), "2 minutes left", "1 minute left"},
        {minutes(10), seconds(0), minutes(1), "", "1 minute left"},  // the two fall together
        {minutes(5), seconds(0), seconds(30), "", "30 seconds left"},
        {seconds(15), seconds(0), seconds(1), "", "1 second left"},
        {seconds(9), seconds(0), seconds(0), "", ""},
        {seconds(0), seconds(0), seconds(0), "", ""},
        {hours(24000), minutes(5), minutes(1), "5 minutes left", "1 minute left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowance.count());
        const TimeWarningMarks marks = WarningMarks(c.allowance);
        EXPECT_EQ(marks.Early, c.early);
        EXPECT_EQ(marks.Last, c.last);
        EXPECT_EQ(WarningText(TimeWarning::Early, c.allowance), QString::fromLatin1(c.earlyText));
        EXPECT_EQ(WarningText(TimeWarning::Last, c.allowance), QString::fromLatin1(c.lastText));
        EXPECT_EQ(WarningText(TimeWarning::None, c.allowance), QString());

        // Each mark stands from the second it is reached to the end.
        const seconds latest = c.last.count() > 0 ? c.last : c.early;
        // A warning holds from its mark down to zero. The second above a mark still shows the
        // warning before it, and the full allowance shows none.
        EXPECT_EQ(WarningAt(c.allowance, c.allowance), TimeWarning::None);
        if (c.early.count() > 0) {
            EXPECT_EQ(WarningAt(c.allowance, c.early + seconds(1)), TimeWarning::None);
            EXPECT_EQ(WarningAt(c.allowance, c.early), TimeWarning::Early);
            EXPECT_EQ(WarningAt(c.allowance, c.last + seconds(1)), TimeWarning::Early);
        } else if (c.last.count() > 0) {
            EXPECT_EQ(WarningAt(c.allowance, c.last + seconds(1)), TimeWarning::None);
        }
        if (latest.count() > 0) {
            EXPECT_EQ(WarningAt(c.allowance, c.last), TimeWarning::Last);
            EXPECT_EQ(WarningAt(c.allowance, seconds(0)), TimeWarning::Last);
        } else {
            EXPECT_EQ(WarningAt(c.allowance, seconds(0)), TimeWarning::None);
        }
    }
}

// Only a step onto a later warning than the one before announces it. Staying on a warning is
// silent. None straight to Last happens when the marks fall together.
TEST(CountdownTest, OnlyAStepOntoALaterWarningAnnouncesIt)
{
    const struct {
        TimeWarning before, after, announced;
    } cases[] = {
        {TimeWarning::None, TimeWarning::None, TimeWarning::None},
        {TimeWarning::None, TimeWarning::Early, TimeWarning::Early},
        {TimeWarning::Early, TimeWarning::Early, TimeWarning::None},
        {TimeWarning::Early, TimeWarning::Last, TimeWarning::Last},
        {TimeWarning::None, TimeWarning::Last, TimeWarning::Last},  // a run whose marks fall together
        {TimeWarning::Last, TimeWarning::Last, TimeWarning::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WarningReached(c.before, c.after), c.announced) << int(c.before) << " " << int(c.after);
}

// The allowance is the per-question time times the count, as hours, minutes and seconds with
// unbounded hours. For example, 90 s × 40 is 1:0:0, and 72 s × 25 is 0:30:0. A zero or negative
// time, or no questions, gives 0:0:0.
TEST(CountdownTest, AllowanceIsTheTimePerQuestionTimesTheQuestionsSplitAtSixty)
{
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    const struct {
        seconds perQuestion;
        int count;
        TimeLeft allowance;
    } cases[] = {
        {seconds(90), 40, {hours(1), minutes(0), seconds(0)}},
        {seconds(72), 25, {hours(0), minutes(30), seconds(0)}},
        {seconds(61), 1, {hours(0), minutes(1), seconds(1)}},
        {hours(24), 1000, {hours(24000), minutes(0), seconds(0)}},
        {seconds(0), 40, {}},
        {seconds(-5), 40, {}},
        {seconds(90), 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeAllowance(c.perQuestion, c.count), c.allowance) << c.perQuestion.count() << " x " << c.count;
}

// The question text is not used. Only the answer is upper-cased, and markup in the explanation is
// kept.
TEST(AnswerPageTest, NamesThePositionAndUpperCasesOnlyTheAnswer)
{
    QuestionRecord record;
    record.Question = QStringLiteral("not shown");
    record.Answer = QStringLiteral("c");
    record.Explanation = QStringLiteral("See <i>section</i> 4.");
    EXPECT_EQ(ViewAnswerPage(QStringLiteral("Sample Exam"), 3, 40, record),
              QStringLiteral("Sample Exam, Question 3 of 40<br><br>Answer: C<br><br>"
                             "Explanation: See <i>section</i> 4."));
}

}  // namespace

// Shares follow the pools' sizes, not their eligible counts. For example, 25 over sizes 100 and 50
// gives 16.7 and 8.3, so 17 and 8. Each pool gives at least one question while some remain to
// share out, and never more than it has eligible. The rest goes to the others, and ties go to the
// earlier pool.
TEST(CustomExamTest, EachDomainGivesInProportionToItsSizeAndAtLeastOne)
{
    // Builds pools named bank0.qst, bank1.qst, ..., each with a size and eligible questions
    // 1..eligible.
    const auto pools = [](std::vector<std::pair<int, int>> sizeAndEligible) {
        std::vector<CustomPool> made;
        for (const auto& [size, eligible] : sizeAndEligible) {
            std::vector<int> numbers(size_t(eligible), 0);
            std::iota(numbers.begin(), numbers.end(), 1);
            made.push_back({QStringLiteral("bank%1.qst").arg(made.size()), numbers, size});
        }
        return made;
    };
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> pools;  // size, eligible
        int count;
        std::vector<int> shares;
    } cases[] = {
        {"in proportion", {{100, 100}, {50, 50}}, 25, {17, 8}},
        {"a small domain still gives one", {{200, 200}, {2, 2}}, 10, {9, 1}},
        {"a domain gives no more than it can", {{100, 3}, {100, 100}}, 20, {3, 17}},
        {"all there is when fewer are asked for", {{10, 4}, {10, 2}}, 25, {4, 2}},
        {"fewer than the domains: one from each of the first", {{10, 10}, {10, 10}, {10, 10}}, 2, {1, 1, 0}},
        {"a domain with nothing to give gives nothing", {{10, 0}, {10, 10}}, 5, {0, 5}},
        {"equal sizes, ties to the earlier", {{10, 10}, {10, 10}, {10, 10}}, 10, {4, 3, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShareOut(pools(c.pools), c.count), c.shares) << c.what;
}

TEST(CustomExamTest, TheDrawTakesEachShareOnceFromTheEligibleQuestions)
{
    // The sizes are 12 and 6, so six questions split 4 and 2.
    const std::vector<CustomPool> pools = {{QStringLiteral("net.qst"), {2, 4, 6, 8, 10, 12}, 12},
                                           {QStringLiteral("sec.qst"), {1, 3, 5}, 6}};
    for (quint64 seed = 1; seed <= 20; ++seed) {
        const std::vector<CustomQuestion> drawn = DrawCustomExam(pools, 6, SeededUniform(seed));
        ASSERT_EQ(drawn.size(), 6u);
        std::set<std::pair<QString, int>> seen;
        for (const CustomQuestion& q : drawn) {
            // A drawn question is matched to its pool by file name.
            const CustomPool& pool = q.BankFile == pools[0].BankFile ? pools[0] : pools[1];
            EXPECT_NE(std::find(pool.Eligible.begin(), pool.Eligible.end(), q.Number), pool.Eligible.end());
            // No question may be drawn twice from the same bank.
            EXPECT_TRUE(seen.insert({q.BankFile, q.Number}).second);
        }
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const CustomQuestion& q) { return q.BankFile == "net.qst"; }), 4);
    }
    // Different seeds draw different questions.
    EXPECT_NE(DrawCustomExam(pools, 3, SeededUniform(1)), DrawCustomExam(pools, 3, SeededUniform(2)));
}
