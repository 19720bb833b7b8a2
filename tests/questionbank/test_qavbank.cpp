// The authoring tool, run as the separate program it is.
#include "BankFixture.h"

#include "questionbank/QuestionFileLoader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace qavtest;

// Result of one run of the tool: exit code, raw standard output, and standard error decoded as
// UTF-8. The default of -1 marks a run that never started or did not exit normally, so no expected
// exit code of 0, 1, 2 or 3 can match it.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the tool at the compile-time path QAVBANK_PATH with the given arguments, feeds input to its
// standard input and waits up to sixty seconds. A run that did not exit normally reports -1
// whatever exit code Qt holds for it.
ToolRun Qavbank(const QStringList& args, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(QAVBANK_PATH), args);
    if (!process.waitForStarted())
        return {};
    // Closing the write channel right after writing lets a command that reads standard input see
    // where it ends; with the default empty input it sees the end at once.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

class QavbankTool : public ::testing::Test {
protected:
    // Each test writes its sources and banks into this fresh temporary directory, which goes away
    // with the fixture; without it no path below is usable, so the test stops here.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Writes text to a file of the temporary directory and returns its path. A failed write is
    // recorded but not fatal, so the caller still gets the path and the tool's own error shows in
    // the run that follows.
    QString Source(const QString& name, const QByteArray& text) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(WriteFile(path, text));
        return path;
    }

    // Builds source into a bank and dumps it; the dump's JSON object.
    QJsonObject BuildAndDump(const QString& source, const QStringList& extra = {})
    {
        // The bank goes into the subdirectory out, which nothing creates beforehand, so a passing
        // build also shows that the tool makes the output's directory. Every call overwrites this
        // same file, and a test may later use the last bank built here.
        const QString bank = Path("out/bank.qst");
        const ToolRun build = Qavbank(QStringList{"build", source, "-o", bank} + extra);
        EXPECT_EQ(build.exitCode, 0) << build.err.toStdString();
        const ToolRun dump = Qavbank({"dump", bank});
        EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        // Checking the parse error keeps a dump that is not JSON from passing as an empty object;
        // on failure the raw dump is printed.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(dump.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << dump.out.constData();
        return doc.object();
    }

    // Owns the temporary directory; every path from Path() lies inside it.
    QTemporaryDir dir_;
};

// The bank source format as the tool reads it: lines starting with ";" are comments, a directive
// may continue over the lines that follow, "@@" gives a text line beginning with one "@", and the
// answer letter may be upper case. The second question has no @explanation, so the tool writes
// one.
const QByteArray kSource =
    "; a comment\n"
    "@title QAV Demo Sample \"Exam\"\n"
    "@intro <b>Intro</b> first\n"
    "paragraph, joined\n"
    "\n"
    "@intro Second\n"
    "@intro Third\n"
    "@question First line\n"
    "second line\n"
    "@@ starts with an at sign\n"
    "@a A1\n"
    "@b B1\n"
    "more of b\n"
    "@c C1\n"
    "@d D1\n"
    "@answer B\n"
    "@explanation E1\n"
    "\n"
    "e1 continued\n"
    "@question Q2\n"
    "@a A2\n@b B2\n@c C2\n@d D2\n"
    "; no explanation\n"
    "@answer d\n";

// Builds kSource and reads the bank back through dump; each expectation below shows one rule of
// the bank source format.
TEST_F(QavbankTool, BuildThenDumpRoundTrip)
{
    const QJsonObject bank = BuildAndDump(Source("sample.qsrc", kSource));
    EXPECT_EQ(bank["title"].toString(), "QAV Demo Sample \"Exam\"");
    // The continuation line of the first @intro is joined with a blank, the empty line ending it
    // is dropped, and the three intros are parted by an empty CR LF line.
    EXPECT_EQ(bank["intro"].toString(), "<b>Intro</b> first paragraph, joined\r\n\r\nSecond\r\n\r\nThird");
    EXPECT_EQ(bank["count"].toInt(), 2);
    EXPECT_FALSE(bank["corrupt"].toBool());
    const QJsonArray questions = bank["questions"].toArray();
    ASSERT_EQ(questions.size(), 2);
    const QJsonObject q1 = questions[0].toObject();
    // Question lines are joined by CR LF; the first choice follows after "\r\n<br><br>" and each
    // later one after "\r\n<br>", lettered "a." to "d.", and "more of b" stays on its own line
    // inside choice b.
    EXPECT_EQ(q1["question"].toString(), "First line\r\nsecond line\r\n@ starts with an at sign\r\n"
                                         "<br><br>a. A1\r\n<br>b. B1\r\nmore of b\r\n<br>c. C1\r\n<br>d. D1");
    EXPECT_EQ(q1["explanation"].toString(), "E1\r\n\r\ne1 continued");
    EXPECT_EQ(q1["answer"].toString(), "b");
    const QJsonObject q2 = questions[1].toObject();
    // With no @explanation the bank holds a sentence naming the answer, here d from "@answer d".
    EXPECT_EQ(q2["explanation"].toString(), "The correct answer is d.<br><br>");
    EXPECT_EQ(q2["answer"].toString(), "d");
}

// Reads the built bank's bytes directly, without the tool, to check its line ends, which lines
// carry the "#" mark and that every line is upper-case text.
TEST_F(QavbankTool, BankFileHasPlainHeaderMarkedRolesAndCrLf)
{
    const QString bank = Path("bank.qst");
    ASSERT_EQ(Qavbank({"build", Source("sample.qsrc", kSource), "-o", bank}).exitCode, 0);
    QFile file(bank);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The two counts prove there is no lone CR or LF: each CR and each LF belongs to a CR LF pair.
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    QByteArray marks;
    // Dropping the final CR LF and splitting at LF leaves each line ending in its CR, which
    // chopped(1) removes. A line starting with "#" is marked M, any other P, and the rest of each
    // line must hold no lower-case letter.
    for (const QByteArray& line : bytes.chopped(2).split('\n')) {
        marks += line.startsWith('#') ? 'M' : 'P';
        const QByteArray hex = line.mid(line.startsWith('#') ? 1 : 0).chopped(1);
        EXPECT_EQ(hex, hex.toUpper());
    }
    // Header; question 1: three question lines and five choice lines, two
    // explanation lines, answer; question 2: one question and four choice
    // lines, explanation, answer.
    EXPECT_EQ(marks, "PPPP" "MPPPPPPP" "MP" "M" "MPPPP" "M" "M");
}

