// The question-file loader: line table, header, roles, joins, limits and the
// failures a window reports.
#include "BankFixture.h"

#include "questionbank/RijndaelCipher.h"
#include "questionbank/PassPhraseSetting.h"
#include "questionbank/QuestionFileLoader.h"
#include "questionbank/TitleMarkers.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

using namespace qavtest;
using qav::QuestionBank;
using qav::QuestionFileError;

// The result of one load as the tests use it: the bank, its report and how many times the loader
// called the slot callback. Indexing forwards to Bank.Question, which gives an empty record for
// numbers the bank does not hold, so l[0] and out-of-range reads are safe.
struct Loaded {
    QuestionBank Bank;
    qav::LoadReport Report;
    int Slots = 0;
    const qav::QuestionRecord& operator[](int i) const { return Bank.Question(i); }
};

// Loads in-memory file bytes with PassPhrase() from the included helpers. The Bank is moved out of
// the returned LoadedBank and the Report is copied. Slots counts every callback: the seven-line
// smallest bank gives 8.
Loaded Load(const QByteArray& bytes)
{
    Loaded loaded;
    qav::LoadedBank read = qav::LoadQuestionData(bytes, PassPhrase(), [&] { ++loaded.Slots; });
    loaded.Bank = std::move(read.Bank);
    loaded.Report = read.Report;
    return loaded;
}

// Catches only QuestionFileError and returns a copy of it. Any other exception escapes and fails
// the test, and nullopt means the call returned normally.
std::optional<QuestionFileError> ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const QuestionFileError& e) {
        return e;
    }
    return std::nullopt;
}

// Cipher text of a hand-made frame: lengthField, then zero fill, enciphered
// block by block as the encoder does; frames the encoder never writes.
QByteArray Frame(qint32 lengthField, int blocks = 1)
{
    // The key is the first 16 pass phrase characters as UTF-16LE bytes, low byte first: 32 bytes
    // for a phrase that long. This is the layout the cipher-text tests show EncryptString uses, so
    // only those 16 characters count.
    std::vector<std::uint8_t> key;
    for (const QChar c : PassPhrase().left(16)) {
        key.push_back(std::uint8_t(c.unicode()));
        key.push_back(std::uint8_t(c.unicode() >> 8));
    }
    qav::RijndaelCipher cipher;
    cipher.ExpandKey(8, 8, key);
    std::vector<std::uint8_t> frame(size_t(32 * blocks), 0);
    // Stores the length field little-endian in bytes 0 to 3. The cast to quint32 keeps the shifts
    // defined for negative fields: Frame(-1) stores FF FF FF FF and Frame(29) stores 1D 00 00 00.
    for (int i = 0; i < 4; ++i)
        frame[size_t(i)] = std::uint8_t(quint32(lengthField) >> (8 * i));
    // Each 32-byte block is enciphered on its own with no chaining. So in Frame(1000, 2) the
    // second block holds only enciphered zero fill.
    for (int b = 0; b < blocks; ++b)
        cipher.Encrypt(std::span(frame).subspan(size_t(32 * b), 32));
    // HexFromBytes writes upper-case digits. They become Latin-1 bytes so the line can be joined
    // into file data next to the helpers' lines.
    return qav::HexFromBytes(frame).toLatin1();
}

TEST(QuestionBankTest, AQuestionNumberTheBankDoesNotHoldIsAnEmptyRecord)
{
    const QuestionBank bank(QStringLiteral("intro"), {{"q1", "e1", "a"}, {"q2", "e2", "b"}});
    EXPECT_EQ(bank.Count(), 2);
    EXPECT_EQ(bank.Question(2).Question, "q2");
    for (const int number : {0, 3, -1, 1000})
        EXPECT_TRUE(bank.Question(number).Question.isEmpty() && bank.Question(number).Answer.isEmpty()) << number;
    // Subset takes the numbers in the order given and skips 7, which the two-record bank does not
    // hold, so {2, 7, 1} gives q2 then q1. It carries its own intro rather than the source bank's.
    const QuestionBank subset = bank.Subset({2, 7, 1}, QStringLiteral("its own"));
    ASSERT_EQ(subset.Count(), 2);
    EXPECT_EQ(subset.Question(1).Question, "q2");
    EXPECT_EQ(subset.Question(2).Question, "q1");
    EXPECT_EQ(subset.Intro(), "its own");
}

