// The catalogue of question banks without windows: listing, classifying and
// capping.
#include "questionbank/Catalogue.h"

#include "TestDataTree.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>

using namespace qav;
using qav::test::TestDataTree;

namespace {

// The Questions folder lives in a test data tree. Every file in it holds the same placeholder
// bytes, so only the titles map decides what the reader reports.
class CatalogueScanTest : public ::testing::Test {
protected:
    // Files in the Questions folder with the titles a reader gives for them.
    void AddBank(const QString& fileName, const QString& title)
    {
        TestDataTree::Write(tree.QuestionsFolder() + QLatin1Char('/') + fileName, "bank");
        titles[fileName] = title;
    }

    // When reads is given, every call is counted in it. titles.at throws for any name never added,
    // so reading an unlisted file fails the test.
    TitleReader Reader(int* reads = nullptr, const QString& failAt = QString())
    {
        return [this, reads, failAt](const QString& path) {
            if (reads)
                ++*reads;
            const QString name = QFileInfo(path).fileName();
            // A title that cannot be read ends the program there.
            if (name == failAt)
                throw qav::test::ProgramEnded{1};
            return titles.at(name);
        };
    }

    // File names are collected in list order, up to the count the lists give for that kind.
    static QStringList Names(const CatalogueLists& lists, BankKind kind)
    {
        QStringList names;
        for (int i = 0; i < lists.Count(kind); ++i)
            names << lists.List(kind)[static_cast<size_t>(i)].FileName;
        return names;
    }

    TestDataTree tree;
    std::map<QString, QString> titles;
};

// A title containing "QAV Demo" in any case is an exam, one containing "Domain Demo" is a quiz,
// and one containing both is listed in both lists. A title with neither is not listed. The dot
// file is never read, or titles.at would throw.
TEST_F(CatalogueScanTest, TitlesDecideTheKindInAnyCaseAndInNameOrder)
{
    AddBank(QStringLiteral("b-exam.qst"), QStringLiteral("Second QAV Demo exam"));
    AddBank(QStringLiteral("a-exam.qst"), QStringLiteral("First QAV DEMO Exam"));
    AddBank(QStringLiteral("c-quiz.qst"), QStringLiteral("Domain Demo quiz"));
    AddBank(QStringLiteral("d-both.qst"), QStringLiteral("qav demo and domain demo"));
    AddBank(QStringLiteral("e-none.qst"), QStringLiteral("Unmarked bank"));
    TestDataTree::Write(tree.QuestionsFolder() + QStringLiteral("/.hidden"), "not listed");

    const CatalogueLists lists = ScanCatalogue(tree.QuestionsFolder(), Reader());

    EXPECT_EQ(Names(lists, BankKind::Exam),
              (QStringList{QStringLiteral("a-exam.qst"), QStringLiteral("b-exam.qst"), QStringLiteral("d-both.qst")}));
    EXPECT_EQ(Names(lists, BankKind::Quiz), (QStringList{QStringLiteral("c-quiz.qst"), QStringLiteral("d-both.qst")}));
    EXPECT_EQ(lists.ExamList[0].Title, QStringLiteral("First QAV DEMO Exam"));
    // Entry is indexed from 0, and returns nullptr past the end of the list or below 0.
    ASSERT_NE(lists.Entry(BankKind::Quiz, 1), nullptr);
    EXPECT_EQ(lists.Entry(BankKind::Quiz, 1)->Title, QStringLiteral("qav demo and domain demo"));
    EXPECT_EQ(lists.Entry(BankKind::Quiz, 2), nullptr);
    EXPECT_EQ(lists.Entry(BankKind::Exam, -1), nullptr);
}

// Fifty exam banks are added but only forty-six are listed, ending with exam45. The cap applies to
// each kind separately, so the quiz named after them all still gets in.
TEST_F(CatalogueScanTest, EachKindListsAtMostFortySixBanks)
{
    for (int i = 0; i < 50; ++i)
        AddBank(QStringLiteral("exam%1.qst").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("QAV Demo %1").arg(i));
    AddBank(QStringLiteral("zz-quiz.qst"), QStringLiteral("Domain Demo"));

    const CatalogueLists lists = ScanCatalogue(tree.QuestionsFolder(), Reader());

    EXPECT_EQ(lists.ExamCount, kCatalogueSlots);
    EXPECT_EQ(lists.ExamList[45].FileName, QStringLiteral("exam45.qst"));
    EXPECT_EQ(lists.QuizCount, 1);  // the quiz after them is still listed
    // MenuEntries takes no scan result, so these counts do not depend on the banks listed.
    EXPECT_EQ(MenuEntries(BankKind::Exam), 31);
    EXPECT_EQ(MenuEntries(BankKind::Quiz), 11);
}

// Reading stops at b: a and b were read and c never was, and Ends sees the program end.
TEST_F(CatalogueScanTest, AFailedTitleStopsTheListingThere)
{
    AddBank(QStringLiteral("a.qst"), QStringLiteral("QAV Demo a"));
    AddBank(QStringLiteral("b.qst"), QStringLiteral("QAV Demo b"));
    AddBank(QStringLiteral("c.qst"), QStringLiteral("QAV Demo c"));
    int reads = 0;
    EXPECT_TRUE(qav::test::Ends([&] { ScanCatalogue(tree.QuestionsFolder(), Reader(&reads, QStringLiteral("b.qst"))); }));
    EXPECT_EQ(reads, 2);
}

}  // namespace