TEST_F(QavbankTool, DumpEscapesJson)
{
    // Quote, backslash, tab, the control character U+0001, an accented letter, a character outside
    // the Basic Multilingual Plane and "</b>": each needs its own handling in JSON, and the parsed
    // dump must give the string back unchanged.
    const QString text = QStringLiteral("q \"quoted\" back\\slash\ttab \x01 caf\u00e9 \U0001F600 </b>");
    QList<QByteArray> lines = Header(QStringLiteral("QAV Demo")) + Question(text, "E", "a");
    // The bank is written straight from the fixture's lines, not built, so dump is tested on its
    // own.
    const QString bank = Source("bank.qst", Join(lines));
    const ToolRun dump = Qavbank({"dump", bank});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    // The whole dump is one line: its only LF follows the closing brace, so the CR LF pairs and
    // the tab inside the texts must come out escaped.
    EXPECT_TRUE(dump.out.endsWith("}\n"));
    EXPECT_EQ(dump.out.count('\n'), 1) << dump.out.constData();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(dump.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << dump.out.constData();
    EXPECT_EQ(doc["title"].toString(), "QAV Demo");
    EXPECT_EQ(doc["intro"].toString(), "i1\r\n\r\ni2\r\n\r\ni3");
    EXPECT_EQ(doc["questions"][0]["question"].toString(), text);
}

// Aiken text has no title and no intro; its HTML is plain text, so "<b>" and "&" must come out
// escaped in the bank.
TEST_F(QavbankTool, AikenImport)
{
    // Choices may end their letter with "." or ")", with or without a blank after it, and the
    // answer letter may be upper or lower case.
    const QByteArray aiken =
        "Which is <b> not a tag?\n"
        "A. One & two\n"
        "B)Two\n"  // the platform takes a choice without a blank after its letter
        "C.Three\n"
        "D. Four\n"
        "ANSWER: B\n"
        "\n"
        "Second question\n"
        "continued\n"
        "A. a\nB. b\nC. c\nD. d\n"
        "ANSWER: d\n"
        "\n"
        "Which statements hold?\n"
        "I. The first\n"
        "II. The second\n"
        "A. I only\nB) Both\n"
        "ANSWER: B\n";
    // The title comes from --title; the intro, which Aiken cannot give, is written by the tool and
    // only checked to be there.
    const QJsonObject bank = BuildAndDump(Source("quiz.txt", aiken), {"--title", "Domain Demo Aiken"});
    EXPECT_EQ(bank["title"].toString(), "Domain Demo Aiken");
    EXPECT_EQ(bank["count"].toInt(), 3);
    EXPECT_FALSE(bank["intro"].toString().isEmpty());
    const QJsonObject q1 = bank["questions"][0].toObject();
    EXPECT_EQ(q1["question"].toString(), "Which is &lt;b&gt; not a tag?\r\n<br><br>a. One &amp; two\r\n"
                                         "<br>b. Two\r\n<br>c. Three\r\n<br>d. Four");
    EXPECT_EQ(q1["answer"].toString(), "b");
    EXPECT_EQ(q1["explanation"].toString(), "The correct answer is b.<br><br>");
    // Plain text: each line of the question is a line on the page.
    EXPECT_EQ(bank["questions"][1]["question"].toString(),
              "Second question<br>\r\ncontinued\r\n<br><br>a. a\r\n<br>b. b\r\n<br>c. c\r\n<br>d. d");
    // Lines that look like choices of other letters before the choice A are
    // question text.
    EXPECT_EQ(bank["questions"][2]["question"].toString(), "Which statements hold?<br>\r\nI. The first<br>\r\n"
                                                           "II. The second\r\n<br><br>a. I only\r\n<br>b. Both");

    // The same Aiken file built without --title fails with exit 1, and the message names the
    // option to use.
    const ToolRun noTitle = Qavbank({"build", Path("quiz.txt"), "-o", Path("x.qst")});
    EXPECT_EQ(noTitle.exitCode, 1);
    EXPECT_TRUE(noTitle.err.contains("--title")) << noTitle.err.toStdString();

    // A seventh choice in its right place is refused, not stored past the six.
    const ToolRun seventh = Qavbank({"build", Source("seven.txt", "Q?\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\nF. 6\nG. 7\n"
                                                                  "ANSWER: A\n"),
                                     "-o", Path("seven.qst"), "--title", "Seven"});
    EXPECT_EQ(seventh.exitCode, 1);
    EXPECT_TRUE(seventh.err.contains(":8:") && seventh.err.contains("at most six choices, A to F"))
        << seventh.err.toStdString();
}

// Two to six choices in every format: the bank lists them a. to b., c. ...
// f.; an answer letter past the last choice is refused.
TEST_F(QavbankTool, EveryFormatTakesTwoToSixChoices)
{
    const QByteArray head = "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n";
    // Moodle XML answers for the two- and three-choice questions: fraction 100 marks the right
    // one, fraction 0 each wrong one.
    const QByteArray xmlAnswers[] = {"<answer fraction=\"0\"><text>yes</text></answer>"
                                     "<answer fraction=\"100\"><text>no</text></answer>",
                                     "<answer fraction=\"0\"><text>x</text></answer>"
                                     "<answer fraction=\"0\"><text>y</text></answer>"
                                     "<answer fraction=\"100\"><text>z</text></answer>"};
    const QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext><text>Two?</text></questiontext>" +
                           xmlAnswers[0] +
                           "</question><question type=\"multichoice\"><questiontext><text>Three?</text>"
                           "</questiontext>" +
                           xmlAnswers[1] +
                           "</question><question type=\"multichoice\"><questiontext><text>Six?</text></questiontext>"
                           "<answer fraction=\"0\"><text>1</text></answer>"
                           "<answer fraction=\"0\"><text>2</text></answer>"
                           "<answer fraction=\"0\"><text>3</text></answer>"
                           "<answer fraction=\"0\"><text>4</text></answer>"
                           "<answer fraction=\"0\"><text>5</text></answer>"
                           "<answer fraction=\"100\"><text>6</text></answer>"
                           "</question></quiz>";
    // The same three questions in each format the tool reads: bank source, Aiken, GIFT and Moodle
    // XML, chosen by the file name's extension. Every one must build into the same texts and
    // answers.
    const struct {
        const char* name;
        QByteArray text;
    } sources[] = {
        {"few.qsrc", head + "@question Two?\n@a yes\n@b no\n@answer b\n"
                            "@question Three?\n@a x\n@b y\n@c z\n@explanation Because.\n@answer c\n"
                            "@question Six?\n@a 1\n@b 2\n@c 3\n@d 4\n@e 5\n@f 6\n@answer f\n"},
        {"few.txt", "Two?\nA. yes\nB. no\nANSWER: B\n\nThree?\nA. x\nB. y\nC. z\nANSWER: C\n\n"
                    "Six?\nA. 1\nB. 2\nC. 3\nD. 4\nE. 5\nF. 6\nANSWER: F\n"},
        {"few.gift", "Two? {~yes =no}\n\nThree? {~x ~y =z}\n\nSix? {~1 ~2 ~3 ~4 ~5 =6}\n"},
        {"few.xml", xml},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.name);
        const QJsonObject bank = BuildAndDump(Source(source.name, source.text), {"--title", "QAV Demo"});
        EXPECT_EQ(bank["questions"][0]["question"].toString(), "Two?\r\n<br><br>a. yes\r\n<br>b. no");
        EXPECT_EQ(bank["questions"][0]["answer"].toString(), "b");
        EXPECT_EQ(bank["questions"][1]["question"].toString(), "Three?\r\n<br><br>a. x\r\n<br>b. y\r\n<br>c. z");
        EXPECT_EQ(bank["questions"][1]["answer"].toString(), "c");
        EXPECT_EQ(bank["questions"][2]["question"].toString(),
                  "Six?\r\n<br><br>a. 1\r\n<br>b. 2\r\n<br>c. 3\r\n<br>d. 4\r\n<br>e. 5\r\n<br>f. 6");
        EXPECT_EQ(bank["questions"][2]["answer"].toString(), "f");
        // Six choices with one right answer is a question of kind "one".
        EXPECT_EQ(bank["questions"][2]["kind"].toString(), "one");
    }

    const struct {
        const char* name;
        QByteArray text;
        const char* where;
        const char* what;
    } refused[] = {
        {"past.qsrc", head + "@question Q\n@a x\n@b y\n@c z\n@answer d\n", ":9:", "one letter a to c, found \"d\""},
        {"one.qsrc", head + "@question Q\n@a x\n@answer a\n", ":7:", "@answer before choice @b"},
        {"late.qsrc", head + "@question Q\n@a x\n@b y\n@answer a\n@c z\n", ":9:", "@c after @answer"},
        {"past.txt", "Q\nA. x\nB. y\nC. z\nANSWER: D\n", ":5:", "one letter A to C, found \"D\""},
        {"one.txt", "Q\nA. x\nANSWER: A\n", ":3:", "ANSWER: after 1 choice"},
        {"seven.qsrc", head + "@question Q\n@a 1\n@b 2\n@c 3\n@d 4\n@e 5\n@f 6\n@g 7\n@answer a\n", ":12:",
         "@g: a question has at most six choices, @a to @f"},
    };
    // Every refused case writes to the same bad.qst; since it must not exist after any of them, a
    // refused build leaves no partial bank behind.
    for (const auto& c : refused) {
        const QString source = Source(c.name, c.text);
        const ToolRun run = Qavbank({"build", source, "-o", Path("bad.qst"), "--title", "QAV Demo"});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(source + c.where) && run.err.contains(c.what)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("bad.qst")));
    }
}

// The same two questions as Moodle writes them in GIFT and in its XML: both
// build the bank the Aiken import would, with the explanations added.
const QByteArray kGift =
    "// Network questions\n"
    "$CATEGORY: $course$/Network\n"
    "\n"
    "::Telnet:: [html]Which <b>protocol</b> replaces Telnet? {\n"
    "  ~FTP\n"
    "  =SSH #It encrypts the session.\n"
    "  ~SNMP \\= v1\n"
    "  ~TFTP\n"
    "}\n"
    "\n"
    "[plain]Is 2 < 3 \\{really\\}? {=yes ~no ~maybe ~never \\# \\: \\\\}\n";

// The XML twin of kGift: a category entry that is not a question to build, HTML inside CDATA,
// feedback on the right answer, and a fraction written as 100.0000000 that still marks the right
// answer. The plain-text question writes "<" as an XML entity.
const QByteArray kMoodleXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<quiz>\n"
    "  <question type=\"category\"><category><text>$course$/Network</text></category></question>\n"
    "  <question type=\"multichoice\">\n"
    "    <name><text>Telnet</text></name>\n"
    "    <questiontext format=\"html\"><text><![CDATA[Which <b>protocol</b> replaces Telnet?]]></text></questiontext>\n"
    "    <single>true</single>\n"
    "    <answer fraction=\"0\" format=\"html\"><text>FTP</text></answer>\n"
    "    <answer fraction=\"100\" format=\"html\"><text>SSH</text>\n"
    "      <feedback format=\"html\"><text>It encrypts the session.</text></feedback></answer>\n"
    "    <answer fraction=\"0\" format=\"html\"><text>SNMP = v1</text></answer>\n"
    "    <answer fraction=\"0\" format=\"html\"><text>TFTP</text></answer>\n"
    "  </question>\n"
    "  <question type=\"multichoice\">\n"
    "    <questiontext format=\"plain_text\"><text>Is 2 &lt; 3 {really}?</text></questiontext>\n"
    "    <answer fraction=\"100.0000000\"><text>yes</text></answer>\n"
    "    <answer fraction=\"0\"><text>no</text></answer>\n"
    "    <answer fraction=\"0\"><text>maybe</text></answer>\n"
    "    <answer fraction=\"0\"><text>never # : \\</text></answer>\n"
    "  </question>\n"
    "</quiz>\n";