TEST(TitleMarkers, MatchInAnyCaseAndIndependently)
{
    struct Case {
        const char* title;
        bool exam;
        bool quiz;
    } const cases[] = {
        {"QAV Demo Practice Exam", true, false},
        {"practice qav demo", true, false},
        {"DOMAIN DEMO Quiz 1", false, true},
        {"QAV Demo and Domain Demo", true, true},
        {"qavdemo / domain-demo", false, false},
        {"", false, false},
    };
    // Matching ignores case, and one title may carry both markers. The run-together "qavdemo" and
    // the hyphenated "domain-demo" forms match neither marker.
    for (const Case& c : cases) {
        EXPECT_EQ(qav::IsExamTitle(c.title), c.exam) << c.title;
        EXPECT_EQ(qav::IsQuizTitle(c.title), c.quiz) << c.title;
    }
}

TEST(PassPhraseSetting, DefaultUnlessTheSettingsFileNamesOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        std::optional<QByteArray> content;  // nullopt: no file
        QString expected;
    } const cases[] = {
        {"absent.conf", std::nullopt, qav::DefaultPassPhrase()},
        {"other-key.conf", "[QuestionBank]\nOther=1\n", qav::DefaultPassPhrase()},
        {"plain.conf", "[QuestionBank]\nPassPhrase=R#4tuv&Gm2!pWk9*bNe%\n", "R#4tuv&Gm2!pWk9*bNe%"},
        {"quoted.conf", "[QuestionBank]\nPassPhrase=\"a;b, c#%&!\"\n", "a;b, c#%&!"},
        {"list.conf", "[QuestionBank]\nPassPhrase=x,y\n", "x,y"},
    };
    // A missing file or a missing key both fall back to the default. A quoted value loses its
    // quotes, and "x,y" comes back as one string with its comma rather than as a list.
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        // Only cases with content write a file, so "absent.conf" names a path that never exists in
        // the fresh directory.
        if (c.content) {
            ASSERT_TRUE(WriteFile(path, *c.content));
        }
        EXPECT_EQ(qav::ReadPassPhraseSetting(path), c.expected) << c.name;
    }
}

TEST(PassPhraseSetting, ValueWrittenByQSettingsReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qav-demo.conf");
    // The value holds quotes, a backslash, a semicolon, a comma, percent and hash signs and a
    // space. QSettings must quote or escape these when writing INI, and ReadPassPhraseSetting has
    // to undo exactly that.
    const QString pass = QStringLiteral("#4;t%u&v!G,m2 *\"x\\");
    {
        // The inner scope destroys the QSettings object, which writes its pending change to the
        // file before it is read back.
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("QuestionBank/PassPhrase", pass);
    }
    EXPECT_EQ(qav::ReadPassPhraseSetting(path), pass);
}

TEST(Loader, SmallestBankFillsRecordOneAndTheIntro)
{
    const Loaded l = Load(Join(Header() + Question("Q", "E", "c")));
    EXPECT_FALSE(l.Report.Corrupt);
    EXPECT_EQ(l.Bank.Count(), 1);
    // The three intro lines are joined with a blank line between them, CR LF twice. The title line
    // does not appear in the intro when intro lines follow it.
    EXPECT_EQ(l.Bank.Intro(), "i1\r\n\r\ni2\r\n\r\ni3");
    EXPECT_EQ(l[1].Question, "Q");
    EXPECT_EQ(l[1].Explanation, "E");
    EXPECT_EQ(l[1].Answer, "c");
    // Record 0 stays empty; numbering starts at 1.
    EXPECT_EQ(l[0].Question, "");
    EXPECT_EQ(l.Slots, 8);  // seven lines and the empty slot after them
}

