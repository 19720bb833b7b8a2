// The page text: the TAB rule, the font wrapper and the breaks a pane puts
// into words too long to lay out quickly.
#include "common/PageText.h"

#include <gtest/gtest.h>

using namespace qav;

namespace {

// The zero-width space is what the tests count as a break, and what they strip to get the page
// back.
const QChar kBreak(0x200B);

TEST(PageTextTest, TabsBecomeThreeBlanksAndTheFontWrapperFollowsTheSize)
{
    // Each tab becomes three blanks wherever it stands, so the two tabs in a row give six blanks
    // and no tab stops are kept.
    EXPECT_EQ(ExpandTabs(QStringLiteral("a\tb\t\tc")), QStringLiteral("a   b      c"));
    // A size of 0 adds no font wrapper, only the closing CRLF; a size of 3 puts the wrapper's tags
    // on lines of their own, each ended by CRLF.
    EXPECT_EQ(PageFileBytes(QStringLiteral("abc"), 0), QByteArray("abc\r\n"));
    EXPECT_EQ(PageFileBytes(QStringLiteral("abc"), 3), QByteArray("<font size=3>\r\nabc\r\n</font>\r\n"));
}

TEST(PageTextTest, OnlyWordsLongerThanTheLimitGetBreaks)
{
    // The expected counts below take word100 to be exactly as long as the limit, so "one over the
    // limit" is one character past it.
    const QString word100(kLongestUnbrokenWord, u'x');
    const QString word250(250, u'y');
    const struct {
        const char* name;
        QString page;
        int breaks;
    } cases[] = {
        {"short page", QStringLiteral("<b>short</b> page"), 0},
        {"a word at the limit", word100 + QStringLiteral(" ") + word100, 0},
        {"a word of 250", QStringLiteral("<p>") + word250 + QStringLiteral("</p>"), 2},
        {"tags and entities do not count", QStringLiteral("<a href=\"") + word250 + QStringLiteral("\">x</a> &amp;"), 0},
        {"a blank starts a new word", QString(60, u'x') + QStringLiteral(" ") + QString(60, u'y'), 0},
        {"one over the limit", word100 + QStringLiteral("z"), 1},
        {"a long word after a tag", QStringLiteral("<br>") + word250, 2},
    };
    for (const auto& c : cases) {
        const QString shown = WithWordBreaks(c.page);
        EXPECT_EQ(shown.count(kBreak), c.breaks) << c.name;
        // Once the breaks are removed the page comes back as it was, so WithWordBreaks only ever
        // inserts breaks.
        EXPECT_EQ(QString(shown).remove(kBreak), c.page) << c.name;  // nothing else changes
    }
    // No run of the shown text is longer than the limit.
    const QString shown = WithWordBreaks(QString(1000000, u'z'));
    qsizetype run = 0;
    for (const QChar ch : shown) {
        // The run starts over at each break, so it measures the text between two breaks.
        run = ch == kBreak ? 0 : run + 1;
        ASSERT_LE(run, kLongestUnbrokenWord);
    }
}

TEST(PageTextTest, TheLongestWordLeavesTagsOut)
{
    // Letters inside tags do not count: "ab" inside the font and bold tags is 2 long, and "abcd"
    // wins with 4.
    EXPECT_EQ(LongestWord(QStringLiteral("<font size=7><b>ab</b></font> abcd e")), 4);
    EXPECT_EQ(LongestWord(QString(300, u'q') + QStringLiteral(" x")), 300);
    EXPECT_EQ(LongestWord(QString()), 0);
}

}  // namespace
