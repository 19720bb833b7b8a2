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

// Every limit case below is built from this question, so each one adds a known number of lines:
// one line of text, four one-line choices a to d, the given answer and one line of explanation.
BankQuestion SimpleQuestion(const QString& text, const QString& answer)
{
    return BankQuestion{{text}, {{"A"}, {"B"}, {"C"}, {"D"}}, answer, {"Because."}};
}

// Two questions, each exercising a different loader behaviour. The first has a two-line text, a
// two-line choice b padded with blanks, and a two-line explanation. The second has no explanation,
// so the loader fills in its own. The title's outer blanks are kept: GetTitle returns them
// unchanged.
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

// Encipher is called without a size bound, so whatever default bound it has applies here.
QByteArray Written(const BankContent& bank)
{
    return qav::EncipherBankLines(qav::ComposeBankLines(bank), PassPhrase());
}

// The lines of written bytes, without their CR LF.
QList<QByteArray> LinesOf(const QByteArray& bytes)
{
    // Splitting on LF leaves an empty piece after the final CR LF, and removeLast drops it. For
    // example, "X\r\nY\r\n" splits to "X\r", "Y\r", "" and ends as "X", "Y". The bytes must end
    // with CR LF, or the last real line would be lost.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();  // after the final line end
    for (QByteArray& line : lines)
        line.chop(1);  // the CR
    return lines;
}

// Only a QavError is caught, and a copy of it is returned. Any other exception passes through and
// fails the test.
std::optional<qav::QavError> ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const qav::QavError& e) {
        return e;
    }
    return std::nullopt;
}