TEST(Loader, LineEndsAndEmptyLinesChangeNothing)
{
    const QList<QByteArray> lines = Header() + Question("Q1", "E1", "a") + Question("Q2", "E2", "b");
    // The CR LF-joined file is the reference; every variant below must give the same two records
    // and the same intro.
    const Loaded reference = Load(Join(lines));
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"LF", Join(lines, "\n")},
        {"lone CR", Join(lines, "\r")},
        {"no final line end", Join(lines).chopped(2)},
        {"empty lines everywhere after the title",
         Join({lines[0], "", lines[1], "", "", lines[2], lines[3], "", lines[4], "", lines[5], lines[6], "",
               lines[7], lines[8], lines[9], "", ""})},
        {"mixed ends and empty lines", lines[0] + "\r" + lines[1] + "\n\r\n" + lines[2] + "\r\r" +
                                           Join(lines.mid(3), "\n") + "\r\n"},
    };
    // LF, lone CR, CR LF and a missing final end all split lines the same way. Empty lines after
    // the title are skipped wherever they fall, including the doubled "\r\r" and the trailing
    // pair.
    for (const Case& c : cases) {
        const Loaded l = Load(c.bytes);
        EXPECT_EQ(l.Bank.Count(), 2) << c.name;
        EXPECT_FALSE(l.Report.Corrupt) << c.name;
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(l[i].Question, reference[i].Question) << c.name;
            EXPECT_EQ(l[i].Explanation, reference[i].Explanation) << c.name;
            EXPECT_EQ(l[i].Answer, reference[i].Answer) << c.name;
        }
        EXPECT_EQ(l.Bank.Intro(), reference.Bank.Intro()) << c.name;
    }
}

TEST(Loader, ContinuationLinesJoinByRole)
{
    // Marked lines open question, explanation and answer in turn, and a plain line continues the
    // current role. The plain line before any question stays out of record 1, and the plain line
    // after the answer does not extend the answer.
    const Loaded l = Load(Join(Header() + QList<QByteArray>{
        Plain("before any question"),
        Marked("Q"), Plain("q2"), Plain("q3"),
        Marked("E"), Plain("e2"), Plain("e3"),
        Marked("a"), Plain("after the answer"),
        Marked("Q2"), Marked("E2"), Marked("b")}));
    ASSERT_EQ(l.Bank.Count(), 2);
    // Question continuations join with one CR LF, explanation continuations with a blank line
    // between them, as the intro does.
    EXPECT_EQ(l[1].Question, "Q\r\nq2\r\nq3");
    EXPECT_EQ(l[1].Explanation, "E\r\n\r\ne2\r\n\r\ne3");
    EXPECT_EQ(l[1].Answer, "a");
    EXPECT_EQ(l[2].Question, "Q2");
}

TEST(Loader, TrimsSpacesOnlyAtBothEnds)
{
    const Loaded l = Load(Join(Header() + QList<QByteArray>{
        Marked("  Q "), Plain("q2  "), Marked("\tE "), Marked(" c  ")}));
    // Trimming applies to the two ends of the joined text and only to spaces. The space after "Q"
    // is inside the joined text and survives, and the tab before E is kept.
    EXPECT_EQ(l[1].Question, "Q \r\nq2");
    EXPECT_EQ(l[1].Explanation, "\tE");
    // The answer " c  " trims to one character, so the bank is not flagged.
    EXPECT_EQ(l[1].Answer, "c");
    EXPECT_FALSE(l.Report.Corrupt);
}

TEST(Loader, NoExplanationBecomesTheCorrectAnswerSentence)
{
    // Explanations that trim to exactly "<br><br>" count as missing and get the sentence.
    // "<br><br>x" is real text and is kept. The answer in the sentence is trimmed too: " d " gives
    // "d".
    const Loaded l = Load(Join(Header() + Question("Q1", " <br><br> ", "b") + Question("Q2", "<br><br>x", "c") +
                               Question("Q3", "<br><br>", " d ")));
    EXPECT_EQ(l[1].Explanation, "The correct answer is b.<br><br>");
    EXPECT_EQ(l[2].Explanation, "<br><br>x");
    EXPECT_EQ(l[3].Explanation, "The correct answer is d.<br><br>");
}

TEST(Loader, ExplanationAndAnswerCarryOverToAQuestionWithoutThem)
{
    // A question with neither explanation nor answer inherits both from the record before it. Here
    // the inherited explanation is the sentence generated for answer a.
    const Loaded l = Load(Join(Header() + Question("Q1", "<br><br>", "a") + QList<QByteArray>{Marked("Q2")}));
    ASSERT_EQ(l.Bank.Count(), 2);
    EXPECT_EQ(l[2].Question, "Q2");
    EXPECT_EQ(l[2].Explanation, "The correct answer is a.<br><br>");
    EXPECT_EQ(l[2].Answer, "a");

    // With an explanation of its own but no answer, Q2 keeps E2 and inherits only answer a.
    const Loaded m = Load(Join(Header() + Question("Q1", "E1", "a") + QList<QByteArray>{Marked("Q2"), Marked("E2")}));
    EXPECT_EQ(m[2].Explanation, "E2");
    EXPECT_EQ(m[2].Answer, "a");
}