// The extension picks the reader for .gift and .xml; the two .txt cases, which would otherwise
// read as Aiken, are forced by --gift and --moodle-xml.
TEST_F(QavbankTool, GiftAndMoodleXmlImport)
{
    struct Case {
        const char* name;
        QByteArray text;
        QStringList options;
    } const cases[] = {
        {"quiz.gift", kGift, {}},
        {"quiz.xml", kMoodleXml, {}},
        {"gift-by-option.txt", kGift, {"--gift"}},
        {"xml-by-option.txt", kMoodleXml, {"--moodle-xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject bank =
            BuildAndDump(Source(c.name, c.text), c.options + QStringList{"--title", "QAV Demo Network"});
        EXPECT_EQ(bank["title"].toString(), "QAV Demo Network");
        // Neither format gives an intro, so the tool writes one: the title in bold, the number of
        // questions built, here 2, and an instruction naming the letters a to d.
        EXPECT_EQ(bank["intro"].toString(), "<b>QAV Demo Network</b>\r\n\r\nThis bank holds 2 questions.\r\n\r\n"
                                            "Choose the one best answer, a to d, for each question.");
        EXPECT_EQ(bank["count"].toInt(), 2);
        EXPECT_FALSE(bank["corrupt"].toBool());
        const QJsonObject q1 = bank["questions"][0].toObject();
        // In the [html] question "<b>" stays markup, the escaped "\\=" is a plain "=", and the
        // feedback after "#" on the right answer becomes the explanation.
        EXPECT_EQ(q1["question"].toString(), "Which <b>protocol</b> replaces Telnet?\r\n<br><br>a. FTP\r\n"
                                             "<br>b. SSH\r\n<br>c. SNMP = v1\r\n<br>d. TFTP");
        EXPECT_EQ(q1["answer"].toString(), "b");
        EXPECT_EQ(q1["explanation"].toString(), "It encrypts the session.");
        const QJsonObject q2 = bank["questions"][1].toObject();
        // In the [plain] question "<" is escaped for the page, the escaped braces, "#", ":" and
        // backslash come out as plain characters, and with no feedback the explanation is the
        // generated sentence.
        EXPECT_EQ(q2["question"].toString(), "Is 2 &lt; 3 {really}?\r\n<br><br>a. yes\r\n<br>b. no\r\n"
                                             "<br>c. maybe\r\n<br>d. never # : \\");
        EXPECT_EQ(q2["answer"].toString(), "a");
        EXPECT_EQ(q2["explanation"].toString(), "The correct answer is a.<br><br>");
    }
}

// Order of choice for the explanation: general feedback ("####" in GIFT) first, then the right
// answer's feedback; feedback on a wrong answer never becomes the explanation, and without either
// the generated sentence is used.
TEST_F(QavbankTool, ImportExplanationIsGeneralFeedbackElseRightAnswerFeedback)
{
    const auto gift = [](const QByteArray& answers) { return "Q? {" + answers + "}\n"; };
    // A null general leaves the generalfeedback element out; an empty but non-null one writes the
    // element with no text, which the tool treats as no general feedback.
    const auto xml = [](const QByteArray& general, const QByteArray& right, const QByteArray& wrong) {
        QByteArray q = "<quiz><question type=\"multichoice\"><questiontext><text>Q?</text></questiontext>";
        if (!general.isNull())
            q += "<generalfeedback><text>" + general + "</text></generalfeedback>";
        q += "<answer fraction=\"100\"><text>A</text><feedback><text>" + right + "</text></feedback></answer>";
        for (const char* choice : {"B", "C", "D"})
            q += "<answer fraction=\"0\"><text>" + QByteArray(choice) + "</text><feedback><text>" + wrong +
                 "</text></feedback></answer>";
        return q + "</question></quiz>";
    };
    struct Case {
        const char* name;
        QByteArray text;
        const char* explanation;
    } const cases[] = {
        {"both.gift", gift("=A#right ~B#wrong ~C ~D ####general"), "general"},
        {"answer.gift", gift("=A#right ~B#wrong ~C ~D"), "right"},
        {"none.gift", gift("=A ~B#wrong ~C ~D"), "The correct answer is a.<br><br>"},
        {"both.xml", xml("general", "right", "wrong"), "general"},
        {"empty-general.xml", xml("", "right", "wrong"), "right"},
        {"none.xml", xml(QByteArray(), "", "wrong"), "The correct answer is a.<br><br>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject bank = BuildAndDump(Source(c.name, c.text), {"--title", "QAV Demo"});
        EXPECT_EQ(bank["questions"][0]["explanation"].toString(), c.explanation);
    }
}

// The diagram embedded in moodle-export.xml: a PNG of 8 by 6 pixels.
const QString kDiagramPng = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAGCAIAAABxZ0isAAAAY0lEQVR4nA3JIQEAQQhFQZKgCbEh0Jvky5cCTYgNgSbR3dgxM9w4xjVklPGM"
    "NcwCD05wAwUVvGDjj8STk9xESSUv2fxDuDjiCokST6z+aLw5zW3UVPOa7T8GH85wBw01vGGHD8x/PnFB5PEWAAAAAElFTkSuQmCC");

// Test data files live in the directory given at compile time by QAV_TEST_DATA.
QString TestData(const char* name)
{
    return QStringLiteral(QAV_TEST_DATA "/") + QLatin1String(name);
}

// Exports shaped as a learning platform writes them (its XML with a category,
// paragraphs around every text, feedback blocks and penalties; its GIFT with
// a category line, [html], escapes and \n) come out as their authors meant.
TEST_F(QavbankTool, PlatformExportsImportAsTheirAuthorsMeantThem)
{
    // The platform's paragraph markup, attributes included, is kept in the question text; only the
    // choices are appended after it.
    const QString telnet = "<p dir=\"ltr\" style=\"text-align: left;\">Which protocol replaces Telnet for remote "
                           "administration?</p>\r\n<br><br>a. FTP\r\n<br>b. SSH\r\n<br>c. SNMPv1\r\n<br>d. TFTP";
    // The code block keeps its line breaks as CR LF and its indentation inside <pre>, an empty
    // line included.
    const QString code = "<p>What does this print?</p>\r\n<pre>for i in range(3):\r\n    if i == 1:\r\n\r\n"
                         "        print(i)</pre>\r\n<br><br>a. 0\r\n<br>b. 1\r\n<br>c. 0 1 2";
    const struct {
        const char* name;
        std::vector<QString> questions;
    } cases[] = {
        {"moodle-export.xml",
         {telnet, code,
          "In a TCP handshake, what follows SYN?<br>\r\nChoose one.\r\n<br><br>a. SYN -> SYN-ACK\r\n<br>b. SYN -> FIN",
          // The embedded image, carried in the question's text.
          "<p dir=\"ltr\" style=\"text-align: left;\">Which device does the diagram show?</p><p dir=\"ltr\" "
          "style=\"text-align: left;\"><img src=\"data:image/png;base64," + kDiagramPng +
              "\" alt=\"network diagram\" width=\"8\" height=\"6\" role=\"presentation\" class=\"img-fluid "
              "atto_image_button_text-bottom\"><br></p>\r\n<br><br>a. A firewall\r\n<br>b. A hub\r\n<br>c. A modem\r\n"
              "<br>d. A printer"}},
        {"moodle-export.gift",
         {telnet, code,
          "In a TCP handshake,<br>\r\nwhat follows SYN?<br>\r\nChoose one.\r\n<br><br>a. SYN -> SYN-ACK\r\n"
          "<br>b. SYN -> FIN",
          "Is 2 &lt; 3 {really}?<br>\r\nYes&nbsp; or&nbsp; no.\r\n<br><br>a. yes\r\n<br>b. no"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject bank = BuildAndDump(TestData(c.name), {"--title", "QAV Demo Network"});
        const QJsonArray questions = bank["questions"].toArray();
        // Asserting the count first keeps the loop below from indexing the expected list past its
        // end.
        ASSERT_EQ(questions.size(), qsizetype(c.questions.size()));
        for (qsizetype i = 0; i < questions.size(); ++i)
            EXPECT_EQ(questions[i]["question"].toString(), c.questions[size_t(i)]) << i;
        // Penalties on the wrong answers: the one fully right answer is the answer.
        EXPECT_EQ(questions[0]["answer"].toString(), "b");
        EXPECT_EQ(questions[0]["explanation"].toString(), "<p dir=\"ltr\" style=\"text-align: left;\">Telnet sends "
                                                         "the password in clear text; SSH encrypts the session.</p>");
        EXPECT_EQ(questions[1]["explanation"].toString(), "<p>Only i == 1 is printed.</p>");
        EXPECT_EQ(questions[2]["answer"].toString(), "a");
    }
}

// Questions of the other kinds as a learning platform exports them (true or
// false; several answers allowed, each right one earning its part and each
// wrong one a penalty; five and six choices) and as a bank source writes
// them: every format builds the same questions of the same kinds.
TEST_F(QavbankTool, TrueFalseSeveralRightAndSixChoicesImportFromEveryFormat)
{
    // Opening paragraph tag as the platform writes it around its texts.
    const QString p = "<p dir=\"ltr\" style=\"text-align: left;\">";
    // A true/false question holds its two choices in fixed order, True as a and False as b, so
    // answer a means true.
    const QString trueFalse = "\r\n<br><br>a. True\r\n<br>b. False";
    // One question as the dump shows it: text with choices, answer letters, kind, hint and
    // explanation.
    struct Expected {
        QString question;
        const char* answer;
        const char* kind;
        const char* hint;  // nullptr: none in the dump
        QString explanation;
    };
    // Expected from both platform-kinds exports. Questions of several right answers have kind
    // "several", hint "count" and their letters in order, such as "ac"; the ports question, with
    // no feedback at all, gets a generated plural explanation naming a, b and c.
    const std::vector<Expected> platform = {
        {p + "A stateful firewall tracks the state of connections.</p>" + trueFalse, "a", "truefalse", nullptr,
         "<p>It keeps a table of the connections it has seen.</p>"},
        // Only the feedback to a wrong answer: it explains.
        {p + "WEP is still a safe choice for a wireless network.</p>" + trueFalse, "b", "truefalse", nullptr,
         "<p>WEP was broken long ago; use WPA2 or WPA3.</p>"},
        {p + "Which two protocols encrypt their traffic?</p>\r\n<br><br>a. SSH\r\n<br>b. Telnet\r\n<br>c. HTTPS\r\n"
             "<br>d. FTP",
         "ac", "several", "count", p + "SSH and HTTPS encrypt; Telnet and FTP send clear text.</p>"},
        {"<p>Which of these is a hash function?</p>\r\n<br><br>a. AES\r\n<br>b. RSA\r\n<br>c. SHA-256\r\n<br>d. DES\r\n"
         "<br>e. ECC",
         "c", "one", nullptr, "<p>SHA-256 digests, it does not encrypt.</p>"},
        {"<p>Which are well-known ports?</p>\r\n<br><br>a. 22\r\n<br>b. 80\r\n<br>c. 443\r\n<br>d. 8080\r\n"
         "<br>e. 50000\r\n<br>f. 65000",
         "abc", "several", "count", "The correct answers are a, b and c.<br><br>"},
    };
    // The GIFT export holds the platform's five questions and two more true/false ones; the second
    // takes its explanation from general feedback.
    std::vector<Expected> gift = platform;
    gift.push_back({"Grass is green." + trueFalse, "a", "truefalse", nullptr, "The correct answer is a.<br><br>"});
    gift.push_back({"The sky is green." + trueFalse, "b", "truefalse", nullptr, "It is blue."});
    // Expected from kinds.qsrc below, in its order.
    const std::vector<Expected> source = {
        {"Grass is green." + trueFalse, "a", "truefalse", nullptr, "The correct answer is a.<br><br>"},
        {"Pick two.\r\n<br><br>a. x\r\n<br>b. y\r\n<br>c. z", "ac", "several", "none",
         "The correct answers are a and c.<br><br>"},
        {"Pick all.\r\n<br><br>a. x\r\n<br>b. y", "ab", "several", "all", "Both."},
        {"Pick one box.\r\n<br><br>a. x\r\n<br>b. y", "b", "several", "count", "The correct answer is b.<br><br>"},
        {"Six?\r\n<br><br>a. 1\r\n<br>b. 2\r\n<br>c. 3\r\n<br>d. 4\r\n<br>e. 5\r\n<br>f. 6", "e", "one", nullptr,
         "The correct answer is e.<br><br>"},
    };
    // "@answer c a" is stored as "ac", and without @choose that question gets hint "none". "@kind
    // several" with one letter stays several; "@choose count" may follow @answer. "@kind
    // truefalse" supplies True and False itself, so that question has no @a or @b.
    const QString kinds = Source("kinds.qsrc", "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n"
                                               "@question Grass is green.\n@kind truefalse\n@answer A\n"
                                               "@question Pick two.\n@a x\n@b y\n@c z\n@answer c a\n"
                                               "@question Pick all.\n@choose all\n@a x\n@b y\n@answer ab\n"
                                               "@explanation Both.\n"
                                               "@question Pick one box.\n@kind several\n@a x\n@b y\n@answer b\n"
                                               "@choose count\n"
                                               "@question Six?\n@a 1\n@b 2\n@c 3\n@d 4\n@e 5\n@f 6\n@answer e\n");
    const struct {
        QString source;
        const std::vector<Expected>* questions;
    } cases[] = {
        {TestData("platform-kinds.xml"), &platform},
        {TestData("platform-kinds.gift"), &gift},
        {kinds, &source},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const QJsonObject bank = BuildAndDump(c.source, {"--title", "QAV Demo Kinds"});
        const QJsonArray questions = bank["questions"].toArray();
        ASSERT_EQ(questions.size(), qsizetype(c.questions->size()));
        for (qsizetype i = 0; i < questions.size(); ++i) {
            SCOPED_TRACE(i);
            const Expected& e = (*c.questions)[size_t(i)];
            EXPECT_EQ(questions[i]["question"].toString(), e.question);
            EXPECT_EQ(questions[i]["answer"].toString(), e.answer);
            EXPECT_EQ(questions[i]["kind"].toString(), e.kind);
            // A hint of nullptr means the dump has no hint key at all, so the value read must be
            // undefined rather than null or empty.
            EXPECT_EQ(questions[i]["hint"], e.hint ? QJsonValue(e.hint) : QJsonValue(QJsonValue::Undefined));
            EXPECT_EQ(questions[i]["explanation"].toString(), e.explanation);
        }
    }

    // Exported, what a platform cannot say is named: no hint, and one right
    // choice among check boxes, come back as "Choose one."-style questions;
    // "Select all that apply." goes to Moodle XML as the platform's standard
    // instruction, and GIFT has no way to say it.
    for (const auto& [format, lost] : {std::pair{"xml", "2, 4"}, std::pair{"gift", "2, 3, 4"}}) {
        SCOPED_TRACE(format);
        const ToolRun run = Qavbank({"export", Path("out/bank.qst"), "-o", Path(QStringLiteral("kinds.") + format)});
        EXPECT_EQ(run.exitCode, 0);
        QStringList named;
        for (const QString& line : run.err.split(u'\n', Qt::SkipEmptyParts))
            named << line.section(QStringLiteral(": question "), 1).section(u' ', 0, 0);
        EXPECT_EQ(named.join(QLatin1String(", ")), QLatin1String(lost)) << run.err.toStdString();
    }
}

// An image the bank cannot carry passes its question over, named with the
// reason; it never reaches the page as a broken image.
TEST_F(QavbankTool, ImagesTheBankCannotCarryPassTheirQuestionOver)
{
    // The diagram's PNG bytes, decoded from the base64 text.
    const QByteArray png = QByteArray::fromBase64(kDiagramPng.toLatin1());
    // Bytes 16 to 19 of a PNG file hold the image width as a four-byte big-endian number in its
    // header chunk; overwriting them makes the same image claim a width of 5000.
    const QByteArray wide = QByteArray(png).replace(16, 4, QByteArray("\0\0\x13\x88", 4));  // 5000 pixels
    // A question whose HTML refers to an image through src, with an optional file element appended
    // inside questiontext, where the platform's export keeps its files.
    const auto xml = [](const QByteArray& source, const QByteArray& file) {
        return "<quiz><question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>See <img src=\"" +
               source + "\"></p>]]></text>" + file +
               "</questiontext><answer fraction=\"100\"><text>x</text></answer><answer fraction=\"0\"><text>y</text>"
               "</answer></question></quiz>";
    };
    // A file element in the platform's form: the name a @@PLUGINFILE@@ reference uses, and the
    // bytes in base64.
    const auto file = [](const QByteArray& name, const QByteArray& bytes) {
        return "<file name=\"" + name + "\" path=\"/\" encoding=\"base64\">" + bytes.toBase64() + "</file>";
    };
    // A reference to a file the export lacks, one to an outside address, a PNG too wide, an SVG, a
    // PNG cut to its first 40 bytes, and two GIFT references; each gives its own reason. In GIFT
    // "=" must be escaped inside text, hence "src\\=".
    const struct {
        const char* name;
        QByteArray text;
        const char* why;
    } cases[] = {
        {"missing.xml", xml("@@PLUGINFILE@@/diagram.png", ""), "\"diagram.png\" is not in the export"},
        {"remote.xml", xml("https://example.com/d.png", ""), "\"https://example.com/d.png\" is not embedded"},
        {"wide.xml", xml("@@PLUGINFILE@@/wide.png", file("wide.png", wide)), "\"wide.png\" is 5000 by 6 pixels"},
        {"svg.xml", xml("@@PLUGINFILE@@/d.svg", file("d.svg", "<svg/>")), "\"d.svg\" is not a PNG, JPEG or GIF image"},
        {"broken.xml", xml("@@PLUGINFILE@@/d.png", file("d.png", png.left(40))), "\"d.png\" cannot be decoded"},
        {"plugin.gift", "[html]See <img src\\=\"@@PLUGINFILE@@/d.png\"> {=x ~y}\n", "\"d.png\" is not in the export"},
        {"choice.gift", "Which? {=<img src\\=\"d.png\"> ~y}\n", "\"d.png\" is not embedded in the page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(c.name, c.text);
        const ToolRun run = Qavbank({"build", source, "-o", Path("bad.qst"), "--title", "QAV Demo"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("question with an image the bank cannot carry: ") + c.why))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("bad.qst")));
    }
}

// The platform's older exports carry a question's image in <image> and
// <image_base64>; it shows after the question text. Without its file the
// question is named, as for any image the bank cannot carry.
TEST_F(QavbankTool, AnOldStyleQuestionImageShowsAfterTheQuestionText)
{
    // The rest of an old-style export around the image elements passed in; the general feedback is
    // present but empty.
    const auto xml = [](const QByteArray& image) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n<!-- question: 7  -->\n"
               "  <question type=\"multichoice\">\n    <name>\n      <text>Diagram</text>\n    </name>\n"
               "    <questiontext format=\"html\">\n      <text><![CDATA[<p>Which device does the diagram show?</p>]]>"
               "</text>\n    </questiontext>\n" + image +
               "    <generalfeedback>\n      <text></text>\n    </generalfeedback>\n"
               "    <defaultgrade>1</defaultgrade>\n    <penalty>0.1</penalty>\n    <hidden>0</hidden>\n"
               "    <single>true</single>\n    <shuffleanswers>1</shuffleanswers>\n"
               "    <answernumbering>abc</answernumbering>\n"
               "    <answer fraction=\"100\">\n      <text>A firewall</text>\n    </answer>\n"
               "    <answer fraction=\"0\">\n      <text>A hub</text>\n    </answer>\n  </question>\n</quiz>\n";
    };
    // With <image_base64> present, the image is embedded as a PNG data address on its own line
    // after the question text, before the choices.
    const QJsonObject bank = BuildAndDump(
        Source("legacy.xml", xml("    <image>images/diagram.png</image>\n    <image_base64>" + kDiagramPng.toLatin1() +
                                 "</image_base64>\n")),
        {"--title", "QAV Demo"});
    EXPECT_EQ(bank["questions"][0]["question"].toString(),
              "<p>Which device does the diagram show?</p>\r\n<img src=\"data:image/png;base64," + kDiagramPng +
                  "\">\r\n<br><br>a. A firewall\r\n<br>b. A hub");

    // Only <image>, naming a file the export does not hold: the build stops and names question 1
    // by its number, with the element's path as written.
    const QString source = Source("legacy-unsent.xml", xml("    <image>images/diagram.png</image>\n"));
    const ToolRun run = Qavbank({"build", source, "-o", Path("bad.qst"), "--title", "QAV Demo"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(source + ": question 1: multichoice question with an image the bank cannot carry: "
                                          "\"images/diagram.png\" is not in the export"))
        << run.err.toStdString();
}

// A bank carries images only: a question that refers to another file of the
// export (a sound to listen to) is named, never built with a dead link; a bank
// holding such a link is exported with a warning naming the file.
TEST_F(QavbankTool, AFileThatIsNotAnImageIsNamedNeverADeadLink)
{
    // A few bytes under a .mp3 name: a file of the export that is not an image.
    const QByteArray mp3 = "ID3\x04\x00\x00\x00\x00\x00\x00";
    // The link's "%20" must read as a blank to match the file element's name "talk one.mp3"; the
    // message names the file by that decoded name.
    const QByteArray xml =
        "<quiz><question type=\"multichoice\"><questiontext format=\"html\"><text><![CDATA[<p>Listen: <a "
        "href=\"@@PLUGINFILE@@/talk%20one.mp3\">talk one.mp3</a></p>]]></text><file name=\"talk one.mp3\" path=\"/\" "
        "encoding=\"base64\">" + mp3.toBase64() + "</file></questiontext>"
        "<answer fraction=\"100\"><text>x</text></answer><answer fraction=\"0\"><text>y</text></answer>"
        "</question></quiz>";
    const struct {
        const char* name;
        QByteArray text;
        const char* where;
    } cases[] = {
        {"sound.xml", xml, ": question 1: multichoice"},
        {"sound.gift", "[html]<p>Listen\\: <audio controls src\\=\"@@PLUGINFILE@@/talk%20one.mp3\"></audio></p>{=x ~y}\n",
         ":1: multiple-choice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(c.name, c.text);
        const ToolRun run = Qavbank({"build", source, "-o", Path("bad.qst"), "--title", "QAV Demo"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(source + c.where +
                                     " question with a file the bank cannot carry: \"talk one.mp3\" is not an image"))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("bad.qst")));
    }

    // A bank source takes the same link as plain text and builds; only export reports the file.
    const QString bank = Path("linked.qst");
    ASSERT_EQ(Qavbank({"build",
                       Source("linked.qsrc", "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n"
                                             "@question Listen: <a href=\"@@PLUGINFILE@@/talk.mp3\">talk</a>\n"
                                             "@a x\n@b y\n@answer a\n"),
                       "-o", bank})
                  .exitCode,
              0);
    // Export names the file, and says plainly that no question comes back.
    for (const char* name : {"linked.xml", "linked.gift"}) {
        SCOPED_TRACE(name);
        const ToolRun exported = Qavbank({"export", bank, "-o", Path(name)});
        EXPECT_TRUE(exported.err.contains("warning: ") && exported.err.contains("\"talk.mp3\" is not an image"))
            << exported.err.toStdString();
        // The bank's one question does not come back from the exported file, and the warning gives
        // the count, 0 of 1, in place of the general "does not read back" message checked below.
        EXPECT_TRUE(exported.err.contains("warning: " + bank + ": the file reads back as 0 question(s) of 1\n"))
            << exported.err.toStdString();
        EXPECT_FALSE(exported.err.contains("does not read back")) << exported.err.toStdString();
    }
}

// check and build name the question whose text the pane does not show whole.
TEST_F(QavbankTool, CheckAndBuildNameWhatThePaneDoesNotShow)
{
    // Question 2 holds a <link> tag and an explanation whose image is given by a relative name;
    // question 1 holds neither.
    const QByteArray source = "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n"
                              "@question Plain?\n@a x\n@b y\n@answer a\n"
                              "@question Styled <link rel=stylesheet href=quiz.css>?\n@a x\n@b y\n@answer a\n"
                              "@explanation See <img src=\"diagram.png\" alt=diagram>.\n";
    const QString bank = Path("tags.qst");
    const ToolRun build = Qavbank({"build", Source("tags.qsrc", source), "-o", bank});
    EXPECT_EQ(build.exitCode, 0) << build.err.toStdString();
    const ToolRun check = Qavbank({"check", bank});
    // Warnings do not make a bank corrupt, so check exits 0; it reports on standard output after
    // "warning:" and three blanks, while build writes the same texts to standard error and still
    // succeeds.
    EXPECT_EQ(check.exitCode, 0);
    const char* const warnings[] = {
        "question 2: the question holds a <link> tag, which the pane does not show",
        "question 2: the explanation holds the image \"diagram.png\", which is not embedded in the page (a pane "
        "fetches nothing)",
    };
    for (const char* warning : warnings) {
        EXPECT_TRUE(check.out.contains(QByteArray("warning:   ") + warning)) << check.out.constData();
        EXPECT_TRUE(build.err.contains(QString::fromLatin1(warning))) << build.err.toStdString();
    }
    EXPECT_FALSE(check.out.contains("question 1: the")) << check.out.constData();
}

// One text written in each of the platform's text formats reads the same from
// GIFT and from Moodle XML, as a question, as an answer and as an answer's
// feedback (GIFT names the format before each; the platform writes a marker
// where an answer's format differs from the question's).
TEST_F(QavbankTool, TextFormatsReadTheSameFromGiftAndMoodleXml)
{
    // Each row: the GIFT marker, the XML format attribute, and how "<i>a</i> &lt; b", a line break
    // and "c" must show. HTML keeps the break as plain CR LF; the platform's auto format and an
    // unknown format keep the markup and show the break with <br>; plain text and markdown escape
    // everything, even the "&" of "&lt;".
    const struct {
        const char* gift;
        const char* xml;
        const char* shown;
    } formats[] = {
        {"[html]", "html", "<i>a</i> &lt; b\r\nc"},
        {"[moodle]", "moodle_auto_format", "<i>a</i> &lt; b<br>\r\nc"},
        {"", "unknown_format", "<i>a</i> &lt; b<br>\r\nc"},
        {"[plain]", "plain_text", "&lt;i&gt;a&lt;/i&gt; &amp;lt; b<br>\r\nc"},
        {"[markdown]", "markdown", "&lt;i&gt;a&lt;/i&gt; &amp;lt; b<br>\r\nc"},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.xml);
        // In GIFT "\\n" writes the line break; the same text serves as question, as the right
        // answer's feedback and as the wrong answer b.
        const QByteArray giftText = QByteArray(f.gift) + "<i>a</i> &lt; b\\nc";
        const QByteArray gift = giftText + " {=x#" + giftText + " ~" + giftText + "}\n";
        const QByteArray format = "format=\"" + QByteArray(f.xml) + "\"";
        // In XML the break is a real newline inside CDATA. The right answer "x" is html while its
        // feedback and answer b carry the row's format, so each text is read in its own format.
        const QByteArray xmlText = "<text><![CDATA[<i>a</i> &lt; b\nc]]></text>";
        const QByteArray xml = "<quiz><question type=\"multichoice\"><questiontext " + format + ">" + xmlText +
                               "</questiontext><answer fraction=\"100\" format=\"html\"><text>x</text><feedback " +
                               format + ">" + xmlText + "</feedback></answer><answer fraction=\"0\" " + format +
                               ">" + xmlText + "</answer></question></quiz>";
        const QString shown = QString::fromLatin1(f.shown);
        for (const auto& [name, text] : {std::pair{"f.gift", gift}, std::pair{"f.xml", xml}}) {
            const QJsonObject bank = BuildAndDump(Source(name, text), {"--title", "QAV Demo"});
            EXPECT_EQ(bank["questions"][0]["question"].toString(), shown + "\r\n<br><br>a. x\r\n<br>b. " + shown)
                << name;
            // Explanation lines are parted by an empty line.
            EXPECT_EQ(bank["questions"][0]["explanation"].toString(), QString(shown).replace("\r\n", "\r\n\r\n"))
                << name;
        }
    }
    // The platform's own example: the marker and the blanks around the
    // feedback mark are not part of the answer.
    const QJsonObject bank =
        BuildAndDump(Source("colour.gift", "[html]<p>Sky?</p>{=[plain]blue # right ~[plain]red # wrong\n"
                                           "####[plain]Look up.}\n"),
                     {"--title", "QAV Demo"});
    // The [plain] markers and the blanks around "#" are dropped from the choices; the general
    // feedback after "####" is the explanation.
    EXPECT_EQ(bank["questions"][0]["question"].toString(), "<p>Sky?</p>\r\n<br><br>a. blue\r\n<br>b. red");
    EXPECT_EQ(bank["questions"][0]["explanation"].toString(), "Look up.");
}

// A bank exported for a learning platform and built again holds the same
// questions, answers and explanations, from either format: a bank source with
// the characters GIFT and XML give a meaning, and the platform's exports with
// code, an image and two or three choices.
TEST_F(QavbankTool, ExportThenBuildGivesTheSameQuestions)
{
    const QByteArray special = "@title QAV Demo Special\n@intro 1\n@intro 2\n@intro 3\n"
                               "@question Which of ~ = # { } : \\ and ]]> is <b>escaped</b>?\n"
                               "A second line.\n@a %10% off\n@b =x\n@c ~y #z\n@answer a\n"
                               "@explanation Every one; {see} the <i>notes</i>: 1 > 0.\nMore.\n"
                               "@question Two?\n@a yes\n@b no\n@answer b\n";
    const QString sources[] = {Source("sample.qsrc", kSource), Source("special.qsrc", special),
                               TestData("moodle-export.xml"), TestData("moodle-export.gift"),
                               TestData("platform-kinds.xml"), TestData("platform-kinds.gift")};
    // n numbers the banks 1 to 6 in the order of sources, and the files checked after the loop
    // rely on it: bank3 is from moodle-export.xml, bank5 from platform-kinds.xml and bank6 from
    // platform-kinds.gift.
    int n = 0;
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QString bank = Path(QStringLiteral("bank%1.qst").arg(++n));
        ASSERT_EQ(Qavbank({"build", source, "-o", bank, "--title", "QAV Demo Round Trip"}).exitCode, 0);
        const ToolRun original = Qavbank({"dump", bank});
        for (const char* format : {"gift", "xml"}) {
            SCOPED_TRACE(format);
            const QString exported = Path(QStringLiteral("export/bank%1.%2").arg(n).arg(QLatin1String(format)));
            const ToolRun run = Qavbank({"export", bank, "-o", exported});
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            // Besides succeeding, the export must warn about nothing for any of these sources.
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            const QString again = Path(QStringLiteral("again%1.qst").arg(n));
            const ToolRun build = Qavbank({"build", exported, "-o", again, "--title", "QAV Demo Round Trip"});
            ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
            const ToolRun dump = Qavbank({"dump", again});
            // Only the questions array is compared, so title and intro may differ after the round
            // trip while every question, answer, kind and explanation must match.
            const QJsonValue questions = QJsonDocument::fromJson(original.out)["questions"];
            EXPECT_EQ(QJsonDocument::fromJson(dump.out)["questions"], questions);
        }
    }
    // The image goes to Moodle XML as a file, as the platform keeps it.
    QFile xml(Path("export/bank3.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray written = xml.readAll();
    // The embedded image is written as the file image1.png and referred to through @@PLUGINFILE@@;
    // the category names the bank's title under $course$/top.
    EXPECT_TRUE(written.contains("<img src=\"@@PLUGINFILE@@/image1.png\" alt=\"network diagram\""));
    EXPECT_TRUE(written.contains("<file name=\"image1.png\" path=\"/\" encoding=\"base64\">" + kDiagramPng.toLatin1() +
                                 "</file>"));
    EXPECT_TRUE(written.contains("<text>$course$/top/QAV Demo Round Trip</text>"));
    // The other kinds go as the platform writes them: its true/false
    // question, and several answers allowed with each right one earning its
    // part and each wrong one taking all.
    for (const char* name : {"export/bank5.xml", "export/bank6.gift"}) {
        QFile file(Path(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(bytes.constData());
        // In bank5.xml: two true/false questions, two questions allowing several answers, and the
        // three right answers of the ports question, each worth a third of 100, 33.33333.
        if (QByteArray(name).endsWith(".xml")) {
            EXPECT_EQ(bytes.count("<question type=\"truefalse\">"), 2);
            EXPECT_EQ(bytes.count("<single>false</single>"), 2);
            EXPECT_EQ(bytes.count("<answer fraction=\"33.33333\" format=\"html\">"), 3);
        } else {
            EXPECT_TRUE(bytes.contains("{\n\tTRUE\n}") && bytes.contains("{\n\tFALSE\n\t####It is blue.\n}"));
            EXPECT_EQ(bytes.count("\t~%50%"), 2);
            EXPECT_EQ(bytes.count("\t~%-100%"), 5);
        }
    }
}

// A bank exported as a bank source builds again into the same bank, title,
// intro and the kinds of its questions included, so that an author can edit
// a built or imported bank as text; a line the source cannot say (an empty
// line inside code) is named in a warning.
TEST_F(QavbankTool, ExportAsBankSourceBuildsTheSameBankAgain)
{
    // A bank source and the platform's kinds in XML and in GIFT; none of them may lose anything
    // through a bank source.
    const QString sources[] = {Source("sample.qsrc", kSource), TestData("platform-kinds.xml"),
                               TestData("platform-kinds.gift")};
    int n = 0;
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        const QString bank = Path(QStringLiteral("bank%1.qst").arg(++n));
        ASSERT_EQ(Qavbank({"build", source, "-o", bank, "--title", "QAV Demo Round Trip"}).exitCode, 0);
        const QString exported = Path(QStringLiteral("bank%1.qsrc").arg(n));
        const ToolRun run = Qavbank({"export", bank, "-o", exported});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const QString again = Path(QStringLiteral("again%1.qst").arg(n));
        // Built again without --title, since the exported bank source carries the title itself;
        // the dumps must match whole, title and intro included.
        ASSERT_EQ(Qavbank({"build", exported, "-o", again}).exitCode, 0);
        EXPECT_EQ(QJsonDocument::fromJson(Qavbank({"dump", again}).out),
                  QJsonDocument::fromJson(Qavbank({"dump", bank}).out));
    }
    // The code question of moodle-export.xml has an empty line inside <pre>, which a bank source
    // cannot say; export still succeeds and this warning is the only line on standard error.
    const QString code = Path("code.qst");
    ASSERT_EQ(Qavbank({"build", TestData("moodle-export.xml"), "-o", code, "--title", "QAV Demo"}).exitCode, 0);
    const ToolRun warned = Qavbank({"export", code, "-o", Path("code.qsrc")});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err, QStringLiteral("qavbank: warning: %1: question 2 reads back with another question text\n")
                              .arg(code));
}

TEST_F(QavbankTool, ExportRefusesWhatItCannotWriteAndWritesNothing)
{
    // Banks written straight from the fixture's lines: a question text with no choice markers, one
    // holding the control character U+0001, and one whose answer c lies past its choices a and b.
    const QString noChoices = Source("no-choices.qst", Join(Header() + Question("Q without choices", "E", "a")));
    const QString control =
        Source("control.qst", Join(Header() + Question("Q \x01?\r\n<br><br>a. x\r\n<br>b. y", "E", "a")));
    const QString pastChoices =
        Source("past.qst", Join(Header() + Question("Q\r\n<br><br>a. x\r\n<br>b. y", "E", "c")));
    const struct {
        QString bank;
        const char* output;
        int exitCode;
        const char* what;
    } cases[] = {
        {noChoices, "out.gift", 1, "question 1: its choices cannot be found"},
        {pastChoices, "out.xml", 1, "question 1: its choices cannot be found"},
        {control, "out.xml", 1, "question 1 holds the character U+0001, which XML cannot carry"},
        {control, "out.txt", 2, "one format"},
        {Path("missing.qst"), "out.gift", 1, "ReadFile()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = Path(QLatin1String(c.output));
        const ToolRun run = Qavbank({"export", c.bank, "-o", output});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QLatin1String(c.what))) << run.err.toStdString();
        // No output file is left by any refusal, the usage error included.
        EXPECT_FALSE(QFile::exists(output));
    }
    // GIFT carries the character the XML cannot.
    EXPECT_EQ(Qavbank({"export", control, "-o", Path("out.gift")}).exitCode, 0);

    // A choice of its own lines that look like choices a and b is a choice:
    // the question's five are found before it.
    const QString inner = Path("inner.qst");
    // Choice e continues with two lines shaped like the markers of choices a and b; export takes
    // the first five markers as the choices and keeps the rest inside e.
    const QByteArray innerSource = "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n@question Five?\n"
                                   "@a 1\n@b 2\n@c 3\n@d 4\n@e 5\n<br><br>a. x\n<br>b. y\n@answer e\n";
    ASSERT_EQ(Qavbank({"build", Source("inner.qsrc", innerSource), "-o", inner}).exitCode, 0);
    EXPECT_EQ(Qavbank({"export", inner, "-o", Path("inner.gift")}).exitCode, 0);

    // A question that would come back otherwise is written and named: a
    // choice in a paragraph of its own stands on its letter's line when read.
    const QString paragraphs = Path("paragraphs.qst");
    ASSERT_EQ(Qavbank({"build", Source("p.qsrc", "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n@question Q\n"
                                                  "@a <p>x</p>\n@b y\n@answer a\n"),
                       "-o", paragraphs})
                  .exitCode,
              0);
    // Choice a is a paragraph of its own, so reading the export back gives another text; export
    // warns, exits 0 and keeps the file.
    const ToolRun warned = Qavbank({"export", paragraphs, "-o", Path("p.xml")});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_TRUE(warned.err.contains(QStringLiteral("warning: %1: question 1 reads back with another question text\n")
                                        .arg(paragraphs)))
        << warned.err.toStdString();
    EXPECT_TRUE(QFile::exists(Path("p.xml")));
}

// Every question of another kind is named, where it starts and what it is;
// nothing is built unless --skip-unsupported, which builds the rest.
TEST_F(QavbankTool, ImportNamesEveryUnsupportedQuestion)
{
    // The numbers in the trailing comments are the lines where the questions start, the places the
    // messages name. Only "=" answers give a short-answer question, "#" a number, "->" pairs a
    // matching question, empty braces or only general feedback an essay, and no braces a
    // description; "%50%" on two answers gives a question of several right answers.
    const QByteArray gift =
        "Good {=a ~b ~c ~d}\n"         // 1
        "\n"
        "Grass is green {T}\n"          // 3
        "\n"
        "::Name:: Capital of France? {=Paris =paris}\n"  // 5
        "\n"
        "Pi? {#3.14:0.01}\n"            // 7
        "\n"
        "Match {\n"                     // 9
        "  =cat -> meow\n"
        "  =dog -> woof\n"
        "}\n"
        "\n"
        "Write an essay {}\n"           // 14
        "\n"
        "Just some words\n"             // 16
        "// a comment inside a question does not end it\n"
        "\n"
        "Two right {~%50%a ~%50%b ~c ~d}\n"  // 19
        "\n"
        "Seven {=a ~b ~c ~d ~e ~f ~g}\n"  // 21
        "\n"
        "One {~%100%a}\n"               // 23
        "\n"
        "Also good {~a ~b =c ~d}\n"     // 25
        "\n"
        "Feedback only {####general}\n"; // 27
    // Category entries are not counted: the numbers in the comments below count only the other
    // questions, so the essay after the second category is question 9.
    QByteArray xml = "<quiz>\n<question type=\"category\"><category><text>top</text></category></question>\n";
    // A multichoice question with an optional <single> element and one answer per fraction;
    // nullptr leaves <single> out.
    const auto mc = [](const char* single, std::initializer_list<const char*> fractions) {
        QByteArray q = "<question type=\"multichoice\"><questiontext><text>Q</text></questiontext>";
        if (single)
            q += "<single>" + QByteArray(single) + "</single>";
        for (const char* f : fractions)
            q += "<answer fraction=\"" + QByteArray(f) + "\"><text>x</text></answer>";
        return q + "</question>\n";
    };
    xml += mc(nullptr, {"100", "0", "0", "0"});                  // question 1
    xml += "<question type=\"truefalse\"><questiontext><text>Q</text></questiontext>"
           "<answer fraction=\"0\"><text>true</text></answer><answer fraction=\"100\"><text>false</text></answer>"
           "</question>\n";                                       // 2
    xml += "<question type=\"shortanswer\"></question>\n";        // 3
    xml += mc("false", {"100", "0", "0", "0"});                  // 4
    xml += mc("true", {"50", "50", "0", "0"});                   // 5
    xml += mc("true", {"100", "0", "0", "0", "0", "0", "0"});    // 6
    xml += mc("true", {"100"});                                  // 7
    xml += mc("true", {"100", "50", "0", "0"});                  // 8
    xml += "<question type=\"category\"></question>\n";
    xml += "<question type=\"essay\"></question>\n";              // 9
    xml += mc("true", {"0", "100", "0", "0"});                   // 10
    xml += mc("false", {"100", "50", "0", "0"});                 // 11
    xml += "</quiz>\n";

    struct Named {
        const char* where;
        const char* kind;
    };
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<Named> named;
        std::vector<const char*> built;  // the answers of the questions built
    } const cases[] = {
        {"kinds.gift", gift,
         {{":5", "short-answer question"},
          {":7", "numerical question"},
          {":9", "matching question"},
          {":14", "essay question"},
          {":16", "description (a question without answers)"},
          {":21", "multiple-choice question with 7 choices (at most six)"},
          {":23", "multiple-choice question with 1 choice (two are needed)"},
          {":27", "essay question"}},
         // True or false, and several right answers, are built.
         {"a", "a", "ab", "c"}},
        {"kinds.xml", xml,
         {{": question 3", "shortanswer question"},
          // One answer only, two earning half: either is half right.
          {": question 5", "multichoice question with partial marks"},
          {": question 6", "multichoice question with 7 choices (at most six)"},
          {": question 7", "multichoice question with 1 choice (two are needed)"},
          {": question 8", "multichoice question with partial marks"},
          {": question 9", "essay question"}},
         // Question 4 allows several answers, but only one is right: it is a
         // question of one right answer. Question 11 allows several answers
         // and two earn marks: both are right.
         {"a", "b", "a", "b", "ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(c.name, c.text);
        const QString bank = Path(QStringLiteral("out/%1.qst").arg(c.name));
        // Without --skip-unsupported the build stops with exit 1 and writes no bank; with it, the
        // same questions are named as skipped and the rest is built at the same path.
        const ToolRun refused = Qavbank({"build", source, "-o", bank, "--title", "QAV Demo"});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_FALSE(QFile::exists(bank));
        const ToolRun skipped = Qavbank({"build", source, "-o", bank, "--title", "QAV Demo", "--skip-unsupported"});
        EXPECT_EQ(skipped.exitCode, 0) << skipped.err.toStdString();
        for (const Named& n : c.named) {
            const QString where = source + n.where;
            EXPECT_TRUE(refused.err.contains(QStringLiteral("%1: %2: not supported\n").arg(where, n.kind)))
                << refused.err.toStdString();
            EXPECT_TRUE(skipped.err.contains(QStringLiteral("%1: skipped: %2\n").arg(where, n.kind)))
                << skipped.err.toStdString();
        }
        // Each unsupported question is named exactly once, and nothing else is named.
        EXPECT_EQ(refused.err.count("not supported"), qsizetype(c.named.size())) << refused.err.toStdString();
        EXPECT_EQ(skipped.err.count("skipped: "), qsizetype(c.named.size())) << skipped.err.toStdString();
        const ToolRun dump = Qavbank({"dump", bank});
        const QJsonObject built = QJsonDocument::fromJson(dump.out).object();
        ASSERT_EQ(built["count"].toInt(), int(c.built.size()));
        for (size_t i = 0; i < c.built.size(); ++i)
            EXPECT_EQ(built["questions"][qsizetype(i)]["answer"].toString(), c.built[i]) << i;
        // The generated intro counts the questions built, not those in the source: 4 for the GIFT
        // file, 5 for the XML one.
        EXPECT_TRUE(built["intro"].toString().contains(QStringLiteral("This bank holds %1 questions.")
                                                           .arg(c.built.size())))
            << dump.out.constData();
    }
}

// Each case is refused with exit 1, the message naming the file followed by the place, and no bank
// written.
TEST_F(QavbankTool, ImportFaultsNameFileAndPlace)
{
    struct Case {
        const char* name;
        QByteArray text;
        QStringList options;
        const char* where;
        const char* what;
    } const cases[] = {
        {"no-title.gift", "Q {=a ~b ~c ~d}\n", {}, "", "give one with --title"},
        {"no-title.xml", kMoodleXml, {}, "", "give one with --title"},
        {"open.gift", "One {=a ~b ~c ~d}\n\nQ {\n=a ~b\n", {"--title", "T"}, ":3:", "no closing }"},
        {"empty-choice.gift", "Q {=a ~ ~c ~d}\n", {"--title", "T"}, ":1:", "choice b has no text"},
        {"malformed.xml", "<quiz>\n<question type=\"multichoice\">\n</quiz>\n", {"--title", "T"}, ":3:", "mismatch"},
        {"not-quiz.xml", "<html></html>", {"--title", "T"}, ":1:", "not a Moodle XML quiz"},
        {"markup-in-text.xml", "<quiz><question type=\"multichoice\"><questiontext>\n<text>a <b>b</b></text>", {"--title", "T"}, ":2:", "Expected character data"},
        {"only-unsupported.gift", "Pi? {#3.14:0.01}\n", {"--title", "T", "--skip-unsupported"}, "", "no question a bank can hold"},
        {"empty.gift", "// nothing\n", {"--title", "T"}, "", "no questions"},
        // Bytes that are not UTF-8 are named on their own line, not where the
        // XML reader would stumble on them.
        {"latin1.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n<question type=\"multichoice\">\n"
         "<questiontext format=\"html\"><text>Caf\xe9?</text></questiontext>\n" + QByteArray(2000, '\n') + "</quiz>\n",
         {"--title", "T"}, ":4:", "not valid UTF-8 text"},
    };
    // An empty where means the message names the file only, as for a missing title or a file with
    // nothing to build.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(c.name, c.text);
        const ToolRun run = Qavbank(QStringList{"build", source, "-o", Path("bad.qst")} + c.options);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(source + c.where)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.what)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("bad.qst")));
    }
    // Giving both --gift and --moodle-xml is a usage error, exit 2, not a failure of the file.
    EXPECT_EQ(Qavbank({"build", Path("x.gift"), "-o", Path("x.qst"), "--gift", "--moodle-xml"}).exitCode, 2);
}

