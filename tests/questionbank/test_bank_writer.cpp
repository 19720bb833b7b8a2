// The bank writer: what it composes is what the loader and the menus read,
// the bytes are the bank file format, and banks beyond the format's limits
// are refused.
#include "BankFixture.h"

#include "questionbank/BankWriter.h"
#include "questionbank/QuestionFileLoader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <optional>

namespace {

using namespace qavtest;
using qav::BankContent;
using qav::BankQuestion;

BankQuestion SimpleQuestion(const QString& text, const QString& answer)
{
    return BankQuestion{{text}, {{"A"}, {"B"}, {"C"}, {"D"}}, answer, {"Because."}};
}

BankContent SampleBank()
{
    BankContent bank;
    bank.Title = QStringLiteral(" QAV Demo Writer ");
    bank.Intro[0] = QStringLiteral("<b>One</b>");
    bank.Intro[1] = QStringLiteral("Two");
    bank.Intro[2] = QStringLiteral("Three");
    bank.Questions.push_back(BankQuestion{{"First line", "second line"},
                                          {{"A1"}, {" B1 ", "more of b"}, {"C1"}, {"D1"}},
                                          "b",
                                          {"E1", "e1 continued"}});
    bank.Questions.push_back(BankQuestion{{"Q2"}, {{"A2"}, {"B2"}, {"C2"}, {"D2"}}, "d", {}});
    return bank;
}

QByteArray Written(const BankContent& bank)
{
    return qav::EncipherBankLines(qav::ComposeBankLines(bank), PassPhrase());
}

// The lines of written bytes, without their CR LF.
QList<QByteArray> LinesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the final line end
    for (QByteArray& line : lines)
        line.chop(1);  // the CR
    return lines;
}

std::optional<qav::QavError> ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const qav::QavError& e) {
        return e;
    }
    return std::nullopt;
}

TEST(BankWriter, WhatIsWrittenIsWhatTheProgramReads)
{
    const BankContent bank = SampleBank();
    const QByteArray bytes = Written(bank);
    EXPECT_FALSE(ErrorOf([&] { qav::CheckBankReadsBack(bytes, bank, PassPhrase()); }));

    const auto [loaded, report] = qav::LoadQuestionData(bytes, PassPhrase());
    EXPECT_FALSE(report.Corrupt);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Intro(), "<b>One</b>\r\n\r\nTwo\r\n\r\nThree");
    EXPECT_EQ(loaded.Question(1).Question, "First line\r\nsecond line\r\n<br><br>a. A1\r\n<br>b. B1\r\n"
                                                "more of b\r\n<br>c. C1\r\n<br>d. D1");
    EXPECT_EQ(loaded.Question(1).Explanation, "E1\r\n\r\ne1 continued");
    EXPECT_EQ(loaded.Question(1).Answer, "b");
    EXPECT_EQ(loaded.Question(2).Explanation, "The correct answer is d.<br><br>");

    QTemporaryDir dir;
    const QString path = dir.filePath("bank.qst");
    ASSERT_TRUE(WriteFile(path, bytes));
    EXPECT_EQ(qav::GetTitle(path, PassPhrase()), " QAV Demo Writer ");
}

TEST(BankWriter, BytesAreOneCipherLinePerClearLineEachEndedByCrLf)
{
    const std::vector<qav::ClearLine> lines = {
        {false, "plain"}, {true, "marked"}, {false, "caf\u00e9 <br>"}, {true, "a"}};
    const QByteArray bytes = qav::EncipherBankLines(lines, PassPhrase());
    const QList<QByteArray> written = LinesOf(bytes);
    ASSERT_EQ(written.size(), qsizetype(lines.size()));
    EXPECT_EQ(bytes.count("\r\n"), written.size());
    EXPECT_EQ(bytes.count('\r'), written.size());
    EXPECT_EQ(bytes.count('\n'), written.size());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArray& line = written[qsizetype(i)];
        EXPECT_EQ(line.startsWith('#'), lines[i].Marked) << i;
        const QByteArray hex = lines[i].Marked ? line.mid(1) : line;
        EXPECT_EQ(hex, hex.toUpper()) << i;
        EXPECT_EQ(qav::DecryptString(QString::fromLatin1(hex), PassPhrase()), lines[i].Text) << i;
    }
}

