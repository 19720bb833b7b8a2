/*
 * Tests the six-line options text and the time it yields. The tests check which byte strings parse
 * into six signed 16-bit entries, how entries are formatted back, and what the default text gives.
 * They also check how a per-question time multiplied by a question count becomes the hours,
 * minutes and seconds handed to a countdown. Each table case goes through ParseOptionsText or
 * TimeAllowance and is compared as a whole value, with the case name or inputs streamed into any
 * failure.
 */
#include "settings/OptionsFile.h"

#include "exam/Countdown.h"

#include <gtest/gtest.h>
#include <array>

using namespace qav;

namespace qav {
// gtest calls this overload when an equality on TimeLeft fails, so a mismatch prints as the
// countdown's caption instead of raw bytes.
void PrintTo(const TimeLeft& t, std::ostream* os)
{
    *os << t.Caption().toStdString();
}
}  // namespace qav

namespace {

using Entries = std::array<qint16, 6>;

// Turns parsed options into a plain array of the six entries in file order, so cases can compare
// them with brace lists.
Entries EntriesOf(const OptionValues& v)
{
    return v.Lines();
}

OptionValues Options(const Entries& e)
{
    return OptionValues::FromLines(e);
}

TEST(OptionsFileTest, ParseAcceptsSixWholeNumbersAndNothingLess)
{
    // A text parses only when each of its first six lines holds one whole number in the qint16
    // range. CR, LF and CRLF each end one line, and blanks around a number are allowed. Anything
    // after the sixth line is ignored. A text longer than kMaxOptionsFileBytes is refused even
    // when its first six lines are good.
    struct Case {
        const char* name;
        QByteArray text;
        std::optional<Entries> expected;
    } cases[] = {
        {"default file", "1\r\n0\r\n0\r\n1\r\n30\r\n5", Entries{1, 0, 0, 1, 30, 5}},
        {"line end after the sixth", "1\r\n0\r\n0\r\n1\r\n30\r\n5\r\n", Entries{1, 0, 0, 1, 30, 5}},
        {"seventh line ignored", "0\r\n0\r\n2\r\n15\r\n0\r\n12\r\nnot a number", Entries{0, 0, 2, 15, 0, 12}},
        {"LF only", "1\n0\n0\n1\n30\n5\n", Entries{1, 0, 0, 1, 30, 5}},
        {"lone CR", "1\r0\r0\r1\r30\r5", Entries{1, 0, 0, 1, 30, 5}},
        {"mixed line ends", "1\n0\r0\r\n1\n30\r5", Entries{1, 0, 0, 1, 30, 5}},
        {"16-bit limits and signs", "32767\r\n-32768\r\n+3\r\n-1\r\n0\r\n007", Entries{32767, -32768, 3, -1, 0, 7}},
        {"blanks around a number", " 1\r\n0 \r\n\t0\r\n1\r\n30\r\n5", Entries{1, 0, 0, 1, 30, 5}},
        {"empty file", "", std::nullopt},
        {"five lines", "1\r\n0\r\n0\r\n1\r\n30", std::nullopt},
        {"five lines and a line end", "1\r\n0\r\n0\r\n1\r\n30\r\n", std::nullopt},
        {"empty sixth line", "1\r\n0\r\n0\r\n1\r\n30\r\n\r\n5", std::nullopt},
        {"LF CR is two line ends", "1\n\r0\r\n0\r\n1\r\n30\r\n5", std::nullopt},
        {"abc on line 4", "1\r\n0\r\n0\r\nabc\r\n30\r\n5", std::nullopt},
        {"overflow 40000", "1\r\n0\r\n0\r\n1\r\n40000\r\n5", std::nullopt},
        {"below -32768", "1\r\n0\r\n-32769\r\n1\r\n30\r\n5", std::nullopt},
        {"fraction", "1\r\n0\r\n0\r\n1.5\r\n30\r\n5", std::nullopt},
        {"trailing letters", "1\r\n0\r\n0\r\n1\r\n30s\r\n5", std::nullopt},
        {"blank inside a number", "1\r\n0\r\n0\r\n1\r\n3 0\r\n5", std::nullopt},
        {"valid lines past the size limit",
         QByteArray("1\r\n0\r\n0\r\n1\r\n30\r\n5\r\n") + QByteArray(kMaxOptionsFileBytes, 'x'), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<OptionValues> parsed = ParseOptionsText(c.text);
        // ASSERT ends the test when acceptance differs, so *c.expected below is only read for a
        // case that expects a value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.name;
        if (parsed) {
            EXPECT_EQ(EntriesOf(*parsed), *c.expected) << c.name;
        }
    }
}

TEST(OptionsFileTest, FormatJoinsEntriesOneToSixByCrLfWithoutAFinalLineEnd)
{
    // Formatting writes no line end after the sixth entry, so the defaults come back byte for byte
    // as kDefaultOptionsText.
    EXPECT_EQ(FormatOptionsText(Options({1, 0, 0, 1, 30, 5})), kDefaultOptionsText);
    EXPECT_EQ(FormatOptionsText(Options({0, 0, 24, 59, 59, 12})), QByteArray("0\r\n0\r\n24\r\n59\r\n59\r\n12"));
    EXPECT_EQ(FormatOptionsText(Options({-32768, 32767, 0, 0, 0, 0})), QByteArray("-32768\r\n32767\r\n0\r\n0\r\n0\r\n0"));
}

TEST(OptionsFileTest, TheDefaultTextGivesNinetySecondsAndFontSizeFive)
{
    const std::optional<OptionValues> defaults = ParseOptionsText(kDefaultOptionsText);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(EntriesOf(*defaults), (Entries{1, 0, 0, 1, 30, 5}));
    // Entries three to five are hours, minutes and seconds, so 0 h, 1 min, 30 s gives 90 s; the
    // sixth entry is the font size.
    EXPECT_EQ(defaults->TimePerQuestion().count(), 90);
    EXPECT_EQ(defaults->QuestionFontSize, 5);
}

TEST(OptionsFileTest, TimeAllowanceIsTimePerQuestionTimesQuestionCountSplitForTheCountdown)
{
    struct Case {
        qint16 hours, minutes, seconds;
        int questions;
        // h, m and s are the expected countdown parts; hours are not wrapped at 24.
        qint64 h, m, s;
    } cases[] = {
        {0, 1, 30, 20, 0, 30, 0},
        {0, 1, 30, 40, 1, 0, 0},
        {0, 0, 1, 1, 0, 0, 1},
        {0, 0, 59, 61, 0, 59, 59},        // 3599 s
        {24, 59, 59, 1000, 24999, 43, 20},  // 89,999,000 s: beyond 16 bits at every step
        {10, 0, 0, 1, 10, 0, 0},          // 36000 s alone overflows a 16-bit product
        {32767, 32767, 32767, 1000, 33322218, 36, 40},
        {0, 0, 0, 50, 0, 0, 0},
        {0, 1, 30, 0, 0, 0, 0},
        {-1, 0, 0, 10, 0, 0, 0},  // a negative hand-edited entry: no time, not a countdown that never ends
        {1, -30, 0, 2, 1, 0, 0},  // parts are summed before anything is clamped
    };
    // Example: 0:1:30 with 20 questions is 90 s × 20 = 1800 s, or 0 h 30 min 0 s. 24:59:59 with
    // 1000 questions is 89,999 s × 1000 = 89,999,000 s, which is 24,999 h and 2,600 s, or 43 min
    // 20 s. 1:-30:0 with 2 questions is (3600 − 1800) × 2 = 3600 s, or 1 h.
    for (const Case& c : cases) {
        const OptionValues options = Options({0, 0, c.hours, c.minutes, c.seconds, 5});
        const TimeLeft expected{std::chrono::hours(c.h), std::chrono::minutes(c.m), std::chrono::seconds(c.s)};
        EXPECT_EQ(TimeAllowance(options.TimePerQuestion(), c.questions), expected)
            << c.hours << ":" << c.minutes << ":" << c.seconds << " x " << c.questions;
    }
}

}  // namespace