TEST(Loader, AnswerNotOneCharacterMakesTheBankCorruptButLoaded)
{
    // A one-byte message is no character: an empty answer.
    for (const QByteArray& answer : {Marked("ab"), Marked("  "), '#' + Frame(1)}) {
        // Each bad answer sits on record 2. Record 1 still loads intact and both records count, so
        // the flag marks the bank without dropping anything.
        const Loaded l = Load(Join(Header() + Question("Q1", "E1", "a") +
                                   QList<QByteArray>{Marked("Q2"), Marked("E2"), answer}));
        EXPECT_TRUE(l.Report.Corrupt) << answer.constData();
        EXPECT_TRUE(l.Report.BadAnswerLength);
        EXPECT_EQ(l.Bank.Count(), 2);
        EXPECT_EQ(l[1].Answer, "a");
    }
}

TEST(Loader, MarkAndPlainFormsOfOneCipherTextDecipherAlike)
{
    QList<QByteArray> lines = Header() + Question("Q", "E", "a");
    const Loaded plain = Load(Join(lines));
    // Index 2 is the second header line after the title. Putting the mark in front of a header
    // line does not change its clear text.
    lines[2] = '#' + lines[2];
    const Loaded marked = Load(Join(lines));
    EXPECT_EQ(marked.Bank.Intro(), plain.Bank.Intro());
    EXPECT_EQ(marked.Bank.Intro(), "i1\r\n\r\ni2\r\n\r\ni3");
}

TEST(Loader, ShortHeaderLeavesTheLastHeaderTextInTheIntro)
{
    // With only the title, the title becomes the intro. With two header lines after it, those two
    // form the intro and the title drops out.
    EXPECT_EQ(Load(Join({Plain("Title")})).Bank.Intro(), "Title");
    EXPECT_EQ(Load(Join({Plain("Title"), Plain("i1"), Plain("i2")})).Bank.Intro(), "i1\r\n\r\ni2");
    // Empty data gives no questions and no corruption flag, and one callback for the single empty
    // slot.
    const Loaded empty = Load(QByteArray());
    EXPECT_EQ(empty.Bank.Count(), 0);
    EXPECT_FALSE(empty.Report.Corrupt);
    EXPECT_EQ(empty.Slots, 1);
}

// Lines 1-6: header, question and explanation; then empty lines; then tail,
// whose last line ends line number total.
QByteArray LinesFile(int total, const QList<QByteArray>& tail)
{
    // Empty lines pad until header, Q, E and tail reach total lines: total 9999 with a one-line
    // tail adds 9992 empty lines. Nothing is padded when total is smaller than six plus the tail
    // size.
    QList<QByteArray> lines = Header() + QList<QByteArray>{Marked("Q"), Marked("E")};
    while (lines.size() + tail.size() < total)
        lines << QByteArray();
    return Join(lines + tail);
}

TEST(Loader, LineLimitKeepsTheLastLineInTheLastSlot)
{
    struct Case {
        int total;
        QList<QByteArray> tail;
        bool corrupt;
    } const cases[] = {
        {9999, {Marked("c")}, false},
        {10000, {Marked("c")}, true},
        // Lines 10000 and 10001 are overwritten before they are read.
        {10002, {Marked("lost"), Marked("lost too"), Marked("c")}, true},
        {10500, {"#not hex, but overwritten", Marked("c")}, true},
    };
    // In every case the last line, answer c, lands in the last slot. 9999 lines stay under the
    // limit, while 10000 already count as reaching it. PhysicalLines still counts every line,
    // 10500 included, and Slots equals kLineTableSize in all four cases.
    for (const Case& c : cases) {
        const Loaded l = Load(LinesFile(c.total, c.tail));
        // Nothing else is wrong in these files, so Corrupt and LineLimitReached go together.
        EXPECT_EQ(l.Report.Corrupt, c.corrupt) << c.total;
        EXPECT_EQ(l.Report.LineLimitReached, c.corrupt) << c.total;
        EXPECT_EQ(l.Report.PhysicalLines, c.total);
        EXPECT_EQ(l.Bank.Count(), 1) << c.total;
        EXPECT_EQ(l[1].Answer, "c") << c.total;
        EXPECT_EQ(l.Slots, qav::kLineTableSize) << c.total;
    }
}