// A question with a fault of its own (an answer without text, a fraction that
// is no number, a choice out of its place) stops the build naming it; --skip-unsupported passes it over,
// named, and builds the others.
TEST_F(QavbankTool, AMalformedQuestionIsSkippedAndNamedWithTheRestBuilt)
{
    const QByteArray gift = "::Sky::Which colour is the sky? {=blue ~red}\n"
                            "\n"
                            "::Green::Which colour code is green? {=#00ff00 ~#ff0000}\n"
                            "\n"
                            "::Grass::Which colour is grass? {~blue =green}\n";
    const auto question = [](const char* fraction) {
        return "<question type=\"multichoice\"><questiontext format=\"html\"><text>Q?</text></questiontext>"
               "<answer fraction=\"" + QByteArray(fraction) + "\" format=\"html\"><text>x</text></answer>"
               "<answer fraction=\"0\" format=\"html\"><text>y</text></answer></question>\n";
    };
    // Question 2's fraction uses the letter O for its zeros, so it is no number.
    const QByteArray xml = "<quiz>\n" + question("100") + question("1OO") + question("100") + "</quiz>\n";
    const struct {
        const char* name;
        QByteArray text;
        const char* where;
        const char* fault;
    } cases[] = {
        {"colours.gift", gift, ":3", "choice a has no text"},
        {"fraction.xml", xml, ": question 2", "the answer fraction \"1OO\" is not a number"},
        {"layers.txt",
         "Which port does SSH use?\nA) 21\nB) 22\nANSWER: B\n\n"
         "Which layer routes packets?\nA. Physical\nB. Network\nD. Transport\nANSWER: B\n\n"
         "Which port does HTTPS use?\nA)80\nB)443\nANSWER: B\n",
         ":9", "expected choice C here, found D"},
        {"truefalse.xml",
         "<quiz>\n" + question("100") +
             "<question type=\"truefalse\"><questiontext><text>Q?</text></questiontext>"
             "<answer fraction=\"100\"><text>yes</text></answer><answer fraction=\"0\"><text>no</text></answer>"
             "</question>\n" +
             question("100") + "</quiz>\n",
         ": question 2", "a truefalse question has the two answers true and false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(c.name, c.text);
        const QString bank = Path(QStringLiteral("out/%1.qst").arg(c.name));
        const ToolRun refused = Qavbank({"build", source, "-o", bank, "--title", "QAV Demo"});
        EXPECT_EQ(refused.exitCode, 1);
        // The refused build's whole standard error is this one line: the first fault stops it.
        EXPECT_EQ(refused.err, QStringLiteral("qavbank: %1%2: %3\n").arg(source, c.where, c.fault));
        EXPECT_FALSE(QFile::exists(bank));
        const ToolRun skipped = Qavbank({"build", source, "-o", bank, "--title", "QAV Demo", "--skip-unsupported"});
        EXPECT_EQ(skipped.exitCode, 0) << skipped.err.toStdString();
        EXPECT_TRUE(skipped.err.contains(QStringLiteral("qavbank: %1%2: skipped: %3\n").arg(source, c.where, c.fault)))
            << skipped.err.toStdString();
        // Two of the three questions remain in every case once the faulty one is skipped.
        EXPECT_EQ(QJsonDocument::fromJson(Qavbank({"dump", bank}).out).object()["count"].toInt(), 2);
    }
}

// Each faulty bank source is refused with exit 1, the file and line named, and no bank written.
TEST_F(QavbankTool, SourceFaultsNameFileAndLine)
{
    const QByteArray head = "@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n";
    const QByteArray q = "@question Q\n@a A\n@b B\n@c C\n@d D\n";
    struct Case {
        QByteArray text;
        const char* where;
        const char* what;
    } const cases[] = {
        {"text first\n" + head, ":1:", "outside any directive"},
        {"@title QAV Demo\n@intro 1\n@question Q\n", ":3:", "three @intro"},
        {head + q + "@answer e\n", ":10:", "one letter"},
        {head + q + "@answer a\nmore\n", ":11:", "@answer line"},
        {head + "@question Q\n@b B\n", ":6:", "expected @a"},
        {head + q + "@answer a\n@explain x\n", ":11:", "unknown directive"},
        {head + q + "@question Q2\n", ":5:", "no @answer"},
        {head + "@question Q\n@a A\n@b\n@c C\n@d D\n@answer a\n", ":5:", "choice b has no text"},
        {head + q + "@answer a\n@answer b\n", ":11:", "second @answer"},
        {"@title QAV Demo\n@intro 1\n@intro 2\n@intro 3\n@intro 4\n", ":5:", "more than three"},
        {"@title QAV Demo\n@intro \xff\n", ":2:", "UTF-8"},
        {head + q + "@answer ca\n@choose some\n", ":11:", "@choose must be count or all"},
        {head + q + "@choose all\n@answer a\n", ":10:", "@choose is for a question of several right answers"},
        {head + q + "@answer aa\n", ":10:", "letters a to d, each at most once, found \"aa\""},
        {head + "@question Q\n@kind one\n@a A\n@b B\n@answer ab\n", ":9:", "one letter a to b, found \"ab\""},
        {head + "@question Q\n@a A\n@kind several\n", ":7:", "@kind comes before the choices"},
        {head + "@question Q\n@kind truefalse\n@a Yes\n", ":7:", "@a in a true/false question"},
        {head + "@question Q\n@kind maybe\n", ":6:", "one, truefalse or several, found \"maybe\""},
        {head + "@question Q\n@kind truefalse\n@answer c\n", ":7:", "one letter a to b"},
        {head + "@question Q\n@kind truefalse\n", ":5:", "no @answer"},
    };
    for (const Case& c : cases) {
        const QString source = Source("bad.qsrc", c.text);
        const ToolRun run = Qavbank({"build", source, "-o", Path("bad.qst")});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(source + c.where)) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.what)) << c.what << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("bad.qst")));
    }
}

