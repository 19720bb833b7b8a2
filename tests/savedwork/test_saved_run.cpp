// The saved-run text of progress and score files without windows: writing it,
// reading it back (short, blank-filled and wide texts), and restoring a run.
#include "savedwork/SavedRun.h"

#include "common/QavError.h"
#include "exam/ExamOrder.h"
#include "TestDataTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

using namespace qav;
using qav::test::TestDataTree;

namespace {

std::optional<QavError> ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const QavError& e) {
        return e;
    }
    return std::nullopt;
}

// The text with a blank before and after every character.
QByteArray Blanked(const QByteArray& text)
{
    QByteArray out = " ";
    for (const char c : text)
        out += c + QByteArray("  ");
    return out;
}

// A run as the exam window leaves it: an order drawn for count questions,
// positions 1..answered answered, the rest empty.
struct RunShape {
    const char* name;
    int count;
    qint32 hours;
    qint16 minutes, seconds;
    qint16 current, furthest;
    int answered;
};

ExamRun MakeRun(const RunShape& s, quint64 seed)
{
    static const char* const kLetters[] = {"a", "b", "c", "d"};
    ExamRun run;
    ShuffleQuestionOrder(run.QuestionOrder, s.count, SeededUniform(seed));
    for (int p = 1; p <= s.answered; ++p)
        run.UserAnswers[size_t(p)] = QString::fromLatin1(kLetters[(p * 7 + int(seed)) % 4]);
    run.TimeLeftHours = s.hours;
    run.TimeLeftMinutes = s.minutes;
    run.TimeLeftSeconds = s.seconds;
    run.CurrentPosition = s.current;
    run.FurthestPosition = s.furthest;
    return run;
}

// A run other than the one restored: every position and field taken.
ExamRun UsedRun()
{
    ExamRun run;
    std::fill(run.QuestionOrder.begin(), run.QuestionOrder.end(), qint16(9));
    std::fill(run.UserAnswers.begin(), run.UserAnswers.end(), QStringLiteral("d"));
    run.CurrentPosition = 77;
    run.FurthestPosition = 78;
    run.TimeLeftHours = 5;
    run.TimeLeftMinutes = 6;
    run.TimeLeftSeconds = 7;
    run.ExamTitle = QStringLiteral("Sample QAV Demo Exam");
    return run;
}

// Restores text into a used run and compares it with the run it was saved from.
void ExpectRestores(const QByteArray& text, int count, const ExamRun& original, const char* name)
{
    ExamRun run = UsedRun();
    const std::optional<QavError> error = ErrorOf([&] { ApplySavedRun(ReadSavedRun(text, count), run); });
    ASSERT_FALSE(error) << name << ": " << error->what();
    EXPECT_EQ(run.TimeLeftHours, original.TimeLeftHours) << name;
    EXPECT_EQ(run.TimeLeftMinutes, original.TimeLeftMinutes) << name;
    EXPECT_EQ(run.TimeLeftSeconds, original.TimeLeftSeconds) << name;
    EXPECT_EQ(run.CurrentPosition, original.CurrentPosition) << name;
    EXPECT_EQ(run.FurthestPosition, original.FurthestPosition) << name;
    EXPECT_TRUE(run.QuestionOrder == original.QuestionOrder) << name;
    EXPECT_TRUE(run.UserAnswers == original.UserAnswers) << name;
    EXPECT_EQ(run.ExamTitle, QStringLiteral("Sample QAV Demo Exam")) << name;
}

const QByteArray kWorkedExample = "024500500509\r\n003001005002004\r\nacbd";

ExamRun WorkedExampleRun()
{
    ExamRun run;
    const qint16 order[] = {3, 1, 5, 2, 4};
    const char* const answers[] = {"a", "c", "b", "d", ""};
    for (int p = 1; p <= 5; ++p) {
        run.QuestionOrder[size_t(p)] = order[p - 1];
        run.UserAnswers[size_t(p)] = QString::fromLatin1(answers[p - 1]);
    }
    run.TimeLeftHours = 2;
    run.TimeLeftMinutes = 45;
    run.TimeLeftSeconds = 9;
    run.CurrentPosition = 5;
    run.FurthestPosition = 5;
    return run;
}

