// The saved-run text of progress and score files without windows: writing it,
// reading it back (short, blank-filled and wide texts), and restoring a run.
#include "savedwork/SavedRun.h"
#include "savedwork/CustomRunFile.h"

#include "common/QavError.h"
#include "exam/ExamOrder.h"
#include "ErrorOf.h"
#include "TestDataTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <numeric>
#include <optional>

using namespace qav;
using qav::test::ErrorOf;
using qav::test::TestDataTree;

namespace {

// The text with a blank before and after every character.
QByteArray Blanked(const QByteArray& text)
{
    // Each character is followed by two blanks and the text opens with one, so "ab" becomes " a  b
    // "; a CR LF pair comes out as "\r  \n  ", and the read must still restore the same run from
    // it.
    QByteArray out = " ";
    for (const char c : text)
        out += c + QByteArray("  ");
    return out;
}

// A run as the exam window leaves it: an order drawn for count questions,
// positions 1..answered answered, the rest empty.
struct RunShape {
    // Used only in failure messages.
    const char* name;
    int count;
    int hours, minutes, seconds;
    // Positions count from 1; a finished run stands at count + 1, and a furthest position of 0
    // marks a run just started, as the shapes below show.
    int current, furthest;
    // Positions 1..answered get a letter from MakeRun; answered may exceed furthest by one, as in
    // "first answer chosen".
    int answered;
};

TimeLeft Time(int hours, int minutes, int seconds)
{
    // The three values are passed through as given, so hours may pass 24 and minutes are not
    // carried into them.
    return {std::chrono::hours(hours), std::chrono::minutes(minutes), std::chrono::seconds(seconds)};
}

RunSnapshot MakeRun(const RunShape& s, quint64 seed)
{
    static const Choice kChoices[] = {Choice::A, Choice::B, Choice::C, Choice::D};
    RunSnapshot run;
    // The order is drawn from a generator seeded with seed, so each shape gets its own order.
    run.Order = ShuffledOrder(s.count, SeededUniform(seed));
    run.Answers.assign(size_t(s.count), Choice::None);
    for (int p = 1; p <= s.answered; ++p)
        run.Answers[size_t(p - 1)] = kChoices[(p * 7 + int(seed)) % 4];
    run.Time = Time(s.hours, s.minutes, s.seconds);
    run.CurrentPosition = s.current;
    run.FurthestPosition = s.furthest;
    return run;
}

// A run of a bank of count questions taken up from a saved run other than
// the one restored: every position and field taken.
ExamRun UsedRun(int count)
{
    // The bank is set up and then a snapshot resumed in which every field differs from any run
    // under test (all questions 9, all answers D, positions 77 and 78, time 5:06:07), so a field
    // the restore leaves untouched shows up as a mismatch.
    ExamRun run;
    run.ResetForBank(QStringLiteral("Sample QAV Demo Exam"), QStringLiteral("exam.qst"), BankKind::Exam, count,
                     std::chrono::seconds(90));
    RunSnapshot other;
    other.Order.assign(size_t(count), 9);
    other.Answers.assign(size_t(count), Choice::D);
    other.CurrentPosition = 77;
    other.FurthestPosition = 78;
    other.Time = Time(5, 6, 7);
    run.Resume(other);
    return run;
}

void ExpectSameRun(const RunSnapshot& run, const RunSnapshot& original, const char* name)
{
    EXPECT_EQ(run.Time, original.Time) << name;
    EXPECT_EQ(run.CurrentPosition, original.CurrentPosition) << name;
    EXPECT_EQ(run.FurthestPosition, original.FurthestPosition) << name;
    EXPECT_TRUE(run.Order == original.Order) << name;
    EXPECT_TRUE(run.Answers == original.Answers) << name;
}

// Takes text up into a used run of its bank and compares it with the run it
// was saved from.
void ExpectRestores(const QByteArray& text, int count, const RunSnapshot& original, const char* name)
{
    ExamRun run = UsedRun(count);
    // ErrorOf gives the error the lambda raises, if any; the read snapshot replaces the one taken
    // up in UsedRun.
    const std::optional<QavError> error = ErrorOf([&] { run.Resume(ReadSavedRun(text, count)); });
    // An ASSERT's message is built only on failure, so error->what() is reached only when an error
    // is present.
    ASSERT_FALSE(error) << name << ": " << error->what();
    ExpectSameRun(run.Snapshot(), original, name);
    // Resuming changes answers, order, positions and time but leaves the title ResetForBank set.
    EXPECT_EQ(run.Title(), QStringLiteral("Sample QAV Demo Exam")) << name;
}

const QByteArray kWorkedExample = "024500500509\r\n003001005002004\r\nacbd";

RunSnapshot WorkedExampleRun()
{
    // Fields in order: time left, current position, furthest position, question order, answers.
    return {Time(2, 45, 9), 5, 5, {3, 1, 5, 2, 4}, {Choice::A, Choice::C, Choice::B, Choice::D, Choice::None}};
}

TEST(SavedRunTextTest, LinesHoldTimeAndPositionsThenTheOrderThenTheAnswers)
{
    // Unanswered positions at the end are left off the answer line, so a run with no answers ends
    // with CR LF and an empty third line; a run of no questions also has an empty order line.
    const struct {
        const char* name;
        RunSnapshot run;
        QByteArray text;
    } cases[] = {
        {"worked example", WorkedExampleRun(), kWorkedExample},
        {"right after Start",
         {Time(0, 4, 30), 1, 0, {2, 3, 1}, {Choice::None, Choice::None, Choice::None}},
         "000400100030\r\n002003001\r\n"},
        {"last answer confirmed",
         {Time(0, 0, 0), 4, 4, {2, 3, 1}, {Choice::D, Choice::A, Choice::B}},
         "000000400400\r\n002003001\r\ndab"},
        {"hours of two digits", {Time(10, 0, 59), 2, 2, {1, 2}, {Choice::B, Choice::C}}, "100000200259\r\n001002\r\nbc"},
        {"no questions", {Time(0, 0, 0), 1, 0, {}, {}}, "000000100000\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedRunText(c.run), c.text) << c.name;
}

TEST(SavedRunTextTest, AnswerLettersReadInEitherCaseAndAnyOtherAsNoAnswer)
{
    // Capital and small letters read alike; x reads as no answer, and E reads as E here, since
    // only fitting to a bank may take it away.
    RunSnapshot saved = ReadSavedRun("000000300300\r\n001002003004\r\nBxcE", 4);
    // Letters name the choices up to f, the most a question has.
    EXPECT_EQ(saved.Answers, (std::vector<Answer>{Choice::B, Choice::None, Choice::C, Choice::E}));
    // g, just past f, and * read as no answer like x, while F is taken.
    EXPECT_EQ(ReadSavedRun("000000300300\r\n001002003004\r\ngx*F", 4).Answers,
              (std::vector<Answer>{Choice::None, Choice::None, Choice::None, Choice::F}));
    // Fitted to its bank, a letter past d names no choice a question of one
    // letter's answer line offers; a question of five choices takes e.
    QuestionRecord five;
    five.ChoiceCount = 5;
    RunSnapshot fitted = saved;
    // Default-made records do not keep E, while records of ChoiceCount 5 do; FitToBank changes the
    // snapshot in place.
    FitToBank(fitted, QuestionBank(QString(), std::vector<QuestionRecord>(4)));
    EXPECT_EQ(fitted.Answers, (std::vector<Answer>{Choice::B, Choice::None, Choice::C, Choice::None}));
    FitToBank(saved, QuestionBank(QString(), std::vector<QuestionRecord>(4, five)));
    EXPECT_EQ(saved.Answers, (std::vector<Answer>{Choice::B, Choice::None, Choice::C, Choice::E}));
}

// A position without an answer among answered ones (a damaged or hand-edited
// file) keeps its place when the run is saved again: the answers after it do
// not move up, and what the program writes reads back to the same bytes.
TEST(SavedRunTextTest, AnAnswerMissingAmongOthersKeepsItsPlaceThroughLoadAndSave)
{
    constexpr Choice n = Choice::None;
    // Each case gives the answer line as found, what it reads to, and what saving writes: an
    // unreadable character becomes x, letters are written small, and unanswered positions at the
    // end vanish, as "ab#" becoming "ab" shows.
    const struct {
        QByteArray answers;
        std::vector<Answer> read;
        QByteArray written;
    } cases[] = {
        {"ACxd", {Choice::A, Choice::C, n, Choice::D}, "acxd"},
        {"?b", {n, Choice::B, n, n}, "xb"},
        {"a--d", {Choice::A, n, n, Choice::D}, "axxd"},
        {"ab#", {Choice::A, Choice::B, n, n}, "ab"},
        {"Dcba", {Choice::D, Choice::C, Choice::B, Choice::A}, "dcba"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.toStdString());
        // Minutes 10, both positions 005, an order of four questions; saving keeps this part byte
        // for byte.
        const QByteArray head = "001000500500\r\n004002001003\r\n";
        const RunSnapshot loaded = ReadSavedRun(head + c.answers, 4);
        EXPECT_EQ(loaded.Answers, c.read);
        const QByteArray saved = SavedRunText(loaded);
        EXPECT_EQ(saved, head + c.written);
        // Reading the saved text and saving it again must give the same bytes, so repeated saves
        // change nothing.
        const RunSnapshot again = ReadSavedRun(saved, 4);
        ExpectSameRun(again, loaded, "saved again");
        EXPECT_EQ(SavedRunText(again), saved);
    }
}

TEST(SavedRunTextTest, SeveralChoicesAtAPositionGoOnALineOfTheirOwn)
{
    // Answer::OfLetters builds one answer of several choices from its letters.
    const Answer ac = Answer::OfLetters(u"ac");
    const Answer bdf = Answer::OfLetters(u"bdf");
    RunSnapshot run{Time(0, 12, 5), 4, 4, {3, 1, 4, 2}, {ac, Choice::E, Answer(), bdf}};
    const QByteArray text = SavedRunText(run);
    // A position of several choices shows * on the answer line and an empty one x; a fourth line
    // tagged qav2: lists each such position with its letters, here 1=ac and 4=bdf, separated by
    // commas.
    EXPECT_EQ(text, "001200400405\r\n003001004002\r\n*ex*\r\nqav2:1=ac,4=bdf");
    ExpectSameRun(ReadSavedRun(text, 4), run, "read back");
    // One choice at a position of several right ones is written as any answer.
    run.Answers = {Choice::A, Answer(), Answer(), Answer()};
    // With no position of several choices the fourth line is left out, and empty positions at the
    // end are dropped as before.
    EXPECT_EQ(SavedRunText(run), "001200400405\r\n003001004002\r\na");

    // A line of several choices this version cannot read is never read as
    // something else.
    const QByteArray head = "001200400405\r\n003001004002\r\n*ex*\r\n";
    // Each line differs from a readable one by its tag, a lone letter, a position past the count
    // of 4, positions out of order, letters out of order, a letter past f, or no letters; every
    // one must throw EBADMSG rather than read.
    for (const char* line : {"qav3:1=ac", "qav2:1=a", "qav2:5=ab", "qav2:4=bd,1=ac", "qav2:1=ca", "qav2:1=ag", "qav2:1"}) {
        const auto error = ErrorOf([&] { ReadSavedRun(head + line, 4); });
        ASSERT_TRUE(error) << line;
        EXPECT_EQ(error->info().Number, EBADMSG) << line;
    }
}

TEST(SavedRunTextTest, ValuesWiderThanTheirFieldsKeepAllTheirDigits)
{
    RunSnapshot run;
    run.Order.resize(1000);
    std::iota(run.Order.begin(), run.Order.end(), 1);
    run.Answers.assign(1000, Choice::A);
    // Position 2 now holds question 1000, four digits wide, and position 1000 holds question 2.
    std::swap(run.Order[1], run.Order[999]);
    // Five-digit hours and four-digit positions overflow the two- and three-digit fields.
    run.Time = Time(24000, 5, 7);
    run.CurrentPosition = 1001;
    run.FurthestPosition = 1001;

    const QByteArray text = SavedRunText(run);

    // Each value is written with all its digits, in the usual field order, with nothing between
    // fields.
    EXPECT_TRUE(text.startsWith("24000" "05" "1001" "1001" "07" "\r\n" "001" "1000" "003"))
        << text.left(30).constData();
    EXPECT_TRUE(text.endsWith("998" "999" "002" "\r\n" + QByteArray(1000, 'a')));
    EXPECT_EQ(text.size(), 17 + 2 + 3001 + 2 + 1000);
}

TEST(ReadSavedRunTest, RunsOfEverySizeReadBackAsSaved)
{
    // Shapes run from 5 to 1000 questions, with positions, hours and answers at the edges of their
    // fields and past them.
    const RunShape shapes[] = {
        {"5, mid-way", 5, 0, 12, 30, 3, 4, 3},
        {"5, time up after the last answer", 5, 0, 0, 0, 6, 6, 5},
        {"246, finished", 246, 6, 9, 59, 247, 247, 246},
        {"247, right after Start", 247, 6, 10, 0, 1, 0, 0},
        {"247, stepped back", 247, 2, 0, 1, 100, 180, 180},
        {"247, finished", 247, 0, 0, 1, 248, 248, 247},
        {"999, finished", 999, 1, 2, 3, 1000, 1000, 999},
        {"1000, finished", 1000, 25, 30, 7, 1001, 1001, 1000},
        {"1000, mid-way", 1000, 12, 5, 40, 512, 700, 699},
        {"1000, at the last question", 1000, 10, 44, 2, 1000, 1000, 999},
        {"1000, stepped back from the end", 1000, 0, 30, 0, 999, 1001, 1000},
        {"1000, back at the first after finishing", 1000, 9, 30, 0, 1, 1001, 1000},
        {"1000, right after Start", 1000, 24, 59, 58, 1, 0, 0},
        {"1000, first answer chosen", 1000, 24, 59, 1, 1, 0, 1},
        // Hours wider than their field in a run whose positions may be too.
        {"1000 at a day a question, right after Start", 1000, 23999, 59, 58, 1, 0, 0},
        {"1000 at a day a question, mid-way", 1000, 12000, 5, 5, 500, 500, 499},
        {"1000 at a day a question, finished", 1000, 22000, 15, 0, 1001, 1001, 1000},
        {"1000 at ten minutes a question, right after Start", 1000, 166, 39, 50, 1, 0, 0},
        {"1000 at 6 min 10 s a question, right after Start", 1000, 102, 46, 35, 1, 0, 0},
        {"1000 at 9 min 1 s a question, first answer chosen", 1000, 150, 16, 10, 1, 0, 1},
    };
    // Each shape gets its own seed, so orders and answer patterns differ between shapes.
    quint64 seed = 1;
    for (const RunShape& s : shapes) {
        const RunSnapshot run = MakeRun(s, seed++);
        const QByteArray text = SavedRunText(run);
        ExpectRestores(text, s.count, run, s.name);
        // The same text with blanks around every character must restore the same run.
        ExpectRestores(Blanked(text), s.count, run, s.name);
    }
}

TEST(ReadSavedRunTest, TheWorkedExampleReadsWithBlanksAnywhere)
{
    const RunSnapshot run = WorkedExampleRun();
    // Blanks between fields, between answer letters and at the ends of lines are skipped.
    for (const QByteArray& text : {kWorkedExample, QByteArray("02 45 005 005 09\r\n003 001 005 002 004\r\na c b d"),
                                  QByteArray(" 0245 005005 09 \r\n 003001 005002004 \r\n acbd ")})
        ExpectRestores(text, 5, run, text.constData());
}

TEST(ReadSavedRunTest, AShortTextReadsWhatItHoldsAndNothingMore)
{
    // The places of the worked example: a value whose digits all stand before
    // the cut reads whole, one wholly after it reads 0 (no answer).
    struct Field {
        // from and width place the field in the worked example; read takes its value out of a
        // snapshot.
        qsizetype from, width;
        int value;
        std::function<int(const RunSnapshot&)> read;
    };
    std::vector<Field> fields = {
        {0, 2, 2, [](const RunSnapshot& r) { return int(r.Time.Hours.count()); }},
        {2, 2, 45, [](const RunSnapshot& r) { return int(r.Time.Minutes.count()); }},
        {4, 3, 5, [](const RunSnapshot& r) { return r.CurrentPosition; }},
        {7, 3, 5, [](const RunSnapshot& r) { return r.FurthestPosition; }},
        {10, 2, 9, [](const RunSnapshot& r) { return int(r.Time.Seconds.count()); }},
    };
    const int order[] = {3, 1, 5, 2, 4};
    // Order values start at 14, after 12 digits and CR LF, three characters apart.
    for (int k = 1; k <= 5; ++k)
        fields.push_back(
            {14 + 3 * (k - 1), 3, order[k - 1], [k](const RunSnapshot& r) { return r.Order[size_t(k - 1)]; }});
    const Choice answers[] = {Choice::A, Choice::C, Choice::B, Choice::D};

    // Every cut shorter than the full text must read without error.
    for (qsizetype cut = 0; cut < kWorkedExample.size(); ++cut) {
        RunSnapshot saved;
        const std::optional<QavError> error = ErrorOf([&] { saved = ReadSavedRun(kWorkedExample.first(cut), 5); });
        ASSERT_FALSE(error) << "cut at " << cut << ": " << error->what();
        for (const Field& f : fields) {
            // A field the cut passes through is not checked either way; a cut at 3, for example,
            // reads hours 2 and leaves every later field 0.
            if (f.from + f.width <= cut) {
                EXPECT_EQ(f.read(saved), f.value) << "cut at " << cut << ", place " << f.from;
            } else if (f.from >= cut) {
                EXPECT_EQ(f.read(saved), 0) << "cut at " << cut << ", place " << f.from;
            }
        }
        for (int p = 1; p <= 5; ++p) {
            // Answer letters start at 31, after 14 + 15 order digits + CR LF; position 5 never has
            // a letter.
            const qsizetype at = 31 + p - 1;
            EXPECT_EQ(saved.Answers[size_t(p - 1)], at < cut && p <= 4 ? answers[p - 1] : Choice::None)
                << "cut at " << cut << ", answer " << p;
        }
    }
}

TEST(ReadSavedRunTest, AShortTextOfAFullBankKeepsItsWideFirstLine)
{
    // A finished run of a full bank: line 1 carries the 4-digit positions,
    // line 2 the 4-digit question 1000 at position 600.
    RunSnapshot run = MakeRun({"", 1000, 25, 30, 7, 1001, 1001, 1000}, 3);
    // Question 1000 moves to position 600, so positions 1 to 599 are all three digits wide and lie
    // at line2 + 3 * (k - 1).
    std::swap(*std::find(run.Order.begin(), run.Order.end(), 1000), run.Order[599]);
    const QByteArray text = SavedRunText(run);
    ASSERT_TRUE(text.startsWith("25301001100107\r\n"));
    const qsizetype line2 = 16, line3 = line2 + 3001 + 2;

    for (const qsizetype cut : {qsizetype(12), qsizetype(13), qsizetype(14), qsizetype(15), line2, line2 + 1,
                                line2 + 3 * 400, line2 + 3 * 599 + 2, line2 + 3 * 650, line3 - 2, line3 - 1, line3,
                                line3 + 500}) {
        RunSnapshot saved;
        const std::optional<QavError> error = ErrorOf([&] { saved = ReadSavedRun(text.first(cut), 1000); });
        ASSERT_FALSE(error) << "cut at " << cut << ": " << error->what();
        if (cut >= 14) {
            EXPECT_EQ(saved.Time, Time(25, 30, 7)) << "cut at " << cut;
            EXPECT_EQ(saved.CurrentPosition, 1001) << "cut at " << cut;
            EXPECT_EQ(saved.FurthestPosition, 1001) << "cut at " << cut;
        }
        // Only positions before 600 are checked, since their places do not depend on the wide
        // value.
        for (int k = 1; k < 600; ++k) {
            const qsizetype at = line2 + 3 * (k - 1);
            if (at + 3 <= cut) {
                EXPECT_EQ(saved.Order[size_t(k - 1)], run.Order[size_t(k - 1)]) << "cut at " << cut << ", " << k;
            } else if (at >= cut) {
                EXPECT_EQ(saved.Order[size_t(k - 1)], 0) << "cut at " << cut << ", " << k;
            }
        }
        for (int p = 1; p <= 1000; ++p)
            EXPECT_EQ(saved.Answers[size_t(p - 1)], line3 + p - 1 < cut ? run.Answers[size_t(p - 1)] : Choice::None)
                << "cut at " << cut << ", answer " << p;
        // Once the whole order line is in, it must match exactly, position 600 included.
        if (cut >= line3) {
            EXPECT_TRUE(saved.Order == run.Order) << "cut at " << cut;
        }
    }
}

TEST(ReadSavedRunTest, AnythingButADigitWhereADigitIsReadIsABadMessage)
{
    // The untouched full bank reads cleanly, so each error below comes from its one change.
    const QByteArray fullBank = SavedRunText(MakeRun({"", 1000, 25, 30, 7, 1001, 1001, 1000}, 3));
    ASSERT_FALSE(ErrorOf([&] { ReadSavedRun(fullBank, 1000); }));
    // Blanks are skipped but a sign, letter or tab is not, and a line end before the order is
    // complete is refused, unlike a text that simply stops there.
    const struct {
        const char* name;
        QByteArray text;
        int count;
    } cases[] = {
        {"letter in the hours", "0x4500500509\r\n003001005002004\r\nacbd", 5},
        {"sign in the current position", "0245-05005 09\r\n003001005002004\r\nacbd", 5},
        {"letter in the seconds", "02450050050O\r\n003001005002004\r\nacbd", 5},
        {"letter in the order", "024500500509\r\n0030010x5002004\r\nacbd", 5},
        {"tab between fields", "0245\t00500509\r\n003001005002004\r\nacbd", 5},
        {"line end inside the order", "024500500509\r\n003001\r\n", 5},
        {"letter in a wide first line", QByteArray(fullBank).replace(5, 1, "O"), 1000},
        {"letter in a wide order line", QByteArray(fullBank).replace(20, 1, "e"), 1000},
    };
    for (const auto& c : cases) {
        const std::optional<QavError> error = ErrorOf([&] { ReadSavedRun(c.text, c.count); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->info().Number, EBADMSG) << c.name;
    }
}

TEST(ReadSavedRunTest, AVeryLongFirstLineIsReadWithoutTryingEverySplit)
{
    // A damaged file of digits, as large as ReadSavedRunFile reads: the
    // splits of a wide first line were tried in time growing with the square
    // of its length, hours for a file of this size.
    QByteArray text(1024 * 1024 - 20, '1');
    // The first line is about a million 1s, far wider than any split needs; the order and answer
    // lines are ordinary.
    text += "\r\n001002003004005\r\nabcd";
    RunSnapshot saved;
    ASSERT_FALSE(ErrorOf([&] { saved = ReadSavedRun(text, 5); }));
    // The read returns, taking 11 as the hours and 111 as the current position.
    EXPECT_EQ(saved.Time.Hours.count(), 11);
    EXPECT_EQ(saved.CurrentPosition, 111);
}

TEST(ReadSavedRunTest, TheFileRoundTripsAndAFileThatCannotBeReadThrows)
{
    TestDataTree tree;
    const QString path = tree.UserFolder() + QStringLiteral("/exam.qst.usr");
    const RunSnapshot run = WorkedExampleRun();
    WriteSavedFile(path, SavedRunText(run));
    // The file holds exactly the text, with nothing added before or after it.
    EXPECT_EQ(TestDataTree::Read(path), kWorkedExample);
    ExpectSameRun(ReadSavedRunFile(path, 5), run, "file");

    const std::optional<QavError> missing =
        ErrorOf([&] { ReadSavedRunFile(tree.UserFolder() + QStringLiteral("/gone.usr"), 5); });
    ASSERT_TRUE(missing);
    // A missing file and a folder at the path throw with the matching errno values.
    EXPECT_EQ(missing->info().Number, ENOENT);
    const std::optional<QavError> folder = ErrorOf([&] { ReadSavedRunFile(tree.UserFolder(), 5); });
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->info().Number, EISDIR);
}

}  // namespace

TEST(CustomRunFileTest, TheQuestionsAndTheRunReadBackAndNothingElseIsTakenForOne)
{
    QuestionRecord record;
    // The question text and answer feed the record's fingerprint.
    record.Question = QStringLiteral("What is a VLAN?<br><br>a. x<br>b. y");
    record.Answer = QStringLiteral("b");
    // Feedback after each question, 72 seconds a question, then the questions and the saved-run
    // text, both filled below.
    CustomRun run{CustomFeedback::AfterEachQuestion, std::chrono::seconds(72), {}, {}};
    run.Questions.push_back({{QStringLiteral("Network Domain.qst"), 12}, QuestionFingerprint(record)});
    // A file name with non-ASCII letters must survive the round trip; this fingerprint is given
    // directly.
    run.Questions.push_back({{QStringLiteral("Security \u00e9t\u00e9.qst"), 3}, "0a1b2c3d"});
    const RunSnapshot snapshot{Time(0, 2, 24), 2, 2, {2, 1}, {Answer::OfLetters(u"ac"), Choice::B}};
    run.RunText = SavedRunText(snapshot);
    const QByteArray text = CustomRunText(run);
    // A header line, the feedback and the seconds a question come first, then one line a question
    // starting with its number, 12 for the first.
    EXPECT_TRUE(text.startsWith("QAV Demo custom 1\r\nfeedback each\r\nseconds 72\r\n12 "));

    const std::optional<CustomRun> read = ParseCustomRun(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Feedback, CustomFeedback::AfterEachQuestion);
    EXPECT_EQ(read->PerQuestion, std::chrono::seconds(72));
    ASSERT_EQ(read->Questions.size(), 2u);
    EXPECT_EQ(read->Questions[1].Question, run.Questions[1].Question);
    EXPECT_EQ(read->Questions[0].Fingerprint, QuestionFingerprint(record));
    ExpectSameRun(ReadSavedRun(read->RunText, 2), snapshot, "the run");
    // Writing what was read gives back the same bytes.
    EXPECT_EQ(CustomRunText(*read), text);

    // A changed question has another fingerprint.
    record.Answer = QStringLiteral("a");
    // Changing only the answer changes the fingerprint.
    EXPECT_NE(QuestionFingerprint(record), run.Questions[0].Fingerprint);

    // A bank's progress, another version, damaged lines: not a custom exam.
    const QByteArray head = "QAV Demo custom 1\r\nfeedback end\r\nseconds 60\r\n";
    // Each text changes one thing: a bank's own saved run, version 2 in the header, no question
    // lines, question 0, a capital fingerprint, no file name, no run line, or nothing at all; none
    // parses.
    for (const QByteArray& other : {SavedRunText(snapshot), QByteArray("QAV Demo custom 2\r\n") + text.mid(19),
                                    head + "run\r\n", head + "0 0a1b2c3d a.qst\r\nrun\r\n",
                                    head + "1 0A1B2C3D a.qst\r\nrun\r\n", head + "1 0a1b2c3d\r\nrun\r\n",
                                    head + "1 0a1b2c3d a.qst\r\n", QByteArray()})
        EXPECT_FALSE(ParseCustomRun(other)) << other.toStdString();
}