// A source takes the tool memory many times its size: one larger than any
// bank needs is refused before it is read, in every format, also when it is
// a pipe that tells its size only by being read.
TEST_F(QavbankTool, ASourceLargerThanAnyBankNeedsIsRefusedUnread)
{
    // 16 MiB is 16,777,216 bytes; every file below is one byte over.
    constexpr qint64 kMaxSource = 16 * 1024 * 1024;
    for (const char* name : {"huge.xml", "huge.gift", "huge.txt", "huge.qsrc"}) {
        SCOPED_TRACE(name);
        QFile file(Path(name));
        // resize grows the file without writing data, so each format is offered a file just over
        // the limit at no cost.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(kMaxSource + 1));  // sparse: no disk taken
        file.close();
        const ToolRun run = Qavbank({"build", Path(name), "-o", Path("huge.qst"), "--title", "QAV Demo"});
        EXPECT_EQ(run.exitCode, 1);
        // This message is the tool's whole output: the size alone decides, before any of the file
        // is parsed.
        EXPECT_EQ(run.err, QStringLiteral("qavbank: %1: larger than 16 MiB, the most a source may have; it is not read\n")
                               .arg(Path(name)));
        EXPECT_FALSE(QFile::exists(Path("huge.qst")));
    }
    const QString pipe = Path("pipe.gift");
    // A named pipe has no size to ask, so the tool learns it only by reading.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QProcess writer;
    // The writer starts first and blocks opening the pipe until the tool opens it for reading; it
    // then sends one byte more than the limit.
    writer.start(QStringLiteral("sh"), {"-c", QStringLiteral("head -c %1 /dev/zero > '%2'").arg(kMaxSource + 1).arg(pipe)});
    const ToolRun run = Qavbank({"build", pipe, "-o", Path("huge.qst"), "--title", "QAV Demo"});
    writer.waitForFinished();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("larger than 16 MiB")) << run.err.toStdString();
}