TEST(SavedRunTextTest, LinesHoldTimeAndPositionsThenTheOrderThenTheAnswers)
{
    const struct {
        const char* name;
        std::vector<qint16> order;
        std::vector<const char*> answers;
        qint32 hours;
        qint16 minutes, seconds, current, furthest;
        QByteArray text;
    } cases[] = {
        {"worked example", {3, 1, 5, 2, 4}, {"a", "c", "b", "d", ""}, 2, 45, 9, 5, 5, kWorkedExample},
        {"right after Start", {2, 3, 1}, {"", "", ""}, 0, 4, 30, 1, 0, "000400100030\r\n002003001\r\n"},
        {"last answer confirmed", {2, 3, 1}, {"d", "a", "b"}, 0, 0, 0, 4, 4, "000000400400\r\n002003001\r\ndab"},
        {"answers as stored", {1, 2}, {"B", "c"}, 10, 0, 59, 2, 2, "100000200259\r\n001002\r\nBc"},
        {"no questions", {}, {}, 0, 0, 0, 1, 0, "000000100000\r\n\r\n"},
    };
    for (const auto& c : cases) {
        ExamRun run = UsedRun();  // nothing past the count is written
        for (size_t p = 1; p <= c.order.size(); ++p) {
            run.QuestionOrder[p] = c.order[p - 1];
            run.UserAnswers[p] = QString::fromLatin1(c.answers[p - 1]);
        }
        run.TimeLeftHours = c.hours;
        run.TimeLeftMinutes = c.minutes;
        run.TimeLeftSeconds = c.seconds;
        run.CurrentPosition = c.current;
        run.FurthestPosition = c.furthest;
        EXPECT_EQ(SavedRunText(run, int(c.order.size())), c.text) << c.name;
    }
}

TEST(SavedRunTextTest, ValuesWiderThanTheirFieldsKeepAllTheirDigits)
{
    ExamRun run;
    for (int p = 1; p <= 1000; ++p) {
        run.QuestionOrder[size_t(p)] = qint16(p);
        run.UserAnswers[size_t(p)] = QStringLiteral("a");
    }
    std::swap(run.QuestionOrder[2], run.QuestionOrder[1000]);
    run.TimeLeftHours = 24000;
    run.TimeLeftMinutes = 5;
    run.TimeLeftSeconds = 7;
    run.CurrentPosition = 1001;
    run.FurthestPosition = 1001;

    const QByteArray text = SavedRunText(run, 1000);

    EXPECT_TRUE(text.startsWith("24000" "05" "1001" "1001" "07" "\r\n" "001" "1000" "003"))
        << text.left(30).constData();
    EXPECT_TRUE(text.endsWith("998" "999" "002" "\r\n" + QByteArray(1000, 'a')));
    EXPECT_EQ(text.size(), 17 + 2 + 3001 + 2 + 1000);
}

TEST(ReadSavedRunTest, RunsOfEverySizeReadBackAsSaved)
{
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
    quint64 seed = 1;
    for (const RunShape& s : shapes) {
        const ExamRun run = MakeRun(s, seed++);
        const QByteArray text = SavedRunText(run, s.count);
        ExpectRestores(text, s.count, run, s.name);
        ExpectRestores(Blanked(text), s.count, run, s.name);
    }
}

TEST(ReadSavedRunTest, TheWorkedExampleReadsWithBlanksAnywhere)
{
    const ExamRun run = WorkedExampleRun();
    for (const QByteArray& text : {kWorkedExample, QByteArray("02 45 005 005 09\r\n003 001 005 002 004\r\na c b d"),
                                  QByteArray(" 0245 005005 09 \r\n 003001 005002004 \r\n acbd ")})
        ExpectRestores(text, 5, run, text.constData());
}

TEST(ReadSavedRunTest, AShortTextReadsWhatItHoldsAndNothingMore)
{
    // The places of the worked example: a value whose digits all stand before
    // the cut reads whole, one wholly after it reads 0 (no answer).
    struct Field {
        qsizetype from, width;
        int value;
        std::function<int(const SavedRun&)> read;
    };
    std::vector<Field> fields = {
        {0, 2, 2, [](const SavedRun& r) { return int(r.TimeLeftHours); }},
        {2, 2, 45, [](const SavedRun& r) { return int(r.TimeLeftMinutes); }},
        {4, 3, 5, [](const SavedRun& r) { return int(r.CurrentPosition); }},
        {7, 3, 5, [](const SavedRun& r) { return int(r.FurthestPosition); }},
        {10, 2, 9, [](const SavedRun& r) { return int(r.TimeLeftSeconds); }},
    };
    const int order[] = {3, 1, 5, 2, 4};
    for (int k = 1; k <= 5; ++k)
        fields.push_back(
            {14 + 3 * (k - 1), 3, order[k - 1], [k](const SavedRun& r) { return int(r.QuestionOrder[size_t(k)]); }});
    const char* const answers[] = {"a", "c", "b", "d"};

    for (qsizetype cut = 0; cut < kWorkedExample.size(); ++cut) {
        SavedRun saved;
        const std::optional<QavError> error = ErrorOf([&] { saved = ReadSavedRun(kWorkedExample.first(cut), 5); });
        ASSERT_FALSE(error) << "cut at " << cut << ": " << error->what();
        for (const Field& f : fields) {
            if (f.from + f.width <= cut) {
                EXPECT_EQ(f.read(saved), f.value) << "cut at " << cut << ", place " << f.from;
            } else if (f.from >= cut) {
                EXPECT_EQ(f.read(saved), 0) << "cut at " << cut << ", place " << f.from;
            }
        }
        for (int p = 1; p <= 5; ++p) {
            const qsizetype at = 31 + p - 1;
            EXPECT_EQ(saved.UserAnswers[size_t(p)], QString::fromLatin1(at < cut && p <= 4 ? answers[p - 1] : ""))
                << "cut at " << cut << ", answer " << p;
        }
    }
}