// In the loaded question, the choices are appended to its text as "<br>letter. text", with a
// choice's later lines on lines of their own. The padded " B1 " reads back as "B1". Intro parts
// and explanation lines are joined with a blank CR LF line.
TEST(BankWriter, WhatIsWrittenIsWhatTheProgramReads)
{
    const BankContent bank = SampleBank();
    const QByteArray bytes = Written(bank);
    // CheckBankReadsBack throws on any difference, so no error means the bytes load as the bank
    // that was composed.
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

TEST(BankWriter, QuestionsOfEveryKindReadBackAsWritten)
{
    BankContent bank = SampleBank();
    // Choices are filled from index 0, so the slots after the given ones stay empty; the hint
    // defaults to None.
    const auto question = [](QStringList choices, QString answer, qav::QuestionKind kind,
                             qav::ChooseHint hint = qav::ChooseHint::None) {
        BankQuestion q{{"Q"}, {}, answer, {}, kind, hint};
        for (qsizetype i = 0; i < choices.size(); ++i)
            q.Choices[i] = QStringList{choices[i]};
        return q;
    };
    // Only a one-right question with an answer among a to d gets a bare answer line, "c", and the
    // loader reads it as four choices even though only three were given. Every other question gets
    // a tagged "qav:2" line that states its kind, choice count, key and hint.
    const struct {
        BankQuestion question;
        const char* answerLine;
        int choices;  // as the loader reads them
        const char* explanation;
    } cases[] = {
        {question({"A", "B", "C"}, "c", qav::QuestionKind::OneRight), "c", 4, "The correct answer is c.<br><br>"},
        {question({"A", "B", "C", "D", "E"}, "e", qav::QuestionKind::OneRight), "qav:2 kind=one choices=5 key=e", 5,
         "The correct answer is e.<br><br>"},
        {question({"True", "False"}, "b", qav::QuestionKind::TrueFalse), "qav:2 kind=truefalse choices=2 key=b", 2,
         "The correct answer is b.<br><br>"},
        {question({"A", "B", "C", "D", "E", "F"}, "bf", qav::QuestionKind::SeveralRight, qav::ChooseHint::Count),
         "qav:2 kind=several choices=6 key=bf hint=count", 6, "The correct answers are b and f.<br><br>"},
        {question({"A", "B", "C"}, "abc", qav::QuestionKind::SeveralRight, qav::ChooseHint::All),
         "qav:2 kind=several choices=3 key=abc hint=all", 3, "The correct answers are a, b and c.<br><br>"},
        {question({"A", "B"}, "a", qav::QuestionKind::SeveralRight), "qav:2 kind=several choices=2 key=a", 2,
         "The correct answer is a.<br><br>"},
    };
    bank.Questions.clear();
    for (const auto& c : cases)
        bank.Questions.push_back(c.question);
    const std::vector<qav::ClearLine> lines = qav::ComposeBankLines(bank);
    // Marked lines are question, explanation and answer in turn.
    std::vector<QString> answerLines;
    // The count rises only on marked lines, because && skips the increment otherwise. The third,
    // sixth and so on are the answer lines, so six questions give six entries.
    int marked = 0;
    for (const qav::ClearLine& line : lines)
        if (line.Marked && ++marked % 3 == 0)
            answerLines.push_back(line.Text);
    const QByteArray bytes = qav::EncipherBankLines(lines, PassPhrase());
    EXPECT_FALSE(ErrorOf([&] { qav::CheckBankReadsBack(bytes, bank, PassPhrase()); }));
    const auto [loaded, report] = qav::LoadQuestionData(bytes, PassPhrase());
    EXPECT_FALSE(report.Corrupt);
    EXPECT_EQ(report.UnreadableAnswers, 0);
    ASSERT_EQ(loaded.Count(), int(std::size(cases)));
    for (int i = 0; i < loaded.Count(); ++i) {
        const auto& c = cases[i];
        const qav::QuestionRecord& read = loaded.Question(i + 1);
        EXPECT_EQ(answerLines[size_t(i)], c.answerLine) << i;
        EXPECT_EQ(read.Answer, c.question.Answer) << i;
        EXPECT_EQ(read.Kind, c.question.Kind) << i;
        EXPECT_EQ(read.Hint, c.question.Hint) << i;
        EXPECT_EQ(read.ChoiceCount, c.choices) << i;
        EXPECT_EQ(read.Explanation, c.explanation) << i;
    }
}

// Each tagged line tried here is one the writer never composes. One has another version number.
// The others pair kind, choice count, key or hint in ways that disagree: seven choices, two keys
// for kind one, three choices for true or false, hint "some", a hint on kind one, an unknown kind.
TEST(BankWriter, AnAnswerLineOfAnotherVersionIsCountedNeverRead)
{
    std::vector<qav::ClearLine> lines = qav::ComposeBankLines(SampleBank());
    for (const char* line : {"qav:3 kind=one choices=5 key=e", "qav:2 kind=one choices=4 key=d",
                             "qav:2 kind=several choices=7 key=ag", "qav:2 kind=one choices=5 key=ea",
                             "qav:2 kind=truefalse choices=3 key=a", "qav:2 kind=several choices=5 key=ac hint=some",
                             "qav:2 kind=one choices=5 key=e hint=count", "qav:2 kind=ranking choices=5 key=e"}) {
        // The last clear line is question 2's answer line, since the answer comes last in each
        // question's lines.
        lines.back().Text = QString::fromLatin1(line);
        const auto [loaded, report] = qav::LoadQuestionData(qav::EncipherBankLines(lines, PassPhrase()), PassPhrase());
        // The loader counts the line as unreadable and leaves that answer empty, while question 1
        // still reads normally.
        EXPECT_EQ(report.UnreadableAnswers, 1) << line;
        EXPECT_EQ(loaded.Question(2).Answer, QString()) << line;
        EXPECT_EQ(loaded.Question(1).Answer, QStringLiteral("b")) << line;
    }
}

TEST(BankWriter, BytesAreOneCipherLinePerClearLineEachEndedByCrLf)
{
    // The lines mix marked and unmarked, plain text, a character outside ASCII, and markup.
    const std::vector<qav::ClearLine> lines = {
        {false, "plain"}, {true, "marked"}, {false, "caf\u00e9 <br>"}, {true, "a"}};
    const QByteArray bytes = qav::EncipherBankLines(lines, PassPhrase());
    const QList<QByteArray> written = LinesOf(bytes);
    ASSERT_EQ(written.size(), qsizetype(lines.size()));
    // All three counts equal the line count, so CR and LF occur only as the pair that ends each
    // line, never inside the cipher text.
    EXPECT_EQ(bytes.count("\r\n"), written.size());
    EXPECT_EQ(bytes.count('\r'), written.size());
    EXPECT_EQ(bytes.count('\n'), written.size());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    for (size_t i = 0; i < lines.size(); ++i) {
        const QByteArray& line = written[qsizetype(i)];
        // A marked line is '#' followed by the cipher text. An unmarked line is the cipher text
        // alone. Either way, the cipher is uppercase hex that DecryptString turns back into the
        // clear text.
        EXPECT_EQ(line.startsWith('#'), lines[i].Marked) << i;
        const QByteArray hex = lines[i].Marked ? line.mid(1) : line;
        EXPECT_EQ(hex, hex.toUpper()) << i;
        EXPECT_EQ(qav::DecryptString(QString::fromLatin1(hex), PassPhrase()), lines[i].Text) << i;
    }
}

TEST(BankWriter, RefusesABankBeyondTheLimitsOfTheFormat)
{
    // Builds a bank of count copies of the same simple question.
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
        // Each refusal is a piece that the error's description must contain.
        const char* refusal;  // nullptr: written
    } const cases[] = {
        {"title of blanks", [] { BankContent b = SampleBank(); b.Title = "  "; return b; }(), "the title is empty"},
        {"two choices", [&] { BankContent b = withChoices({{"A"}, {"B"}, {}, {}}); b.Questions[1].Answer = "b"; return b; }(), nullptr},
        {"an answer past two choices", withChoices({{"A"}, {"B"}, {}, {}}), "the answer \"d\" is not the letter of its choices, a to b"},
        {"one choice", withChoices({{"A"}, {}, {}, {}}), "question 2: a question has two to six choices"},
        {"six choices", withChoices({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}}), nullptr},
        {"an answer past the choices", [] { BankContent b = SampleBank(); b.Questions[1].Answer = "e"; return b; }(),
         "question 2: the answer \"e\" is not the letter of its choices, a to d"},
        {"two answers to a question of one", [] { BankContent b = SampleBank(); b.Questions[1].Answer = "ab"; return b; }(),
         "question 2: the answer \"ab\""},
        {"true or false of four choices",
         [] { BankContent b = SampleBank(); b.Questions[1].Kind = qav::QuestionKind::TrueFalse; return b; }(),
         "question 2: a true or false question has two choices"},
        {"a choice after an empty one", withChoices({{"A"}, {"B"}, {}, {"D"}}), "question 2: a question has two"},
        {"1000 questions", withQuestions(qav::kMaxQuestions), nullptr},
        {"1001 questions", withQuestions(qav::kMaxQuestions + 1), "1001 questions"},
        {"9999 lines", withLines(qav::kLineTableSize - 1), nullptr},
        {"10000 lines", withLines(qav::kLineTableSize), "10000 lines"},
    };
    // A refusal is a QavError with EINVAL. gtest streams error->what() only when the expectation
    // fails, which is exactly when the error is set.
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