TEST_F(QavbankTool, BuildRefusesATitleTheMenusCouldNotList)
{
    const QString source = Source("sample.qsrc", kSource);
    const QString bank = Path("long.qst");
    // "QAV Demo " is 9 characters, so with 5000 more the title has 5009, the count the message
    // names.
    const QString tooLong = QStringLiteral("QAV Demo ") + QString(5000, u'x');
    const ToolRun refused = Qavbank({"build", source, "-o", bank, "--title", tooLong});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(source + ": the title of 5009 characters is too long"))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(bank));

    // 9 + 4085 = 4094 characters, the longest title accepted; check must print it whole.
    const QString longest = QStringLiteral("QAV Demo ") + QString(4094 - 9, u'x');
    ASSERT_EQ(Qavbank({"build", source, "-o", bank, "--title", longest}).exitCode, 0);
    const ToolRun check = Qavbank({"check", bank});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(longest.toUtf8())) << check.out.left(200).constData();
}

TEST_F(QavbankTool, DumpOfAnUnreadableBankFailsWithTheReason)
{
    QList<QByteArray> lines = Header() + Question("Q", "E", "a");
    lines.insert(5, "#12G4");
    const ToolRun dump = Qavbank({"dump", Source("bad.qst", Join(lines))});
    EXPECT_EQ(dump.exitCode, 1);
    EXPECT_TRUE(dump.out.isEmpty());
    EXPECT_TRUE(dump.err.contains("Line 6 ")) << dump.err.toStdString();
    EXPECT_TRUE(dump.err.contains("DecryptString()")) << dump.err.toStdString();

    const ToolRun missing = Qavbank({"dump", Path("missing.qst")});
    EXPECT_EQ(missing.exitCode, 1);
    // A missing bank fails too, the message naming ReadFile().
    EXPECT_TRUE(missing.err.contains("ReadFile()")) << missing.err.toStdString();
}