TEST(Loader, QuestionsBeyondTheThousandthAreDroppedWhole)
{
    const QList<QByteArray> same = Question("Q", "E", "a");
    QList<QByteArray> lines = Header();
    // 999 copies of one question come first, then Q1000 with answer b, so record 1000 can be told
    // apart from the records before it.
    for (int i = 1; i < 1000; ++i)
        lines += same;
    lines += Question("Q1000", "E1000", "b");
    // Q1001 has continuations and Q1002 a two-character answer. Both are dropped whole, so
    // QuestionsBeyondLimit counts 2, and dd is never checked, which leaves BadAnswerLength unset.
    lines += QList<QByteArray>{Marked("Q1001"), Plain("q1001 more"), Marked("E1001"), Plain("e1001 more"),
                               Marked("c")};
    lines += Question("Q1002", "E1002", "dd");
    Loaded l = Load(Join(lines));
    EXPECT_TRUE(l.Report.Corrupt);
    EXPECT_EQ(l.Report.QuestionsBeyondLimit, 2);
    EXPECT_FALSE(l.Report.BadAnswerLength);
    EXPECT_EQ(l.Bank.Count(), 1000);
    // Questions() holds exactly 1000 entries, so nothing of the dropped questions is stored.
    ASSERT_EQ(l.Bank.Questions().size(), 1000u);
    EXPECT_EQ(l[999].Question, "Q");
    EXPECT_EQ(l[1000].Question, "Q1000");
    EXPECT_EQ(l[1000].Explanation, "E1000");
    EXPECT_EQ(l[1000].Answer, "b");
}

TEST(Loader, ClearTextOfAnOddFrameIsEmptyNotAFailure)
{
    const QByteArray valid = Plain("x");
    struct Case {
        const char* name;
        QByteArray cipher;
    } const cases[] = {
        {"31 bytes", valid.left(62)},
        {"33 bytes", valid + "00"},
        {"length field beyond the frame", Frame(29)},
        {"length field beyond two blocks", Frame(1000, 2)},
    };
    // 62 digits make 31 bytes and the added "00" makes 33; neither is a whole number of 32-byte
    // blocks. A field of 29 exceeds the 28 bytes one block has after it, and 1000 exceeds the 60
    // of two blocks. Each case yields an empty question without failing, and the record still
    // counts.
    for (const Case& c : cases) {
        const Loaded l = Load(Join(Header() + QList<QByteArray>{'#' + c.cipher, Marked("E"), Marked("a")}));
        EXPECT_EQ(l[1].Question, "") << c.name;
        EXPECT_EQ(l.Bank.Count(), 1) << c.name;
    }
}