// The third argument bounds the output size and is inclusive: the exact size of the written bank
// passes, and one byte less is refused with EINVAL.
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
        // "QAV Demo " is nine characters, so the title is exactly length characters long.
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

// All four files load in some form. Read-back refuses every one: the first three differ from the
// bank and give ENOTRECOVERABLE, and the undecipherable one gives EBADMSG.
TEST(BankWriter, ReadBackCatchesAFileThatLoadsOtherwise)
{
    const BankContent bank = SampleBank();
    BankContent otherAnswer = bank;
    otherAnswer.Questions[1].Answer = "c";
    // An answer line of two letters, which no author's bank is written with.
    std::vector<qav::ClearLine> badAnswerLines = qav::ComposeBankLines(bank);
    badAnswerLines.back().Text = QStringLiteral("cd");
    QList<QByteArray> lines = LinesOf(Written(bank));
    // Question 2 takes seven lines: its text, four choices, the explanation and the answer.
    // Keeping all but the last seven drops exactly that question.
    const QByteArray lastDropped = Join(lines.mid(0, lines.size() - 7));  // its seven lines
    // 'G' lies outside the uppercase hex of cipher lines. Putting it on a marked line past the
    // four-line header makes a line that cannot be deciphered.
    lines[5] = "#12G4";
    const QByteArray undecipherable = Join(lines);

    struct Case {
        const char* name;
        QByteArray bytes;
        int number;
    } const cases[] = {
        {"another answer", Written(otherAnswer), ENOTRECOVERABLE},
        {"a corrupt answer", qav::EncipherBankLines(badAnswerLines, PassPhrase()), ENOTRECOVERABLE},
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