TEST_F(QavbankTool, CheckAndDumpStopAtAFirstLineLongerThanAnyTitle)
{
    const QByteArray hex = "0123456789ABCDEF";
    // 3,276,800 copies of the 16 digits, 50 MiB, form the first line in place of the header's
    // first line, which mid(1) drops; the rest of the bank follows intact.
    const QString longLine = Source("long.qst", hex.repeated(50 * 1024 * 1024 / hex.size()) + "\r\n" +
                                                    Join(Header().mid(1) + Question("Q", "E", "a")));
    const QString endless = Path("endless.qst");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    for (const QString& bank : {longLine, endless}) {
        for (const char* command : {"check", "dump"}) {
            const ToolRun run = Qavbank({command, bank});
            EXPECT_EQ(run.exitCode, 1) << command << " " << bank.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << command << " " << bank.toStdString();
            EXPECT_TRUE(run.err.contains(bank + ": Line 1 ")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("longer than any title")) << run.err.toStdString();
        }
    }
}

// check exits 3 for a bank it finds corrupt and 0 otherwise, always reporting on standard output.
TEST_F(QavbankTool, CheckReportsKindAndExitsNonZeroWhenCorrupt)
{
    struct Case {
        const char* name;
        QList<QByteArray> lines;
        int exitCode;
        const char* report;
    } const cases[] = {
        {"sound.qst", Header("QAV Demo and Domain Demo") + Question("Q", "E", "a"), 0, "exam and domain quiz"},
        {"corrupt.qst", Header("Domain Demo") + Question("Q", "E", "ab"), 3, "\"ab\" is not one letter"},
        {"bad-letter.qst", Header("QAV Demo") + Question("Q", "E", "e"), 3, "\"e\" is not one letter"},
        {"no-kind.qst", Header("Other") + Question("Q", "<br><br>", "a"), 0, "no explanation"},
        {"several.qst",
         Header("QAV Demo") + Question("Q\r\n<br><br>a. x\r\n<br>b. y\r\n<br>c. z", "<br><br>",
                                       "qav:2 kind=several choices=3 key=ac hint=count"),
         0, "no explanation (shown as \"The correct answers are a and c.\")"},
        {"later.qst", Header("QAV Demo") + Question("Q", "E", "qav:3 kind=one choices=5 key=e"), 3,
         "1 answer line(s) of another version of the format: the program refuses the bank"},
        {"long-word.qst", Header("QAV Demo") + Question(QString(300, u'w'), "E", "a"), 0,
         "the question has a word of 300 characters without a blank"},
    };
    for (const Case& c : cases) {
        const ToolRun check = Qavbank({"check", Source(c.name, Join(c.lines))});
        EXPECT_EQ(check.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(check.out.contains(c.report)) << c.name << ":\n" << check.out.constData();
    }
}

TEST_F(QavbankTool, LineCommandsRoundTripAndReportBadLines)
{
    // Three lines, the second with a two-byte UTF-8 letter and markup.
    const QByteArray text = "first line\ncaf\xc3\xa9 <br>\nthird\n";
    const ToolRun encrypted = Qavbank({"encrypt-line"}, text);
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err.toStdString();
    // encrypt-line writes one line per input line.
    EXPECT_EQ(encrypted.out.count('\n'), 3);

    // split leaves an empty last element after the final LF, which join puts back, so
    // decrypt-line's input also ends with LF.
    QList<QByteArray> hex = encrypted.out.split('\n');
    hex[1] = '#' + hex[1];  // a marked line deciphers too
    hex.insert(2, "#ABC");  // odd digit count
    const ToolRun decrypted = Qavbank({"decrypt-line"}, hex.join('\n'));
    EXPECT_NE(decrypted.exitCode, 0);
    EXPECT_EQ(decrypted.out, "first line\ncaf\xc3\xa9 <br>\n\nthird\n");
    EXPECT_TRUE(decrypted.err.contains("line 3:")) << decrypted.err.toStdString();

    const ToolRun empty = Qavbank({"encrypt-line"}, "a\n\nb\n");
    EXPECT_NE(empty.exitCode, 0);
    EXPECT_TRUE(empty.err.contains("line 2:")) << empty.err.toStdString();
}

TEST_F(QavbankTool, LineCommandsReportAnOverlongLineAndGoOn)
{
    // Lines well beyond what either command reads (64 MiB of hex; about
    // 16 MiB of text), between two sound lines, ended by CR LF and lone CR.
    const QByteArray first = Plain("first");
    const QByteArray third = Plain("third");
    const ToolRun decrypted =
        Qavbank({"decrypt-line"}, first + "\r\n" + QByteArray(65 * 1024 * 1024, 'A') + "\r" + '#' + third);
    EXPECT_EQ(decrypted.exitCode, 1);
    EXPECT_EQ(decrypted.out, "first\n\nthird\n");
    EXPECT_TRUE(decrypted.err.contains("line 2: longer than")) << decrypted.err.toStdString();
    EXPECT_FALSE(decrypted.err.contains("line 1:") || decrypted.err.contains("line 3:")) << decrypted.err.toStdString();

    // Here the overlong line sits between a CR LF line end and a lone CR.
    const ToolRun encrypted = Qavbank({"encrypt-line"}, "first\r\n" + QByteArray(17 * 1024 * 1024, 'a') + "\rthird\n");
    EXPECT_EQ(encrypted.exitCode, 1);
    const QList<QByteArray> hex = encrypted.out.split('\n');
    // Four parts: three lines, and the empty one after the final LF.
    ASSERT_EQ(hex.size(), 4) << "three lines and nothing after the last line end";
    EXPECT_EQ(qav::DecryptString(QString::fromLatin1(hex[0]), PassPhrase()), "first");
    EXPECT_TRUE(hex[1].isEmpty());
    EXPECT_EQ(qav::DecryptString(QString::fromLatin1(hex[2]), PassPhrase()), "third");
    EXPECT_TRUE(encrypted.err.contains("line 2: longer than")) << encrypted.err.toStdString();
}

TEST_F(QavbankTool, SettingsFileChangesThePassPhraseAndItIsNeverPrinted)
{
    // A settings file whose QuestionBank group sets another pass phrase, given to the commands
    // with --settings.
    const QString settings = Source("other.conf", "[QuestionBank]\nPassPhrase=\"Other phrase;7\"\n");
    const QString bank = Path("bank.qst");
    const QString usual = Path("usual.qst");
    const QString source = Source("sample.qsrc", kSource);
    ASSERT_EQ(Qavbank({"build", source, "-o", bank, "--settings", settings}).exitCode, 0);
    ASSERT_EQ(Qavbank({"build", source, "-o", usual}).exitCode, 0);
    QFile a(bank), b(usual);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The same source built under two phrases gives different bytes.
    EXPECT_NE(a.readAll(), b.readAll());

    const ToolRun withSettings = Qavbank({"dump", bank, "--settings", settings});
    EXPECT_EQ(withSettings.exitCode, 0) << withSettings.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(withSettings.out)["title"].toString(), R"(QAV Demo Sample "Exam")");
    // check runs with the default phrase, not the one the bank was built with; neither run may
    // print either phrase on either stream.
    const ToolRun check = Qavbank({"check", bank});  // the default pass phrase
    for (const ToolRun& run : {withSettings, check}) {
        EXPECT_FALSE(run.out.contains("Other phrase"));
        EXPECT_FALSE(run.err.contains("Other phrase"));
        EXPECT_FALSE(run.out.contains(PassPhrase().toUtf8()));
        EXPECT_FALSE(run.err.contains(PassPhrase()));
    }
}