TEST(Loader, UndecipherableLineFailsInDecryptStringNamingTheLine)
{
    const QByteArray valid = Plain("x");
    struct Case {
        const char* name;
        QByteArray line;
        int at;  // where the line goes, and the number to be named
    } const cases[] = {
        {"mark alone", "#", 5},
        {"not hex", '#' + valid.left(10) + 'G' + valid.mid(11), 6},
        {"odd digit count", '#' + valid.chopped(1), 5},
        {"blank", " ", 7},
        {"8-bit character", "\xC3\xA9", 5},
        {"header line", valid.left(20) + "-", 2},
        {"length field zero", '#' + Frame(0), 5},
        {"length field negative", Frame(-1), 6},
    };
    for (const Case& c : cases) {
        QList<QByteArray> lines = Header() + Question("Q", "E", "a");
        // Inserting at index at - 1 puts the line on physical line at, so the message must name
        // that number, whether it falls in the header, the intro or a question.
        lines.insert(c.at - 1, c.line);
        const auto error = ErrorOf([&] { Load(Join(lines)); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Site().Procedure, "DecryptString()") << c.name;
        // Every case expects EBADMSG, including zero and negative length fields, unlike a field
        // that merely overruns its frame. The lone space is not treated as an empty line, so it is
        // deciphered and fails.
        EXPECT_EQ(error->info().Number, EBADMSG) << c.name;
        EXPECT_TRUE(error->info().Description.contains(QStringLiteral("Line %1 ").arg(c.at)))
            << c.name << ": " << error->what();
    }
}

TEST(LoaderFiles, LoadsFromAPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.qst");
    ASSERT_TRUE(WriteFile(path, Join(Header() + Question("Q", "E", "a"))));
    int slotCount = 0;
    // LoadQuestionFile returns the same bank-and-report pair as the in-memory loader, and calls
    // the slot callback the same 8 times.
    const auto [bank, report] = qav::LoadQuestionFile(path, PassPhrase(), [&] { ++slotCount; });
    EXPECT_FALSE(report.Corrupt);
    EXPECT_EQ(bank.Count(), 1);
    EXPECT_EQ(bank.Question(1).Question, "Q");
    EXPECT_EQ(slotCount, 8);
}

TEST(LoaderFiles, FileThatCannotBeOpenedFailsInReadFile)
{
    QTemporaryDir dir;
    struct Case {
        QString path;
        int number;
    } const cases[] = {
        {dir.filePath("missing.qst"), ENOENT},
        {dir.path(), EISDIR},
    };
    for (const Case& c : cases) {
        // A missing file gives ENOENT and a directory gives EISDIR, both reported from ReadFile()
        // before any line is parsed.
        const auto error = ErrorOf([&] { qav::LoadQuestionFile(c.path, PassPhrase()); });
        ASSERT_TRUE(error) << c.path.toStdString();
        EXPECT_EQ(error->Site().Procedure, "ReadFile()");
        EXPECT_EQ(error->info().Number, c.number);
    }
}

TEST(LoaderFiles, GetTitleDeciphersThePhysicalFirstLineUntrimmed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.qst");
    const QByteArray title = Plain(" QAV Demo Exam  ");
    // After the title comes either an undecipherable "#ZZ" line, which GetTitle never reads
    // because it stops at the first line end, or LF, a lone CR or no end at all. The spaces around
    // the title come back untouched, though the loader trims record text.
    for (const QByteArray& rest : {QByteArray("\r\n#ZZ\r\n"), QByteArray("\n"), QByteArray("\r"), QByteArray()}) {
        ASSERT_TRUE(WriteFile(path, title + rest));
        EXPECT_EQ(qav::GetTitle(path, PassPhrase()), " QAV Demo Exam  ");
    }
}

TEST(LoaderFiles, GetTitleFailures)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::optional<QByteArray> content;  // nullopt: no file
        const char* procedure;
        int number;
    } const cases[] = {
        {"empty", QByteArray(), "GetTitle()", ENODATA},
        {"missing", std::nullopt, "GetTitle()", ENOENT},
        {"empty first line", "\r\n" + Plain("QAV Demo") + "\r\n", "DecryptString()", EBADMSG},
        {"marked first line", Marked("QAV Demo") + "\r\n", "DecryptString()", EBADMSG},
    };
    // An empty file fails in GetTitle with ENODATA, and a missing one fails there too with ENOENT,
    // not in ReadFile. An empty or marked first line reaches DecryptString and fails, so GetTitle
    // neither skips empty lines nor accepts a mark, as the loader does.
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        if (c.content) {
            ASSERT_TRUE(WriteFile(path, *c.content));
        }
        const auto error = ErrorOf([&] { qav::GetTitle(path, PassPhrase()); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Site().Procedure, c.procedure) << c.name;
        EXPECT_EQ(error->info().Number, c.number) << c.name;
    }
}

TEST(LoaderFiles, GetTitleStopsAtAFirstLineLongerThanAnyTitle)
{
    QTemporaryDir dir;
    const QByteArray hex = "0123456789ABCDEF";
    struct Case {
        const char* name;
        QByteArray content;
        QString linkTarget;  // when set, the file is a link to it instead
    } const cases[] = {
        {"first line of 50 MB", hex.repeated(50 * 1024 * 1024 / hex.size()) + "\r\n" + Plain("i1") + "\r\n", {}},
        {"one digit beyond the bound", QByteArray(qav::kMaxTitleCipherText + 1, 'A') + "\r\n", {}},
        {"no line end in a longer file", hex.repeated(qav::kMaxTitleCipherText / hex.size() + 1), {}},
        {"link to an endless device", {}, QStringLiteral("/dev/zero")},
    };
    // Each first line exceeds kMaxTitleCipherText digits: a huge digit run, all A's one past the
    // bound, an endless line with no line end, or a device that never ends. Only a GetTitle that
    // stops reading at the bound can fail all four with the same message.
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        if (c.linkTarget.isEmpty()) {
            ASSERT_TRUE(WriteFile(path, c.content));
        } else {
            ASSERT_TRUE(QFileInfo::exists(c.linkTarget));
            // The link makes the path open the device itself, so the read has no end of file to
            // stop at.
            ASSERT_TRUE(QFile::link(c.linkTarget, path));
        }
        const auto error = ErrorOf([&] { qav::GetTitle(path, PassPhrase()); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Site().Procedure, "DecryptString()") << c.name;
        EXPECT_EQ(error->info().Number, EBADMSG) << c.name;
        EXPECT_TRUE(error->info().Description.contains("longer than any title")) << c.name << ": " << error->what();
    }
}

