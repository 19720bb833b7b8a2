// The sample banks built from questions/*.qsrc, as the program shows them: each
// intro page laid out in the pane at every question font size the options offer.
#include "common/PageText.h"
#include "common/ui/HtmlPane.h"
#include "questionbank/CipherText.h"
#include "questionbank/QuestionFileLoader.h"
#include "questionbank/TitleMarkers.h"
#include "settings/OptionsStore.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace qav;

// The point sizes of a page as the pane lays it out: its first paragraph (the
// heading) and the paragraphs after it (the body).
struct PageSizes {
    qreal headingSmallest = 0;
    bool headingBold = true;
    qreal bodyLargest = 0;
};

PageSizes SizesOf(const QTextDocument& page)
{
    PageSizes sizes;
    bool inHeading = true;
    bool seenHeading = false;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        if (seenHeading)
            inHeading = false;
        seenHeading = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().trimmed().isEmpty())
                continue;
            const QFont font = fragment.charFormat().font();
            if (inHeading) {
                sizes.headingSmallest = sizes.headingSmallest == 0 ? font.pointSizeF()
                                                                   : std::min(sizes.headingSmallest, font.pointSizeF());
                sizes.headingBold = sizes.headingBold && font.bold();
            } else {
                sizes.bodyLargest = std::max(sizes.bodyLargest, font.pointSizeF());
            }
        }
    }
    return sizes;
}

std::vector<QString> SampleBanks()
{
    std::vector<QString> banks;
    const QDir folder(QStringLiteral(QAV_QUESTIONS_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*.qst")}, QDir::Files, QDir::Name))
        banks.push_back(folder.filePath(name));
    return banks;
}

TEST(SampleBanks, TheIntroHeadingIsLargerThanItsTextUpToThePanesLargestSize)
{
    const std::vector<QString> banks = SampleBanks();
    ASSERT_EQ(banks.size(), 5u);
    HtmlPane pane;
    // The pane draws no text larger than its font size 7: from there on the
    // body of a page is as large as a heading can be.
    pane.setHtml(QStringLiteral("<font size=7>x</font>"));
    const qreal largest = SizesOf(*pane.document()).headingSmallest;
    ASSERT_GT(largest, pane.font().pointSizeF());

    for (const QString& path : banks) {
        SCOPED_TRACE(path.toStdString());
        const auto [bank, report] = LoadQuestionFile(path, DefaultPassPhrase());
        ASSERT_FALSE(report.Corrupt);
        const QString intro = bank.Intro();
        for (int fontSize = 0; fontSize <= kFontSizeList.highest; ++fontSize) {
            SCOPED_TRACE(fontSize);
            // What the pane shows of the page file the program writes.
            pane.setHtml(QString::fromUtf8(PageFileBytes(intro, qint16(fontSize))));
            const PageSizes sizes = SizesOf(*pane.document());
            ASSERT_GT(sizes.bodyLargest, 0);
            EXPECT_TRUE(sizes.headingBold);
            if (sizes.bodyLargest < largest)
                EXPECT_GT(sizes.headingSmallest, sizes.bodyLargest);
            else
                EXPECT_DOUBLE_EQ(sizes.headingSmallest, largest);
        }
    }
}

// A new user meets every kind of question in a sample domain quiz: five and
// six choices, true or false, and several right answers, the page telling how
// many or to select all that apply.
TEST(SampleBanks, ADomainQuizHoldsQuestionsOfEveryKind)
{
    std::set<QString> kinds;
    for (const QString& path : SampleBanks()) {
        if (!IsQuizTitle(GetTitle(path, DefaultPassPhrase())))
            continue;
        const auto [bank, report] = LoadQuestionFile(path, DefaultPassPhrase());
        ASSERT_FALSE(report.Corrupt);
        ASSERT_EQ(report.UnreadableAnswers, 0);
        for (const QuestionRecord& r : bank.Questions()) {
            if (r.ChoiceCount > kBankFileChoiceCount)
                kinds.insert(QStringLiteral("%1 choices").arg(r.ChoiceCount));
            if (r.Kind == QuestionKind::TrueFalse)
                kinds.insert(QStringLiteral("true or false"));
            if (r.Kind == QuestionKind::SeveralRight && r.Answer.size() > 1)
                kinds.insert(r.Hint == ChooseHint::All ? QStringLiteral("select all") : QStringLiteral("choose n"));
        }
    }
    EXPECT_EQ(kinds, (std::set<QString>{"5 choices", "6 choices", "true or false", "select all", "choose n"}));
}

}  // namespace