TEST(ReadSavedRunTest, AShortTextOfAFullBankKeepsItsWideFirstLine)
{
    // A finished run of a full bank: line 1 carries the 4-digit positions,
    // line 2 the 4-digit question 1000 at position 600.
    ExamRun run = MakeRun({"", 1000, 25, 30, 7, 1001, 1001, 1000}, 3);
    std::swap(*std::find(run.QuestionOrder.begin(), run.QuestionOrder.end(), qint16(1000)), run.QuestionOrder[600]);
    const QByteArray text = SavedRunText(run, 1000);
    ASSERT_TRUE(text.startsWith("25301001100107\r\n"));
    const qsizetype line2 = 16, line3 = line2 + 3001 + 2;

    for (const qsizetype cut : {qsizetype(12), qsizetype(13), qsizetype(14), qsizetype(15), line2, line2 + 1,
                                line2 + 3 * 400, line2 + 3 * 599 + 2, line2 + 3 * 650, line3 - 2, line3 - 1, line3,
                                line3 + 500}) {
        SavedRun saved;
        const std::optional<QavError> error = ErrorOf([&] { saved = ReadSavedRun(text.first(cut), 1000); });
        ASSERT_FALSE(error) << "cut at " << cut << ": " << error->what();
        if (cut >= 14) {
            EXPECT_EQ(saved.TimeLeftHours, 25) << "cut at " << cut;
            EXPECT_EQ(saved.TimeLeftMinutes, 30) << "cut at " << cut;
            EXPECT_EQ(saved.CurrentPosition, 1001) << "cut at " << cut;
            EXPECT_EQ(saved.FurthestPosition, 1001) << "cut at " << cut;
            EXPECT_EQ(saved.TimeLeftSeconds, 7) << "cut at " << cut;
        }
        for (int k = 1; k < 600; ++k) {
            const qsizetype at = line2 + 3 * (k - 1);
            if (at + 3 <= cut) {
                EXPECT_EQ(saved.QuestionOrder[size_t(k)], run.QuestionOrder[size_t(k)])
                    << "cut at " << cut << ", " << k;
            } else if (at >= cut) {
                EXPECT_EQ(saved.QuestionOrder[size_t(k)], 0) << "cut at " << cut << ", " << k;
            }
        }
        for (int p = 1; p <= 1000; ++p)
            EXPECT_EQ(saved.UserAnswers[size_t(p)], line3 + p - 1 < cut ? run.UserAnswers[size_t(p)] : QString())
                << "cut at " << cut << ", answer " << p;
        if (cut >= line3) {
            EXPECT_TRUE(std::equal(saved.QuestionOrder.begin(), saved.QuestionOrder.end(), run.QuestionOrder.begin()))
                << "cut at " << cut;
        }
    }
}

TEST(ReadSavedRunTest, AnythingButADigitWhereADigitIsReadIsABadMessage)
{
    const QByteArray fullBank = SavedRunText(MakeRun({"", 1000, 25, 30, 7, 1001, 1001, 1000}, 3), 1000);
    ASSERT_FALSE(ErrorOf([&] { ReadSavedRun(fullBank, 1000); }));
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
    text += "\r\n001002003004005\r\nabcd";
    SavedRun saved;
    ASSERT_FALSE(ErrorOf([&] { saved = ReadSavedRun(text, 5); }));
    EXPECT_EQ(saved.TimeLeftHours, 11);
    EXPECT_EQ(saved.CurrentPosition, 111);
}

TEST(ReadSavedRunTest, TheFileRoundTripsAndAFileThatCannotBeReadThrows)
{
    TestDataTree tree;
    const QString path = tree.UserFolder() + QStringLiteral("/exam.qst.usr");
    const ExamRun run = WorkedExampleRun();
    WriteSavedFile(path, SavedRunText(run, 5));
    EXPECT_EQ(TestDataTree::Read(path), kWorkedExample);
    ExamRun restored = UsedRun();
    ApplySavedRun(ReadSavedRunFile(path, 5), restored);
    EXPECT_TRUE(restored.QuestionOrder == run.QuestionOrder);
    EXPECT_TRUE(restored.UserAnswers == run.UserAnswers);

    const std::optional<QavError> missing =
        ErrorOf([&] { ReadSavedRunFile(tree.UserFolder() + QStringLiteral("/gone.usr"), 5); });
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->info().Number, ENOENT);
    const std::optional<QavError> folder = ErrorOf([&] { ReadSavedRunFile(tree.UserFolder(), 5); });
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->info().Number, EISDIR);
}

}  // namespace