TEST(BankWriter, RefusesABankBeyondTheLimitsOfTheFormat)
{
    const auto withQuestions = [](int count) {
        BankContent bank = SampleBank();
        bank.Questions.assign(size_t(count), SimpleQuestion("Q", "a"));
        return bank;
    };
    // Header 4, question block 1 + 4 choices, explanation, answer: a question
    // of n text lines makes a file of n + 10 lines.
    const auto withLines = [](int total) {
        BankContent bank = SampleBank();
        BankQuestion question = SimpleQuestion("Q", "a");
        while (question.Text.size() < total - 10)
            question.Text << QStringLiteral("more");
        bank.Questions = {question};
        return bank;
    };
    // The second question with these choices.
    const auto withChoices = [](std::initializer_list<QStringList> choices) {
        BankContent bank = SampleBank();
        std::copy(choices.begin(), choices.end(), bank.Questions[1].Choices);
        return bank;
    };
    struct Case {
        const char* name;
        BankContent bank;
        const char* refusal;  // nullptr: written
    } const cases[] = {
        {"title of blanks", [] { BankContent b = SampleBank(); b.Title = "  "; return b; }(), "the title is empty"},
        {"two choices", withChoices({{"A"}, {"B"}, {}, {}}), nullptr},
        {"one choice", withChoices({{"A"}, {}, {}, {}}), "question 2: a question has two to four choices"},
        {"a choice after an empty one", withChoices({{"A"}, {"B"}, {}, {"D"}}), "question 2: a question has two"},
        {"1000 questions", withQuestions(qav::kMaxQuestions), nullptr},
        {"1001 questions", withQuestions(qav::kMaxQuestions + 1), "1001 questions"},
        {"9999 lines", withLines(qav::kLineTableSize - 1), nullptr},
        {"10000 lines", withLines(qav::kLineTableSize), "10000 lines"},
    };
    for (const Case& c : cases) {
        const auto error = ErrorOf([&] { qav::ComposeBankLines(c.bank); });
        if (!c.refusal) {
            EXPECT_FALSE(error) << c.name << ": " << error->what();
            continue;
        }
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->info().Number, EINVAL) << c.name;
        EXPECT_TRUE(error->info().Description.contains(c.refusal)) << c.name << ": " << error->what();
    }
}

TEST(BankWriter, RefusesAFileLargerThanTheProgramReads)
{
    const std::vector<qav::ClearLine> lines = qav::ComposeBankLines(SampleBank());
    const qsizetype size = Written(SampleBank()).size();
    EXPECT_EQ(qav::EncipherBankLines(lines, PassPhrase(), size).size(), size);
    const auto error = ErrorOf([&] { qav::EncipherBankLines(lines, PassPhrase(), size - 1); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->info().Number, EINVAL);
    EXPECT_TRUE(error->info().Description.contains("larger than")) << error->what();
}

TEST(BankWriter, RefusesATitleTheMenusCouldNotList)
{
    // 4094 characters fill the title's cipher text to the bound: 8 KiB
    // enciphered, the 4-byte length and two bytes per character.
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.qst");
    for (const int length : {4094, 4095}) {
        BankContent bank = SampleBank();
        bank.Title = QStringLiteral("QAV Demo ") + QString(length - 9, u'x');
        QByteArray bytes;
        const auto error = ErrorOf([&] { bytes = Written(bank); });
        if (length == 4094) {
            ASSERT_FALSE(error) << error->what();
            ASSERT_TRUE(WriteFile(path, bytes));
            EXPECT_EQ(qav::GetTitle(path, PassPhrase()), bank.Title);
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->info().Number, EINVAL);
            EXPECT_TRUE(error->info().Description.contains("too long")) << error->what();
        }
    }
}

TEST(BankWriter, ReadBackCatchesAFileThatLoadsOtherwise)
{
    const BankContent bank = SampleBank();
    BankContent otherAnswer = bank;
    otherAnswer.Questions[1].Answer = "c";
    BankContent badAnswer = bank;
    badAnswer.Questions[1].Answer = "cd";
    QList<QByteArray> lines = LinesOf(Written(bank));
    const QByteArray lastDropped = Join(lines.mid(0, lines.size() - 7));  // its seven lines
    lines[5] = "#12G4";
    const QByteArray undecipherable = Join(lines);

    struct Case {
        const char* name;
        QByteArray bytes;
        int number;
    } const cases[] = {
        {"another answer", Written(otherAnswer), ENOTRECOVERABLE},
        {"a corrupt answer", Written(badAnswer), ENOTRECOVERABLE},
        {"the last question missing", lastDropped, ENOTRECOVERABLE},
        {"an undecipherable line", undecipherable, EBADMSG},
    };
    for (const Case& c : cases) {
        const auto error = ErrorOf([&] { qav::CheckBankReadsBack(c.bytes, bank, PassPhrase()); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->info().Number, c.number) << c.name << ": " << error->what();
    }
}

}  // namespace