TEST(LoaderFiles, GetTitleReadsATitleWhoseCipherTextFillsTheBound)
{
    // 8 KiB enciphered: the 4-byte length and 4094 UTF-16 characters.
    const QString title = QStringLiteral("QAV Demo ") + QString(4094 - 9, u'x');
    const QByteArray cipher = Plain(title);
    // 4 + 4094 × 2 = 8192 bytes, which is 256 blocks of 32, so no fill is added and the cipher
    // text is 16384 hex digits, exactly the bound.
    ASSERT_EQ(cipher.size(), qav::kMaxTitleCipherText);
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.qst");
    // A line of exactly the bound is accepted with no line end, with CR LF, or followed by a long
    // second part that GetTitle does not read.
    for (const QByteArray& rest : {QByteArray(), QByteArray("\r\n"), "\n" + Plain("i1").repeated(1000)}) {
        ASSERT_TRUE(WriteFile(path, cipher + rest));
        EXPECT_EQ(qav::GetTitle(path, PassPhrase()), title) << rest.size();
    }
}

TEST(LoaderFiles, ANamedPipeInTheQuestionsFolderFailsAtOnce)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.qst"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0666), 0);
    // Opening a FIFO for reading blocks until a writer opens it, and none ever does here. Both
    // calls must therefore refuse the pipe without waiting: the title read in GetTitle() and the
    // whole load in ReadFile(), both with EINVAL.
    for (const bool whole : {false, true}) {
        try {

            if (whole)
                qav::LoadQuestionFile(pipe, PassPhrase());
            else
                qav::GetTitle(pipe, PassPhrase());
            ADD_FAILURE() << "read a pipe";
        } catch (const qav::QuestionFileError& e) {
            EXPECT_EQ(e.info().Number, EINVAL);
            EXPECT_EQ(e.Site().Procedure, whole ? QStringLiteral("ReadFile()") : QStringLiteral("GetTitle()"));
        }
    }
}

TEST(LoaderFiles, AWrongPassPhraseIsNeverReadAsABank)
{
    const QByteArray bytes = Join(Header(QStringLiteral("QAV Demo")) + Question("Q", "E", "a"));
    // Either outcome passes: the wrongly keyed lines may throw from DecryptString, or decipher to
    // nothing. What must never happen is a bank with questions or the real intro text.
    try {
        const auto [bank, report] = qav::LoadQuestionData(bytes, QStringLiteral("another pass phrase"));
        // Lines that decipher to nothing leave no question behind.
        EXPECT_EQ(bank.Count(), 0);
        EXPECT_FALSE(bank.Intro().contains(QStringLiteral("i1")));
        (void)report;
    } catch (const qav::QuestionFileError& e) {
        EXPECT_EQ(e.Site().Procedure, QStringLiteral("DecryptString()"));
    }
}

TEST(LoaderFiles, AFileLargerThanAnyBankIsNotReadToItsEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qst"));
    const QByteArray bytes = Join(Header(QStringLiteral("QAV Demo")) + Question("Q", "E", "a"));
    ASSERT_TRUE(WriteFile(path, bytes));
    // The fourth argument is a size limit in bytes, and the empty braces leave the slot callback
    // unset. A file exactly as long as the limit loads, while one byte less fails with EFBIG in
    // ReadFile().
    EXPECT_NO_THROW(qav::LoadQuestionFile(path, PassPhrase(), {}, bytes.size()));
    try {
        qav::LoadQuestionFile(path, PassPhrase(), {}, bytes.size() - 1);
        ADD_FAILURE() << "read past the limit";
    } catch (const QuestionFileError& e) {
        EXPECT_EQ(e.info().Number, EFBIG);
        EXPECT_EQ(e.Site().Procedure, QStringLiteral("ReadFile()"));
    }
}