// Every message is a line of its own, named after the tool, whatever the
// file names hold.
TEST_F(QavbankTool, MessagesAreWholeLines)
{
    const QString odd = Source("quiz %1 %2.gift", "Pi? {#3.14:0.01}\n\nQ {=a ~b}\n\nOpen {\n");
    // Import faults, unsupported kinds, an XML error, a bank source under an unknown title,
    // missing files, an unknown command and bad decrypt-line input.
    const ToolRun runs[] = {
        Qavbank({"build", odd, "-o", Path("x.qst"), "--title", "QAV Demo"}),
        Qavbank({"build", Source("kinds %2.gift", "Pi? {#3.14:0.01}\n"), "-o", Path("x.qst"), "--title", "T"}),
        Qavbank({"build", Source("bad.xml", "<quiz><question>"), "-o", Path("x.qst"), "--title", "T"}),
        Qavbank({"build", Source("untitled.qsrc", kSource), "-o", Path("x.qst"), "--title", "No kind"}),
        Qavbank({"export", Path("missing.qst"), "-o", Path("x.gift")}),
        Qavbank({"dump", Path("missing.qst")}),
        Qavbank({"frobnicate"}),
        Qavbank({"decrypt-line"}, "ABC\nXYZ"),
    };
    for (const ToolRun& run : runs) {
        ASSERT_FALSE(run.err.isEmpty());
        EXPECT_TRUE(run.err.endsWith(u'\n')) << run.err.toStdString();
        // chopped(1) drops the final LF, so the split yields only the lines, each of which must
        // carry the prefix.
        for (const QString& line : run.err.chopped(1).split(u'\n'))
            EXPECT_TRUE(line.startsWith(QLatin1String("qavbank: "))) << line.toStdString();
    }
    EXPECT_TRUE(runs[0].err.contains(odd + ":5: the answers have no closing }\n")) << runs[0].err.toStdString();
    // The summary after the file name gives the count of questions of unsupported kinds, again
    // with "%2" kept in the name.
    EXPECT_TRUE(runs[1].err.contains(Path("kinds %2.gift") + ": 1 question(s) of kinds")) << runs[1].err.toStdString();
}

TEST_F(QavbankTool, HelpAndUsage)
{
    // Each command's --help exits 0 and prints its usage on standard output.
    for (const char* command : {"build", "dump", "check", "export", "encrypt-line", "decrypt-line"}) {
        const ToolRun help = Qavbank({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_TRUE(help.out.startsWith("Usage: qavbank ")) << command;
    }
    // An unknown command, dump without a file and build without -o each give exit 2.
    EXPECT_EQ(Qavbank({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(Qavbank({"dump"}).exitCode, 2);
    EXPECT_EQ(Qavbank({"build", "x.qsrc"}).exitCode, 2);
    // Misuse is a usage error that names the command and where its help is.
    const struct {
        QStringList args;
        const char* command;
    } misuse[] = {
        {{"dump", "x", "--bogus"}, "dump"},
        {{"dump", "x", "--gift"}, "dump"},
        {{"build", "x.qsrc", "-o"}, "build"},
        {{"build", "x.qsrc", "-o", "y.qst", "--gift=yes"}, "build"},
        {{"check", "x", "-x"}, "check"},
    };
    for (const auto& m : misuse) {
        const ToolRun run = Qavbank(m.args);
        EXPECT_EQ(run.exitCode, 2) << m.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qavbank: %1: ").arg(m.command))) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("(see qavbank %1 --help)\n").arg(m.command)))
            << run.err.toStdString();
    }
    // After -- everything is a file name, also what looks like an option.
    const ToolRun dashes = Qavbank({"dump", "--", "--help"});
    EXPECT_EQ(dashes.exitCode, 1) << dashes.err.toStdString();
    EXPECT_TRUE(dashes.out.isEmpty());
}

}  // namespace