// Scoring reads only a bank's answers: the answer key agrees with the whole
// bank on every file the loader meets, the ones it refuses included.
TEST(AnswerKey, HoldsTheBanksAnswersAndReportAndRefusesWhatTheLoaderRefuses)
{
    const QByteArray valid = Plain("x");
    QList<QByteArray> full = Header();
    for (int i = 1; i <= 1001; ++i)
        full += Question(QStringLiteral("Q%1").arg(i), QStringLiteral("E%1").arg(i), QString(QChar(u'a' + i % 4)));
    struct Case {
        const char* name;
        QByteArray bytes;
    } const cases[] = {
        {"empty file", QByteArray()},
        {"header only", Join(Header())},
        {"short header", Join({Plain("Title"), Plain("i1")})},
        {"continuations", Join(Header() + QList<QByteArray>{Marked("Q"), Plain("q more"), Marked("E"), Plain("e more"),
                                                            Marked("b"), Plain("b more")})},
        {"carried over", Join(Header() + Question("Q1", "E1", "a") + QList<QByteArray>{Marked("Q2")})},
        {"bad answer length", Join(Header() + Question("Q1", "E1", "ab") + Question("Q2", "E2", " c "))},
        {"odd frames", Join(Header() + QList<QByteArray>{'#' + valid.left(62), '#' + Frame(29), '#' + Frame(1000, 2)})},
        {"beyond the thousandth", Join(full)},
        {"line limit", LinesFile(10500, {"#not hex, but overwritten", Marked("c")})},
        {"not hex in an explanation", Join(Header() + QList<QByteArray>{Marked("Q"), '#' + valid.left(10) + 'G' + valid.mid(11), Marked("a")})},
        {"odd digit count in a question", Join(Header() + QList<QByteArray>{'#' + valid.chopped(1), Marked("E"), Marked("a")})},
        {"8-bit character in the intro", Join(QList<QByteArray>{Plain("T"), "\xC3\xA9"} + Question("Q", "E", "a"))},
        {"length field zero in a continuation", Join(Header() + QList<QByteArray>{Marked("Q"), Frame(0), Marked("E"), Marked("a")})},
        {"length field negative in the title", Join(QList<QByteArray>{Frame(-1)} + Question("Q", "E", "a"))},
        {"mark alone", Join(Header() + QList<QByteArray>{"#"} + Question("Q", "E", "a"))},
    };
    // Each case is loaded both ways. If either load throws, both must throw with the same
    // procedure, number and full description, so the answer key has to reject the same line even
    // where that line holds no answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Optional because a load that throws leaves no value.
        std::optional<qav::LoadedBank> whole, key;
        const auto wholeError = ErrorOf([&] { whole = qav::LoadQuestionData(c.bytes, PassPhrase()); });
        const auto keyError = ErrorOf([&] { key = qav::LoadAnswerKeyData(c.bytes, PassPhrase()); });
        ASSERT_EQ(bool(wholeError), bool(keyError));
        if (wholeError) {
            EXPECT_EQ(keyError->Site().Procedure, wholeError->Site().Procedure);
            EXPECT_EQ(keyError->info().Number, wholeError->info().Number);
            EXPECT_EQ(keyError->info().Description, wholeError->info().Description);
            continue;
        }
        // Per record only answers are compared, since the key is not checked for question or
        // explanation text. The count and every report field must match exactly.
        ASSERT_EQ(key->Bank.Count(), whole->Bank.Count());
        for (int q = 1; q <= whole->Bank.Count(); ++q)
            EXPECT_EQ(key->Bank.Question(q).Answer, whole->Bank.Question(q).Answer) << q;
        EXPECT_EQ(key->Report.Corrupt, whole->Report.Corrupt);
        EXPECT_EQ(key->Report.LineLimitReached, whole->Report.LineLimitReached);
        EXPECT_EQ(key->Report.QuestionsBeyondLimit, whole->Report.QuestionsBeyondLimit);
        EXPECT_EQ(key->Report.BadAnswerLength, whole->Report.BadAnswerLength);
        EXPECT_EQ(key->Report.PhysicalLines, whole->Report.PhysicalLines);
    }
}

}  // namespace
